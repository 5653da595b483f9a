/*
 * Holds a registry key as a normalized path into RegistryStore, an empty path meaning closed; root
 * opens a hive without looking at the store, Open checks that the joined path exists, and
 * ReadString returns Windows error codes.
 */
#include "platform/RegistryKey.h"

#include "platform/RegistryStore.h"

RegistryKey RegistryKey::root(const QString &hiveName)
{
    RegistryKey key;
    key.m_path = RegistryStore::normalizedKey(hiveName);
    key.m_access = KeyRead;
    return key;
}

long RegistryKey::Open(const RegistryKey &parent, const QString &subKey, uint32_t access)
{
    // The parent may be this very key: work out the new path before closing.
    const bool parentOpen = parent.isOpen();
    const QString path = RegistryStore::joinKey(parent.m_path, subKey);
    Close();
    if (!parentOpen)
        return ErrorInvalidHandle;
    if (!RegistryStore::keyExists(path))
        return ErrorFileNotFound;
    m_path = path;
    m_access = access;
    return Success;
}

void RegistryKey::Close()
{
    m_path.clear();
    m_access = 0;
}

long RegistryKey::ReadString(const QString &valueName, wchar_t *buffer, uint32_t capacity) const
{
    if (capacity == 0 || buffer == nullptr)
        return ErrorInvalidParameter;
    // From here on, every failure except 111 leaves this empty string in the buffer.
    buffer[0] = 0;
    if (!isOpen())
        return ErrorInvalidHandle;

    const QString name = valueName.isEmpty() ? QLatin1String(RegistryStore::DefaultValueName) : valueName;
    const RegistryStore::Value value = RegistryStore::readValue(m_path, name);
    if (!value.exists())
        return ErrorFileNotFound;

    // The query is sized in bytes, two per character, whatever the type.
    uint64_t dataBytes = 0;
    switch (value.type) {
    case RegistryStore::TypeDword: dataBytes = 4; break;
    case RegistryStore::TypeBinary: dataBytes = uint64_t(value.bytes.size()); break;
    case RegistryStore::TypeMultiString: dataBytes = (uint64_t(value.text.size()) + 2) * 2; break;
    default: dataBytes = (uint64_t(value.text.size()) + (value.terminated ? 1 : 0)) * 2; break;
    }
    // The size is checked before the type, so a value too large for the buffer gives 234 even if
    // it is not a string. Example: terminated "abc" needs (3 + 1) * 2 = 8 bytes; capacity 4 allows
    // 8, capacity 3 only 6.
    if (dataBytes > uint64_t(capacity) * 2)
        return ErrorMoreData;
    if (!value.isString())
        return ErrorBadFormat;

    const uint32_t length = uint32_t(value.text.size());
    for (uint32_t i = 0; i < length; ++i)
        buffer[i] = wchar_t(value.text.at(int(i)).unicode());
    if (length == 0)
        return Success;
    // Example: unterminated "abc" with capacity 3 passes the size check at 6 bytes, fills all
    // three slots and is cut to "ab".
    if (!value.terminated && length == capacity) {
        // The characters fill the buffer and no terminator came with them.
        buffer[capacity - 1] = 0;
        return ErrorBufferOverflow;
    }
    // Length is below capacity here, since the size check left room for a terminator or the full
    // unterminated case returned above.
    buffer[length] = 0;
    return Success;
}
