#pragma once

// The registry, as the program sees it.
//
// On Windows this is the native registry (QSettings::NativeFormat). Elsewhere
// it is an INI file read and written through QSettings::IniFormat at the path
// in the environment variable PULTRANE_REGISTRY, or, when that is unset,
// "Vexlora/registry.ini" under the user's generic config location.
//
// A key is a path with the hive first and the parts joined with '/' (a '\'
// is accepted too), e.g.
//   HKEY_CLASSES_ROOT/CLSID/{A6C3E2F1-7D40-4B8E-9C15-2F0B8D3E6A47}/InprocServer32
// A key's default (unnamed) value is the value named "Default".
//
// Values keep their type. In the INI file a string is written as it is and a
// DWORD in the notation of a registry export ("dword:0000000b"). A few more
// forms exist so that a test can set up what an installer may leave behind:
//   expand_sz:<text>        REG_EXPAND_SZ
//   sz_unterminated:<text>  REG_SZ stored without its terminating null
//   sz:<text>               REG_SZ whose text would otherwise look like one of
//                           these forms (written so automatically)
// A value QSettings reads back as a byte array ("@ByteArray(...)") is binary,
// and a comma-separated list is a multi-string.
//
// Key names are case-sensitive in the INI file, unlike the native registry.

#include <QString>
#include <QVariant>
#include <cstdint>

// The class id under which the driver API library is registered (usable in
// narrow and, as L"" PULTRANE_DRIVER_API_CLASS_ID, in wide strings).
#define PULTRANE_DRIVER_API_CLASS_ID "{A6C3E2F1-7D40-4B8E-9C15-2F0B8D3E6A47}"

class QSettings;

class RegistryStore
{
public:
    // Value types, numbered as the registry numbers them.
    enum ValueType : uint32_t {
        TypeNone = 0,          // no such value
        TypeString = 1,        // REG_SZ
        TypeExpandString = 2,  // REG_EXPAND_SZ
        TypeBinary = 3,        // REG_BINARY
        TypeDword = 4,         // REG_DWORD
        TypeMultiString = 7,   // REG_MULTI_SZ
    };

    struct Value
    {
        ValueType type = TypeNone;
        QString text;              // string types
        uint32_t dword = 0;        // TypeDword
        QByteArray bytes;          // TypeBinary
        bool terminated = true;    // string types: stored with a terminating null

        bool exists() const { return type != TypeNone; }
        bool isString() const { return type == TypeString || type == TypeExpandString; }
    };

    static constexpr const char *EnvironmentVariable = "PULTRANE_REGISTRY";
    static constexpr const char *DefaultValueName = "Default";

    // The class id under which the driver API library is registered.
    static constexpr const char *DriverApiClassId = PULTRANE_DRIVER_API_CLASS_ID;

    // The file behind the store (empty on Windows, where it is the registry).
    static QString filePath();

    // "a\b/c/" -> "a/b/c"; joins a parent key and a subkey name.
    static QString normalizedKey(const QString &key);
    static QString joinKey(const QString &parent, const QString &subKey);

    // The key that holds the driver API library's path in its default value.
    static QString driverInprocServerKey();

    // A key exists while it holds a value or a subkey. Hive names alone exist.
    static bool keyExists(const QString &key);

    static Value readValue(const QString &key, const QString &name);
    // The text of a string value, or fallback when the value is missing or not a string.
    static QString readString(const QString &key, const QString &name,
                              const QString &fallback = QString());

    // Writers return false when the store cannot be written.
    static bool writeString(const QString &key, const QString &name, const QString &text);
    static bool writeDword(const QString &key, const QString &name, uint32_t value);
    static bool writeValue(const QString &key, const QString &name, const Value &value);
    static bool removeValue(const QString &key, const QString &name);
    static bool removeKey(const QString &key);

private:
    static bool sync(QSettings &settings);
};
