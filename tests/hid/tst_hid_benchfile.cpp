/*
 * Tests BenchFile, which reads and writes the JSON bench description: a "devices" array of entries
 * that need productString, an integer revision and a nonzero sampleRate. Entries keep any other
 * keys in their object and may carry softwareVersion as "Vmajor.minor" text. parse is exercised
 * with in-memory JSON, checking that a rejected document leaves no devices and an error naming the
 * bad field. versions checks the packed version value and its text, save and load go through a
 * temporary file, and load without a path needs the environment variable and names it when it is
 * unset.
 */
#include "platform/BenchFile.h"

#include <QtTest>

class TestBenchFile : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void keepsOptionalFields();
    void versions_data();
    void versions();
    void saveAndLoad();
    void missingFileAndVariable();
};

void TestBenchFile::parse_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("devices");          // -1: rejected
    // Substring the error must contain when rejected; the empty string of accepted rows is never
    // checked.
    QTest::addColumn<QString>("errorContains");

    QTest::newRow("one device")
        << QByteArray(R"({"devices":[{"productString":"Bravik","revision":257,"sampleRate":48000}]})")
        << 1 << QString();
    QTest::newRow("two devices")
        << QByteArray(R"({"devices":[{"productString":"DALVO","revision":264,"sampleRate":44100},)"
                      R"({"productString":"Halcor","revision":260,"sampleRate":96000}]})")
        << 2 << QString();
    // An empty array is valid and yields no devices.
    QTest::newRow("nothing attached") << QByteArray(R"({"devices":[]})") << 0 << QString();
    QTest::newRow("not JSON") << QByteArray("{devices") << -1 << "JSON";
    QTest::newRow("no devices key") << QByteArray("{}") << -1 << "\"devices\"";
    QTest::newRow("no product")
        << QByteArray(R"({"devices":[{"revision":257,"sampleRate":48000}]})") << -1 << "productString";
    // revision must be a JSON integer: a string or a fractional number is rejected.
    QTest::newRow("revision as text")
        << QByteArray(R"({"devices":[{"productString":"Bravik","revision":"257","sampleRate":48000}]})")
        << -1 << "revision";
    QTest::newRow("fractional revision")
        << QByteArray(R"({"devices":[{"productString":"Bravik","revision":1.5,"sampleRate":48000}]})")
        << -1 << "revision";
    // A zero sampleRate is refused.
    QTest::newRow("zero rate")
        << QByteArray(R"({"devices":[{"productString":"Bravik","revision":257,"sampleRate":0}]})")
        << -1 << "sampleRate";
    // The second entry is not an object; the error names it by its zero-based position, "device
    // 1".
    QTest::newRow("second device bad")
        << QByteArray(R"({"devices":[{"productString":"Bravik","revision":257,"sampleRate":48000},3]})")
        << -1 << "device 1";
}

void TestBenchFile::parse()
{
    QFETCH(QByteArray, json);
    QFETCH(int, devices);
    QFETCH(QString, errorContains);

    BenchFile bench;
    QCOMPARE(bench.parse(json), devices >= 0);
    // A rejected parse keeps no devices at all, not even the valid ones before the bad entry.
    QCOMPARE(bench.devices().size(), qMax(devices, 0));
    if (devices < 0)
        QVERIFY2(bench.errorString().contains(errorContains), qPrintable(bench.errorString()));
}

void TestBenchFile::keepsOptionalFields()
{
    BenchFile bench;
    // bufferSizes and dfu are not parsed fields; they survive only in the device's object.
    QVERIFY(bench.parse(R"({"devices":[{"productString":"Gorvan","revision":262,)"
                        R"("sampleRate":88200,"bufferSizes":[64,128],"dfu":"fail"}]})"));
    const BenchFile::Device &d = bench.devices().first();
    QCOMPARE(d.productString, QStringLiteral("Gorvan"));
    QCOMPARE(d.revision, 262);
    QCOMPARE(d.sampleRate, 88200);
    QCOMPARE(d.object.value("dfu").toString(), QStringLiteral("fail"));
    QCOMPARE(d.object.value("bufferSizes").toArray().size(), 2);
}

