#pragma once

// A registry key held open for reading, with the results of the Windows
// registry calls: 0 on success, else a Windows error code. The keys live in
// the registry store (RegistryStore), so this works the same on every system.

#include <QString>
#include <cstdint>

class RegistryKey
{
public:
    // Windows error codes the key operations return.
    enum : long {
        Success = 0,
        ErrorFileNotFound = 2,      // ERROR_FILE_NOT_FOUND
        ErrorInvalidHandle = 6,     // ERROR_INVALID_HANDLE
        ErrorBadFormat = 11,        // ERROR_BAD_FORMAT
        ErrorInvalidParameter = 87, // ERROR_INVALID_PARAMETER
        ErrorBufferOverflow = 111,  // ERROR_BUFFER_OVERFLOW
        ErrorMoreData = 234,        // ERROR_MORE_DATA
    };
    static constexpr uint32_t KeyRead = 0x20019;   // KEY_READ

    // A predefined root key, always open: "HKEY_CLASSES_ROOT" and so on.
    static RegistryKey root(const QString &hiveName);

    RegistryKey() = default;
    ~RegistryKey() = default;
    RegistryKey(const RegistryKey &) = default;
    RegistryKey &operator=(const RegistryKey &) = default;

    // Closes whatever this holds, then opens subKey below parent. Only read
    // access exists; access is kept for the caller's record.
    long Open(const RegistryKey &parent, const QString &subKey, uint32_t access);
    void Close();

    // Reads the string value valueName (empty: the key's default value) into
    // buffer, which holds capacity characters including the terminator.
    // REG_EXPAND_SZ is returned as stored, not expanded. On a failure the
    // buffer is left empty, except for 111: a value stored without its
    // terminator that fills the buffer keeps all but its last character.
    long ReadString(const QString &valueName, wchar_t *buffer, uint32_t capacity) const;

    bool isOpen() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    uint32_t access() const { return m_access; }

private:
    QString m_path;
    uint32_t m_access = 0;
};
