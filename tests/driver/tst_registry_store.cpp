/*
 * Tests RegistryKey and RegistryStore against a registry kept in an ini file whose path comes from
 * RegistryStore::EnvironmentVariable. initTestCase points that variable into a temporary
 * directory, and init removes the CLSID tree before each test, so every test starts with no keys
 * under it. The rows check ReadString's return codes and buffer contents for each capacity and
 * value type. They also check that values read back with the type they were written with, how Open
 * reports missing keys and unopened parents, and that the store moves when the variable changes.
 */
#include "platform/RegistryKey.h"
#include "platform/RegistryStore.h"

#include <QTemporaryDir>
#include <QtTest>

// Lets RegistryStore::Value serve as a QTest column type.
Q_DECLARE_METATYPE(RegistryStore::Value)

class TestRegistryStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readString_data();
    void readString();
    void valuesKeepTheirType_data();
    void valuesKeepTheirType();
    void openReportsMissingKeys();
    void storeFollowsEnvironment();

private:
    QTemporaryDir m_dir;
    // Lies under the CLSID tree that init clears, so values never carry over from one test to the
    // next.
    const QString m_key = QStringLiteral("HKEY_CLASSES_ROOT/CLSID/{TEST}/InprocServer32");
};

void TestRegistryStore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv(RegistryStore::EnvironmentVariable, m_dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
}

void TestRegistryStore::init()
{
    RegistryStore::removeKey(QStringLiteral("HKEY_CLASSES_ROOT/CLSID"));
}

// Builds a string value. Passing terminated as false stores the text without a trailing
// terminator, and type can select the expand-string kind.
static RegistryStore::Value stringValue(const QString &text, bool terminated = true,
                                        RegistryStore::ValueType type = RegistryStore::TypeString)
{
    RegistryStore::Value v;
    v.type = type;
    v.text = text;
    v.terminated = terminated;
    return v;
}

void TestRegistryStore::readString_data()
{
    QTest::addColumn<RegistryStore::Value>("stored");
    QTest::addColumn<bool>("store");
    QTest::addColumn<uint>("capacity");
    QTest::addColumn<long>("code");
    QTest::addColumn<QString>("text");

    // A 260 wchar_t buffer holds 259 characters plus the terminator, so these two lengths sit on
    // either side of the limit.
    const QString a259(259, QLatin1Char('a'));
    const QString a260(260, QLatin1Char('a'));
    RegistryStore::Value dword;
    dword.type = RegistryStore::TypeDword;
    dword.dword = 11;
    RegistryStore::Value binary;
    binary.type = RegistryStore::TypeBinary;
    binary.bytes = QByteArray("\x01\x02", 2);

    QTest::newRow("259 characters and terminator fill 260") << stringValue(a259) << true << 260u << 0L << a259;
    QTest::newRow("260 characters and terminator: more data") << stringValue(a260) << true << 260u << 234L << QString();
    // An unterminated value too long for the buffer is cut to 259 characters and terminated, and
    // it returns a different code from the more-data case.
    QTest::newRow("260 unterminated characters are cut") << stringValue(a260, false) << true << 260u << 111L << a259;
    QTest::newRow("259 unterminated characters get a terminator") << stringValue(a259, false) << true << 260u << 0L << a259;
    QTest::newRow("empty string") << stringValue(QString()) << true << 260u << 0L << QString();
    QTest::newRow("expand string is not expanded")
        << stringValue(QStringLiteral("%TEMP%/x.so"), true, RegistryStore::TypeExpandString) << true << 260u << 0L
        << QStringLiteral("%TEMP%/x.so");
    QTest::newRow("DWORD: bad format") << dword << true << 260u << 11L << QString();
    // With a one-character buffer the size check comes before the type check, so a DWORD gives the
    // more-data code instead of bad format.
    QTest::newRow("DWORD in a one-character buffer: more data") << dword << true << 1u << 234L << QString();
    QTest::newRow("binary: bad format") << binary << true << 260u << 11L << QString();
    QTest::newRow("capacity 0: invalid parameter") << stringValue(QStringLiteral("x")) << true << 0u << 87L << QString();
    // Only the Other value exists, so the key opens but the default value is not found.
    QTest::newRow("no value: not found") << RegistryStore::Value() << false << 260u << 2L << QString();
}

void TestRegistryStore::readString()
{
    QFETCH(RegistryStore::Value, stored);
    QFETCH(bool, store);
    QFETCH(uint, capacity);
    QFETCH(long, code);
    QFETCH(QString, text);

    // Writing Other makes the key exist in every row, so Open succeeds even when no default value
    // is stored.
    QVERIFY(RegistryStore::writeString(m_key, QStringLiteral("Other"), QStringLiteral("keeps the key")));
    if (store)
        QVERIFY(RegistryStore::writeValue(m_key, QLatin1String(RegistryStore::DefaultValueName), stored));

    RegistryKey key;
    QCOMPARE(key.Open(RegistryKey::root(QStringLiteral("HKEY_CLASSES_ROOT")),
                      QStringLiteral("CLSID/{TEST}/InprocServer32"), RegistryKey::KeyRead), 0L);
    wchar_t buffer[300];
    // The 0x7777 fill shows which slots ReadString wrote. The last check needs either text shorter
    // than the capacity or a terminator in the last slot.
    std::fill(std::begin(buffer), std::end(buffer), wchar_t(0x7777));
    QCOMPARE(key.ReadString(QString(), buffer, capacity), code);
    // With capacity 0 nothing may be written, so the buffer is not read.
    if (capacity > 0) {
        QCOMPARE(QString::fromWCharArray(buffer), text);
        QVERIFY(buffer[capacity - 1] == 0 || text.size() < int(capacity));
    }
}