void TestBenchFile::versions_data()
{
    QTest::addColumn<QByteArray>("field");  // the "softwareVersion" JSON value; empty: no field
    QTest::addColumn<qint64>("value");      // the report value; -1: the bench is rejected
    QTest::addColumn<QString>("text");      // as the program shows it
    // softwareVersion packs major into the upper 16 bits and minor into the lower. "V1.02" is
    // 0x10002, "2.17" is 0x20011 with 17 as 0x11, and "V65535.65535" fills all 32 bits. A missing
    // field gives 0x10000, shown as "V1.00".
    QTest::newRow("default") << QByteArray() << qint64(0x10000) << "V1.00";
    QTest::newRow("V1.02") << QByteArray(R"("V1.02")") << qint64(0x10002) << "V1.02";
    QTest::newRow("without V") << QByteArray(R"("2.17")") << qint64(0x20011) << "V2.17";
    QTest::newRow("largest") << QByteArray(R"("V65535.65535")") << qint64(0xFFFFFFFF) << "V65535.65535";
    // Each part must fit 16 bits, there must be exactly two parts, the value must be a JSON
    // string, and an empty string is refused.
    QTest::newRow("minor out of range") << QByteArray(R"("V1.65536")") << qint64(-1) << QString();
    QTest::newRow("three parts") << QByteArray(R"("V1.2.3")") << qint64(-1) << QString();
    QTest::newRow("number") << QByteArray("1.02") << qint64(-1) << QString();
    QTest::newRow("empty text") << QByteArray(R"("")") << qint64(-1) << QString();
}

// A device names its versions as the program shows them; anything else
// rejects the bench with the field named.
void TestBenchFile::versions()
{
    QFETCH(QByteArray, field);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    // The field is spliced in before the closing braces, so the rows differ only in
    // softwareVersion.
    QByteArray json = R"({"devices":[{"productString":"Bravik","revision":257,"sampleRate":48000)";
    if (!field.isEmpty())
        json += R"(,"softwareVersion":)" + field;
    json += "}]}";
    BenchFile bench;
    QCOMPARE(bench.parse(json), value != -1);
    if (value == -1) {
        QVERIFY2(bench.errorString().contains("softwareVersion"), qPrintable(bench.errorString()));
        return;
    }
    const BenchFile::Device &d = bench.devices().first();
    // Both sides go through quint32, so the 0xFFFFFFFF row compares bit patterns whatever the
    // field's signedness.
    QCOMPARE(quint32(d.softwareVersion), quint32(value));
    // Setting softwareVersion leaves hardwareVersion at its default.
    QCOMPARE(d.hardwareVersion, BenchFile::DefaultVersion);
    QCOMPARE(BenchFile::versionText(d.softwareVersion), text);
}

void TestBenchFile::saveAndLoad()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.json");
    BenchFile out;
    BenchFile::Device d;
    d.productString = QStringLiteral("Fennic");
    d.revision = 0x105;
    d.sampleRate = 192000;
    d.softwareVersion = 0x20011;
    // A key outside the parsed fields, to check that save and load carry the object along.
    d.object.insert("supportedRates", QJsonArray{44100, 48000});
    out.setDevices({d});
    QVERIFY(out.save(path));

    BenchFile in;
    QVERIFY(in.load(path));
    QCOMPARE(in.devices().size(), 1);
    QCOMPARE(in.devices().first().revision, 0x105);
    QCOMPARE(in.devices().first().sampleRate, 192000);
    QCOMPARE(in.devices().first().object.value("supportedRates").toArray().size(), 2);
    // The numeric softwareVersion set before saving reads back as the same 0x20011.
    QCOMPARE(in.devices().first().softwareVersion, 0x20011);
    QCOMPARE(in.devices().first().hardwareVersion, BenchFile::DefaultVersion);
}

void TestBenchFile::missingFileAndVariable()
{
    BenchFile bench;
    QVERIFY(!bench.load(QStringLiteral("/nonexistent/bench.json")));
    QVERIFY(bench.errorString().contains("/nonexistent/bench.json"));
    // Without a path, load depends on the environment variable; when it is unset, load fails and
    // the error names the variable.
    qunsetenv(BenchFile::EnvironmentVariable);
    QVERIFY(!bench.load());
    QVERIFY(bench.errorString().contains(BenchFile::EnvironmentVariable));
}

QTEST_GUILESS_MAIN(TestBenchFile)
#include "tst_hid_benchfile.moc"
