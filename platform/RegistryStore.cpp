/*
 * Keeps typed registry values in QSettings: the native registry on Windows, with one settings
 * object per hive, and one INI file elsewhere. Each public call normalizes its key and opens a
 * fresh settings object through openStore. Readers sync first so that values another process wrote
 * are seen, and writers sync afterwards and report failure from the settings status. In the INI
 * file, a value's type rides on a text prefix that encode adds and decode strips, and plain text
 * is read back as a terminated REG_SZ.
 */
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <memory>

namespace {

const QLatin1String kDwordPrefix("dword:");
const QLatin1String kExpandPrefix("expand_sz:");
const QLatin1String kUnterminatedPrefix("sz_unterminated:");
const QLatin1String kStringPrefix("sz:");

// The settings object that holds a key, and the key's path inside it. On
// Windows each hive is its own native settings object; the INI file holds
// every hive as a top-level group.
struct StoreKey
{
    // Held by pointer because QSettings cannot be copied or moved, which lets StoreKey be returned
    // by value.
    std::unique_ptr<QSettings> settings;
    QString path;

    QString valueKey(const QString &name) const { return RegistryStore::joinKey(path, name); }
};

StoreKey openStore(const QString &key)
{
    StoreKey store;
    const QString k = RegistryStore::normalizedKey(key);
#ifdef Q_OS_WIN
    // Example: "HKEY_CLASSES_ROOT/CLSID/x" opens the hive HKEY_CLASSES_ROOT with "CLSID/x" as the
    // path inside it; a bare hive name leaves the path empty.
    const int slash = k.indexOf(QLatin1Char('/'));
    const QString hive = slash < 0 ? k : k.left(slash);
    store.settings = std::make_unique<QSettings>(hive, QSettings::NativeFormat);
    store.path = slash < 0 ? QString() : k.mid(slash + 1);
#else
    const QString path = RegistryStore::filePath();
    // The directory is created first so that the file can be written on first use.
    QDir().mkpath(QFileInfo(path).absolutePath());
    store.settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    store.settings->setFallbacksEnabled(false);
    store.path = k;
#endif
    return store;
}

// Lets encode mark a plain string that already begins with a form prefix, so that reading it back
// does not change its type.
bool startsWithForm(const QString &text)
{
    return text.startsWith(kDwordPrefix) || text.startsWith(kExpandPrefix)
        || text.startsWith(kUnterminatedPrefix) || text.startsWith(kStringPrefix);
}

RegistryStore::Value stringValue(RegistryStore::ValueType type, const QString &text, bool terminated)
{
    RegistryStore::Value v;
    v.type = type;
    v.text = text;
    v.terminated = terminated;
    return v;
}

RegistryStore::Value decode(const QVariant &stored)
{
    RegistryStore::Value v;
    // A missing value decodes to TypeNone, which callers see as no value.
    if (!stored.isValid())
        return v;

    switch (stored.userType()) {
    case QMetaType::QByteArray:
        v.type = RegistryStore::TypeBinary;
        v.bytes = stored.toByteArray();
        return v;
    case QMetaType::QStringList:
        v.type = RegistryStore::TypeMultiString;
        // List elements are joined with commas, the same separator encode splits on.
        v.text = stored.toStringList().join(QLatin1Char(','));
        return v;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Only the native registry hands back numbers.
        v.type = RegistryStore::TypeDword;
        // Only the low 32 bits are kept.
        v.dword = uint32_t(stored.toULongLong());
        return v;
    default:
        break;
    }

    const QString text = stored.toString();
    if (text.startsWith(kDwordPrefix)) {
        bool ok = false;
        // Example: "dword:0000000b" yields 11; spaces around the hex digits are ignored.
        const qulonglong n = text.mid(kDwordPrefix.size()).trimmed().toULongLong(&ok, 16);
        if (!ok || n > 0xFFFFFFFFull) {
            // Not a number: keep it as binary data so that it is neither a
            // string nor a DWORD of some made-up value.
            v.type = RegistryStore::TypeBinary;
            v.bytes = text.toUtf8();
            return v;
        }
        v.type = RegistryStore::TypeDword;
        v.dword = uint32_t(n);
        return v;
    }
    if (text.startsWith(kExpandPrefix))
        return stringValue(RegistryStore::TypeExpandString, text.mid(kExpandPrefix.size()), true);
    if (text.startsWith(kUnterminatedPrefix))
        return stringValue(RegistryStore::TypeString, text.mid(kUnterminatedPrefix.size()), false);
    if (text.startsWith(kStringPrefix))
        return stringValue(RegistryStore::TypeString, text.mid(kStringPrefix.size()), true);
    // Text with no prefix is an ordinary terminated REG_SZ.
    return stringValue(RegistryStore::TypeString, text, true);
}

QVariant encode(const RegistryStore::Value &v)
{
#ifdef Q_OS_WIN
    // Here the QVariant itself carries the type and no prefix is added; an expand or unterminated
    // string is written as a plain string.
    switch (v.type) {
    case RegistryStore::TypeDword: return QVariant(uint(v.dword));
    case RegistryStore::TypeBinary: return QVariant(v.bytes);
    case RegistryStore::TypeMultiString: return QVariant(v.text.split(QLatin1Char(',')));
    default: return QVariant(v.text);
    }
#else
    switch (v.type) {
    case RegistryStore::TypeDword:
        // Example: 11 is written as "dword:0000000b", eight zero-padded hex digits.
        return QVariant(kDwordPrefix + QStringLiteral("%1").arg(v.dword, 8, 16, QLatin1Char('0')));
    case RegistryStore::TypeBinary:
        return QVariant(v.bytes);
    case RegistryStore::TypeMultiString:
        return QVariant(v.text.split(QLatin1Char(',')));
    case RegistryStore::TypeExpandString:
        return QVariant(kExpandPrefix + v.text);
    default:
        if (!v.terminated)
            return QVariant(kUnterminatedPrefix + v.text);
        // Example: the text "dword:12" is written as "sz:dword:12" and read back as that same
        // string, not as a DWORD.
        if (startsWithForm(v.text))
            return QVariant(kStringPrefix + v.text);
        return QVariant(v.text);
    }
#endif
}

} // namespace