void TestRegistryStore::valuesKeepTheirType_data()
{
    QTest::addColumn<RegistryStore::Value>("value");

    RegistryStore::Value dword;
    dword.type = RegistryStore::TypeDword;
    dword.dword = 0xFFFFFFFFu;
    QTest::newRow("DWORD") << dword;
    // These strings resemble DWORD, escape or list syntax, so the store must keep them as strings
    // and not reinterpret them on reading.
    QTest::newRow("digits are a string") << stringValue(QStringLiteral("12"));
    QTest::newRow("string that looks like a DWORD") << stringValue(QStringLiteral("dword:0000000b"));
    QTest::newRow("string that looks like an escape") << stringValue(QStringLiteral("sz:x"));
    QTest::newRow("string with @ and commas") << stringValue(QStringLiteral("@a, b"));
    QTest::newRow("autostart command")
        << stringValue(QStringLiteral("\"/opt/Pultrane/Pultrane.lnk\" --autostart"));
    QTest::newRow("unterminated string") << stringValue(QStringLiteral("abc"), false);
}

void TestRegistryStore::valuesKeepTheirType()
{
    QFETCH(RegistryStore::Value, value);
    QVERIFY(RegistryStore::writeValue(m_key, QStringLiteral("V"), value));
    const RegistryStore::Value read = RegistryStore::readValue(m_key, QStringLiteral("V"));
    QCOMPARE(read.type, value.type);
    QCOMPARE(read.dword, value.dword);
    QCOMPARE(read.text, value.text);
    QCOMPARE(read.terminated, value.terminated);
    // readString returns the text only for string values; the DWORD row gets the fallback.
    QCOMPARE(RegistryStore::readString(m_key, QStringLiteral("V"), QStringLiteral("fallback")),
             value.isString() ? value.text : QStringLiteral("fallback"));
}

void TestRegistryStore::openReportsMissingKeys()
{
    const RegistryKey root = RegistryKey::root(QStringLiteral("HKEY_CLASSES_ROOT"));
    RegistryKey key;
    // After init the CLSID tree is gone, so this open fails and leaves the key closed. An unopened
    // RegistryKey as parent gives a different code.
    QCOMPARE(key.Open(root, QStringLiteral("CLSID"), RegistryKey::KeyRead), 2L);
    QVERIFY(!key.isOpen());
    QCOMPARE(key.Open(RegistryKey(), QStringLiteral("CLSID"), RegistryKey::KeyRead), 6L);

    // Writing one value creates the whole path, so CLSID now opens.
    QVERIFY(RegistryStore::writeString(m_key, QStringLiteral("Default"), QStringLiteral("x")));
    QCOMPARE(key.Open(root, QStringLiteral("CLSID"), RegistryKey::KeyRead), 0L);
    // A key may open a subkey of itself.
    QCOMPARE(key.Open(key, QStringLiteral("{TEST}\\InprocServer32"), RegistryKey::KeyRead), 0L);
    // The backslash-separated subpath comes back with forward slashes, giving exactly m_key.
    QCOMPARE(key.path(), m_key);
    // A failed open closes the key even though it was open before. Reading a closed key then gives
    // the same code as opening under an unopened parent.
    QCOMPARE(key.Open(key, QStringLiteral("Missing"), RegistryKey::KeyRead), 2L);
    QVERIFY(!key.isOpen());
    wchar_t buffer[4];
    QCOMPARE(key.ReadString(QString(), buffer, 4), 6L);

    // Removing the key's only value also removes the key itself.
    QVERIFY(RegistryStore::removeValue(m_key, QStringLiteral("Default")));
    QVERIFY(!RegistryStore::keyExists(m_key));
}

void TestRegistryStore::storeFollowsEnvironment()
{
    // The sub directory does not exist yet; writing creates it along with the file.
    const QString path = m_dir.filePath(QStringLiteral("sub/other.ini"));
    const QByteArray saved = qgetenv(RegistryStore::EnvironmentVariable);
    qputenv(RegistryStore::EnvironmentVariable, path.toLocal8Bit());
    QVERIFY(RegistryStore::writeString(m_key, QStringLiteral("Default"), QStringLiteral("elsewhere")));
    // filePath follows the variable at each call. Once the variable is restored, the value written
    // to the other file is not found in the first one.
    QCOMPARE(RegistryStore::filePath(), path);
    QVERIFY(QFile::exists(path));
    qputenv(RegistryStore::EnvironmentVariable, saved);
    QVERIFY(!RegistryStore::readValue(m_key, QStringLiteral("Default")).exists());
}

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "tst_registry_store.moc"