QString RegistryStore::filePath()
{
#ifdef Q_OS_WIN
    return QString();
#else
    // A non-empty environment variable wins over the default location.
    const QString fromEnv = QString::fromLocal8Bit(qgetenv(EnvironmentVariable));
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Vexlora/registry.ini");
#endif
}

QString RegistryStore::normalizedKey(const QString &key)
{
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Doubled, leading and trailing separators leave empty parts that are dropped, so a key made
    // only of separators normalizes to empty.
    const QStringList parts = k.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('/'));
}

QString RegistryStore::joinKey(const QString &parent, const QString &subKey)
{
    const QString p = normalizedKey(parent);
    const QString s = normalizedKey(subKey);
    // An empty side yields the other, so no stray separator appears.
    if (p.isEmpty())
        return s;
    if (s.isEmpty())
        return p;
    return p + QLatin1Char('/') + s;
}

QString RegistryStore::driverInprocServerKey()
{
    return QStringLiteral("HKEY_CLASSES_ROOT/CLSID/%1/InprocServer32")
        .arg(QLatin1String(DriverApiClassId));
}

bool RegistryStore::keyExists(const QString &key)
{
    const QString k = normalizedKey(key);
    if (k.isEmpty())
        return false;
    // A bare name starting with HKEY_ counts as a hive and exists without a look at the store.
    if (!k.contains(QLatin1Char('/')) && k.startsWith(QLatin1String("HKEY_")))
        return true;
    StoreKey store = openStore(k);
    store.settings->sync();
    store.settings->beginGroup(store.path);
    // A group with neither values nor subgroups does not exist, so a key emptied of its last value
    // disappears.
    const bool found = !store.settings->childKeys().isEmpty()
                       || !store.settings->childGroups().isEmpty();
    store.settings->endGroup();
    return found;
}

RegistryStore::Value RegistryStore::readValue(const QString &key, const QString &name)
{
    StoreKey store = openStore(key);
    store.settings->sync();   // pick up what another process wrote
    return decode(store.settings->value(store.valueKey(name)));
}

QString RegistryStore::readString(const QString &key, const QString &name, const QString &fallback)
{
    const Value v = readValue(key, name);
    return v.isString() ? v.text : fallback;
}

bool RegistryStore::writeString(const QString &key, const QString &name, const QString &text)
{
    return writeValue(key, name, stringValue(TypeString, text, true));
}

bool RegistryStore::writeDword(const QString &key, const QString &name, uint32_t value)
{
    Value v;
    v.type = TypeDword;
    v.dword = value;
    return writeValue(key, name, v);
}

bool RegistryStore::writeValue(const QString &key, const QString &name, const Value &value)
{
    // Refused before the store is opened: no type, an empty key, or an empty name, which would
    // address the key itself.
    if (value.type == TypeNone || normalizedKey(key).isEmpty() || name.isEmpty())
        return false;
    StoreKey store = openStore(key);
    store.settings->setValue(store.valueKey(name), encode(value));
    return sync(*store.settings);
}

bool RegistryStore::removeValue(const QString &key, const QString &name)
{
    StoreKey store = openStore(key);
    store.settings->remove(store.valueKey(name));
    return sync(*store.settings);
}

bool RegistryStore::removeKey(const QString &key)
{
    const QString k = normalizedKey(key);
    if (!k.contains(QLatin1Char('/')))
        return false;   // never a whole hive
    StoreKey store = openStore(k);
    // Removes the key's values and every subkey below it.
    store.settings->remove(store.path);
    return sync(*store.settings);
}

bool RegistryStore::sync(QSettings &settings)
{
    // sync writes pending changes and rereads the store; status then reports an access or format
    // error from that.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
