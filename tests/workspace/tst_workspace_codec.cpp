// The workspace document: hand-written documents of every model read into a
// zeroed model and written back, the conversion rules, broken and empty
// documents, solo normalisation, model isolation and atomic saves.

#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ParmeterIntegration_Fennic.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "device/ParmeterIntegration_Halcor.h"
#include "workspace/WorkspaceJson.h"
#include "workspace/WorkspaceJsonReader.h"
#include "workspace/WorkspaceModelInfo.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Every message text since init() last cleared it, debug messages included, so a test can check
// which log lines a read produced.
QStringList gMessages;
// The handler that captureMessages replaced in initTestCase; cleanupTestCase puts it back.
QtMessageHandler gPreviousHandler = nullptr;

// Records each message, then passes all but debug messages on to the earlier handler, so debug
// lines are recorded without being printed while warnings still reach the test log.
void captureMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    gMessages << text;
    if (gPreviousHandler && type != QtDebugMsg)
        gPreviousHandler(type, context, text);
}

// Reads the hand-written document of a model, named after it with the .VXwork ending, from the
// fixtures folder; qFatal ends the whole run when it is missing, since most tests start from one.
QByteArray fixture(const QString &model)
{
    QFile file(QStringLiteral(WORKSPACE_FIXTURES "/%1.VXwork").arg(model));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Returns the top-level object; on a parse error or a document that is not an object it warns and
// returns an empty object, so bad written text shows up as a failed comparison rather than a
// crash.
QJsonObject parse(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        qWarning("not a JSON object: %s", qPrintable(error.errorString()));
    return doc.object();
}

// A fresh model with every field at its zero value, solo state cleared.
void zeroModel(const QString &model)
{
    // A new object gets the values its constructor gives. The Dalvo and Halcor solo enables and
    // flags live outside that object, so those two branches also clear them by hand. Any name that
    // matches no branch is treated as Halcor.
    if (model == QLatin1String("dalvo")) {
        delete gParmeterint_Dalvo;
        gParmeterint_Dalvo = new ParmeterIntegration_Dalvo;
        IN_solo_enable_Dalvo = MIX_solo_enable_Dalvo = 0;
        INSOLO_Falg_Dalvo = MIXSOLO_Falg_Dalvo = 0;
    } else if (model == QLatin1String("bravik")) {
        delete gParmeterint_Bravik;
        gParmeterint_Bravik = new ParmeterIntegration_Gorvan;
    } else if (model == QLatin1String("gorvan")) {
        delete gParmeterint_Gorvan;
        gParmeterint_Gorvan = new ParmeterIntegration_Gorvan;
    } else if (model == QLatin1String("fennic")) {
        delete gParmeterint_Fennic;
        gParmeterint_Fennic = new ParmeterIntegration_Fennic;
    } else {
        delete gParmeterint_Halcor;
        gParmeterint_Halcor = new ParmeterIntegration_Halcor;
        IN_solo_enable_Halcor = MIX_solo_enable_Halcor = 0;
        INSOLO_Falg_Halcor = MIXSOLO_Falg_Halcor = 0;
    }
}

// The model's row of the workspace layer, which names its document operations.
const WorkspaceModelInfo &infoOf(const QString &model)
{
    // As in zeroModel, any name that matches no row falls to Halcor.
    if (model == QLatin1String("dalvo")) return WorkspaceModelInfo::dalvo();
    if (model == QLatin1String("bravik")) return WorkspaceModelInfo::bravik();
    if (model == QLatin1String("fennic")) return WorkspaceModelInfo::fennic();
    if (model == QLatin1String("gorvan")) return WorkspaceModelInfo::gorvan();
    return WorkspaceModelInfo::halcor();
}

// The model's own operations (readDocument_Gorvan, ...), as a selector calls them.
bool readDoc(const QString &model, const QByteArray &text)
{
    // Calls through the pointer to member held in the model's row on a fresh WorkspaceJson; the
    // values read land in the global models, so a later writeDoc on another WorkspaceJson sees
    // them.
    WorkspaceJson json;
    return (json.*infoOf(model).readDocument)(text);
}

// Writes from the global model through the row's write operation, on a fresh WorkspaceJson.
QByteArray writeDoc(const QString &model)
{
    WorkspaceJson json;
    return (json.*infoOf(model).writeDocument)();
}

// TIME holds the day the document was written, so a fixture and a fresh write differ there;
// comparisons drop it.
QJsonObject withoutTime(QJsonObject doc)
{
    doc.remove(QStringLiteral("TIME"));
    return doc;
}

// What a document reads as when every member is missing: each value at its
// zero value, except the output enables, which keep what they held.
QJsonValue zeroed(const QString &key, const QJsonValue &value)
{
    // These three keys mirror the reader's rule that an output enable keeps its earlier value when
    // its member is missing. For example, "IN_volume": 35 becomes 0, while "HPEnable": true stays
    // true.
    static const QStringList kept = {"HPEnable", "LINEOUTEnable", "AUXEnable"};
    if (kept.contains(key))
        return value;
    // Arrays, null and any other type are returned unchanged.
    switch (value.type()) {
    case QJsonValue::Bool: return false;
    case QJsonValue::Double: return 0;
    case QJsonValue::String: return QString();
    // Recurses into groups, so enables nested in output groups are kept as well.
    case QJsonValue::Object: {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), zeroed(it.key(), it.value()));
        return out;
    }
    default: return value;
    }
}

// The document with every group object wrapped in an array.
QByteArray groupsInArrays(const QByteArray &text)
{
    // Each top-level object member becomes a one-element array, so that "IN1": {...} turns into
    // "IN1": [{...}]. The text still parses but cannot be one of the model's workspaces.
    QJsonObject doc = parse(text);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // On a non-const iterator value() is a reference, so the assignment replaces the member in
        // place.
        if (it.value().isObject())
            it.value() = QJsonArray{it.value()};
    }
    return QJsonDocument(doc).toJson();
}

// insert overwrites the existing member, so the named group becomes JSON null and everything else
// is kept.
QByteArray nullGroup(const QByteArray &text, const char *group)
{
    QJsonObject doc = parse(text);
    doc.insert(QLatin1String(group), QJsonValue::Null);
    return QJsonDocument(doc).toJson();
}

} // namespace

// Covers the model operations reached through the model rows, the reader's per-type conversions
// and WorkspaceJson's saves. All model state is global, so each test that reads starts with
// zeroModel.
class WorkspaceCodecTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void fixtureRoundTrip_data();
    void fixtureRoundTrip();
    void conversions_data();
    void conversions();
    void documentValuesAreConvertedNotClamped();
    void brokenTextChangesNothing_data();
    void brokenTextChangesNothing();
    void emptyDocumentResetsAllButEnables_data();
    void emptyDocumentResetsAllButEnables();
    void missingEnableKeepsEarlierValue();
    void soloIsNormalisedOnLoad_data();
    void soloIsNormalisedOnLoad();
    void modelsStayApart();
    void failedSaveKeepsOldFile();
    void saveIntoMissingDirectoryFails();
};

// The capture goes in first, so messages of the first zeroing are caught too. All five models are
// rebuilt so that each global model exists before any test reads into it.
void WorkspaceCodecTest::initTestCase()
{
    gPreviousHandler = qInstallMessageHandler(captureMessages);
    for (const char *m : {"dalvo", "bravik", "fennic", "gorvan", "halcor"})
        zeroModel(QString::fromLatin1(m));
}

void WorkspaceCodecTest::cleanupTestCase()
{
    qInstallMessageHandler(gPreviousHandler);
}

// Clearing for each test makes the contains() checks see only that test's messages.
void WorkspaceCodecTest::init()
{
    gMessages.clear();
}

// Per model: the count of top-level members, the member count of Mixer and of each MixSave bank,
// and which groups hold 12, 14 or 15 members. Every group whose name starts with IN holds 10.
void WorkspaceCodecTest::fixtureRoundTrip_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("topLevelKeys");
    QTest::addColumn<int>("blockKeys");
    QTest::addColumn<QStringList>("twelveKeyGroups");
    QTest::addColumn<QStringList>("fourteenKeyGroups");
    QTest::addColumn<QStringList>("fifteenKeyGroups");

    QTest::newRow("Dalvo") << "dalvo" << 15 << 66 << QStringList{"Loopback12", "Loopback34"}
                           << QStringList{"OUT12"} << QStringList{};
    QTest::newRow("Bravik") << "bravik" << 23 << 98 << QStringList{"Loopback12", "Loopback34", "Loopback56"}
                            << QStringList{"OUT12", "OUT34"} << QStringList{};
    QTest::newRow("Fennic") << "fennic" << 24 << 98
                            << QStringList{"Loopback12", "Loopback34", "Loopback56", "OUT56"}
                            << QStringList{"OUT34"} << QStringList{"OUT12"};
    QTest::newRow("Gorvan") << "gorvan" << 23 << 98 << QStringList{"Loopback12", "Loopback34", "Loopback56"}
                            << QStringList{"OUT12", "OUT34"} << QStringList{};
    QTest::newRow("Halcor") << "halcor" << 36 << 130
                            << QStringList{"OUT56", "OUT78", "Loopback12", "Loopback34", "Loopback56", "SP1"}
                            << QStringList{"OUT12", "OUT34"} << QStringList{};
}

void WorkspaceCodecTest::fixtureRoundTrip()
{
    QFETCH(QString, model);
    QFETCH(int, topLevelKeys);
    QFETCH(int, blockKeys);
    QFETCH(QStringList, twelveKeyGroups);
    QFETCH(QStringList, fourteenKeyGroups);
    QFETCH(QStringList, fifteenKeyGroups);

    // Zeroing first means that a member the reader skipped stays zero, and the comparison with the
    // source then fails.
    zeroModel(model);
    const QByteArray source = fixture(model);
    QVERIFY(readDoc(model, source));
    // The success text is logged only when a read completes; brokenTextChangesNothing checks that
    // it is absent after a refused read.
    QVERIFY(gMessages.contains(QStringLiteral("第二步 解析完成")));

    const QByteArray written = writeDoc(model);
    const QJsonObject doc = parse(written);
    // Apart from TIME, the written document must equal the source: every member is read and
    // written back unchanged, and no member is added.
    QCOMPARE(withoutTime(doc), withoutTime(parse(source)));

    QCOMPARE(doc.size(), topLevelKeys);
    QCOMPARE(doc.value("CompanyName").toString(), QStringLiteral("Vexlora"));
    // TIME is written as today's date in this format, whatever the document read held.
    QCOMPARE(doc.value("TIME").toString(), QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")));
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const QString key = it.key();
        const int size = it.value().toObject().size();
        // Any group that fits no list fails, so a group the writer gains must be added to the
        // table above.
        if (key.startsWith("IN"))
            QCOMPARE(size, 10);
        else if (key == "Mixer" || key.startsWith("MixSave"))
            QCOMPARE(size, blockKeys);
        else if (twelveKeyGroups.contains(key))
            QCOMPARE(size, 12);
        else if (fourteenKeyGroups.contains(key))
            QCOMPARE(size, 14);
        else if (fifteenKeyGroups.contains(key))
            QCOMPARE(size, 15);
        else
            QFAIL(qPrintable("unexpected group " + key));
    }
    // Indented text, as every workspace file is written.
    QVERIFY(written.contains("\n    \"CompanyName\": \"Vexlora\""));
}

// Each row is the JSON value of member "v" and the reader call to use. The field starts at a value
// no row expects (77, 1, 7, "old"), so a row expecting 0 proves the field was overwritten, not
// left alone. For example, 12.5 is not whole and 3000000000 does not fit in 32 bits, so both give
// 0; a mask of -1 gives 65535, while 65536 gives 0.
void WorkspaceCodecTest::conversions_data()
{
    QTest::addColumn<QByteArray>("json");     // the member's value as JSON text
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("expected");     // number, flag or mask
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("12.0") << QByteArray("12.0") << "number" << qint64(12) << "";
    QTest::newRow("12.5") << QByteArray("12.5") << "number" << qint64(0) << "";
    QTest::newRow("\"12\"") << QByteArray("\"12\"") << "number" << qint64(0) << "";
    QTest::newRow("3000000000") << QByteArray("3000000000") << "number" << qint64(0) << "";
    QTest::newRow("-2147483648") << QByteArray("-2147483648") << "number" << qint64(-2147483648LL) << "";
    QTest::newRow("2147483647") << QByteArray("2147483647") << "number" << qint64(2147483647) << "";
    QTest::newRow("number true") << QByteArray("true") << "number" << qint64(0) << "";
    // The empty value builds "{}", so "v" is missing, and the field still ends at 0 rather than
    // 77.
    QTest::newRow("number missing") << QByteArray() << "number" << qint64(0) << "";
    QTest::newRow("flag true") << QByteArray("true") << "flag" << qint64(1) << "";
    QTest::newRow("flag false") << QByteArray("false") << "flag" << qint64(0) << "";
    QTest::newRow("flag 1") << QByteArray("1") << "flag" << qint64(0) << "";
    QTest::newRow("flag \"true\"") << QByteArray("\"true\"") << "flag" << qint64(0) << "";
    QTest::newRow("flag null") << QByteArray("null") << "flag" << qint64(0) << "";
    QTest::newRow("mask -1") << QByteArray("-1") << "mask" << qint64(65535) << "";
    QTest::newRow("mask 65536") << QByteArray("65536") << "mask" << qint64(0) << "";
    QTest::newRow("mask 65535") << QByteArray("65535") << "mask" << qint64(65535) << "";
    QTest::newRow("mask 1.5") << QByteArray("1.5") << "mask" << qint64(0) << "";
    QTest::newRow("mask 3000000000") << QByteArray("3000000000") << "mask" << qint64(0) << "";
    QTest::newRow("text string") << QByteArray("\"IN 1\"") << "text" << qint64(0) << "IN 1";
    QTest::newRow("text number") << QByteArray("5") << "text" << qint64(0) << "";
    QTest::newRow("text null") << QByteArray("null") << "text" << qint64(0) << "";
}

void WorkspaceCodecTest::conversions()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, kind);
    QFETCH(qint64, expected);
    QFETCH(QString, expectedText);

    // An empty value makes the member missing rather than giving it an empty value.
    const QByteArray text = json.isEmpty() ? QByteArray("{}") : "{\"v\": " + json + "}";
    WorkspaceJsonReader reader(parse(text));
    if (kind == "number") {
        int32_t field = 77;
        reader.number("v", field);
        QCOMPARE(qint64(field), expected);
    } else if (kind == "flag") {
        uint8_t field = 1;
        reader.flag("v", field);
        QCOMPARE(qint64(field), expected);
    } else if (kind == "mask") {
        uint16_t field = 7;
        reader.mask("v", field);
        QCOMPARE(qint64(field), expected);
    } else {
        QString field = "old";
        reader.text("v", field);
        QCOMPARE(field, expectedText);
    }
}

// Values beyond what a control shows are kept as given: a volume of 120, a mode of 99, a channel
// of 250. A value of the wrong type becomes zero and is not converted: 1.5 for a number, 1 for a
// flag, "true" for a flag. Keys must match exactly, and a key of another spelling is neither read
// nor written back.
void WorkspaceCodecTest::documentValuesAreConvertedNotClamped()
{
    zeroModel("halcor");
    QVERIFY(readDoc("halcor", R"({"Mixer_main": 7, "AD_main": 1.5, "Gain1_Enable": 1, "Gain2_Enable": true,
        "ADAT_ChannelOUT_volume": -5, "IN1": {"IN_volume": 35, "INStateSend": -33554432, "MONIEnable": "true"},
        "OUT12": {"OUT_volume_L": 120, "ChannelOUT_mode": 99},
        "MixSaveA": {"MixParmeter_1.Mix_channel_L": 250, "MixParmeter_01.Mix_volume_L": 90}})"));
    const QJsonObject doc = parse(writeDoc("halcor"));
    QCOMPARE(doc.value("Mixer_main").toInt(), 7);
    QCOMPARE(doc.value("AD_main").toInt(), 0);
    // A default of true means a missing key would fail here, so the member must be written and
    // false.
    QCOMPARE(doc.value("Gain1_Enable").toBool(true), false);
    QCOMPARE(doc.value("Gain2_Enable").toBool(), true);
    QCOMPARE(doc.value("ADAT_ChannelOUT_volume").toInt(), -5);
    // Absent from the document, the text member is written as an empty string; the "x" default
    // catches a missing key.
    QCOMPARE(doc.value("ADAT_Parmeter_text").toString("x"), QString());
    const QJsonObject in1 = doc.value("IN1").toObject();
    QCOMPARE(in1.value("IN_volume").toInt(), 35);
    QCOMPARE(in1.value("INStateSend").toInt(), -33554432);
    QCOMPARE(in1.value("MONIEnable").toBool(true), false);
    QCOMPARE(doc.value("OUT12").toObject().value("OUT_volume_L").toInt(), 120);
    QCOMPARE(doc.value("OUT12").toObject().value("ChannelOUT_mode").toInt(), 99);
    const QJsonObject bankA = doc.value("MixSaveA").toObject();
    QCOMPARE(bankA.value("MixParmeter_1.Mix_channel_L").toInt(), 250);
    // The -1 default tells a written 0 apart from a missing member.
    QCOMPARE(bankA.value("MixParmeter_1.Mix_volume_L").toInt(-1), 0);   // "MixParmeter_01" is not its key
    QVERIFY(!bankA.contains("MixParmeter_01.Mix_volume_L"));
}

// Each row must be refused as a whole: the model stays as it was before the read.
void WorkspaceCodecTest::brokenTextChangesNothing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("text");
    // Cutting the fixture at 400 bytes leaves text that does not parse.
    QTest::newRow("Dalvo truncated") << "dalvo" << fixture("dalvo").left(400);
    QTest::newRow("Halcor empty") << "halcor" << QByteArray();
    QTest::newRow("Bravik not JSON") << "bravik" << QByteArray("Mixer_main = 2");
    QTest::newRow("Fennic bare value") << "fennic" << QByteArray("42");
    // Documents that parse but cannot be one of the model's workspaces: read
    // leniently they would load as all zeros (and be auto-saved over).
    QTest::newRow("Gorvan whole document in [ ]") << "gorvan" << "[" + fixture("gorvan") + "]";
    QTest::newRow("Halcor []") << "halcor" << QByteArray("[]");
    QTest::newRow("Bravik every group in an array") << "bravik" << groupsInArrays(fixture("bravik"));
    QTest::newRow("Fennic {}") << "fennic" << QByteArray("{}");
    QTest::newRow("Dalvo only the company and date")
        << "dalvo" << QByteArray(R"({"CompanyName": "Vexlora", "TIME": "2026年01月01日"})");
    QTest::newRow("Dalvo groups of other types")
        << "dalvo" << QByteArray(R"({"IN1": "x", "IN2": 5, "OUT12": [], "Mixer": null, "MixSaveA": true})");
    // Every other group of the fixture is valid, yet one null group refuses the whole document.
    QTest::newRow("Halcor one group null") << "halcor" << nullGroup(fixture("halcor"), "OUT12");
    // Larger than any workspace: refused before it is parsed, although valid.
    QTest::newRow("Dalvo valid but too large")
        << "dalvo" << fixture("dalvo") + QByteArray(WorkspaceJson::MaxDocumentBytes, ' ');
}

void WorkspaceCodecTest::brokenTextChangesNothing()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, text);

    // Loading the fixture first fills the model with non-zero values, so any partial read of the
    // broken text would change them and show in the comparison; messages are cleared afterwards so
    // only the refused read's are checked.
    zeroModel(model);
    QVERIFY(readDoc(model, fixture(model)));
    const QJsonObject before = withoutTime(parse(writeDoc(model)));
    gMessages.clear();

    // The read must return false, leave the written document as it was, log the error text and not
    // log the success text.
    QVERIFY(!readDoc(model, text));
    QCOMPARE(withoutTime(parse(writeDoc(model))), before);
    QVERIFY(gMessages.contains(QStringLiteral("配置错误")));
    QVERIFY(!gMessages.contains(QStringLiteral("第二步 解析完成")));
}

// Unlike "{}", each document holds at least one of the model's own members and so is accepted,
// while nearly every other member is missing.
void WorkspaceCodecTest::emptyDocumentResetsAllButEnables_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("Fennic only the input solo mode") << "fennic" << QByteArray(R"({"IN_solo_enable": false})");
    QTest::newRow("Halcor only one root value") << "halcor" << QByteArray(R"({"Mixer_main": 0})");
    QTest::newRow("Dalvo empty groups") << "dalvo" << QByteArray(R"({"IN1": {}, "OUT12": {}, "Mixer": {}})");
}

void WorkspaceCodecTest::emptyDocumentResetsAllButEnables()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, text);

    zeroModel(model);
    // The fixture loads first, so the output enables hold its values, which zeroed keeps; the
    // second read must then zero everything else.
    const QJsonObject full = withoutTime(parse(fixture(model)));
    QVERIFY(readDoc(model, fixture(model)));
    QVERIFY(readDoc(model, text));

    QJsonObject expected;
    for (auto it = full.begin(); it != full.end(); ++it)
        expected.insert(it.key(), zeroed(it.key(), it.value()));
    // zeroed empties the company name, but the writer writes the same name whatever was read, so
    // it is put back.
    expected.insert("CompanyName", "Vexlora");
    QCOMPARE(withoutTime(parse(writeDoc(model))), expected);
}

// The enables are set to 1 by hand. A missing HPEnable in OUT12 keeps its 1; a present false
// clears LINEOUTEnable; a present null in OUT34 clears HPEnable, so only a missing member keeps
// the earlier value.
void WorkspaceCodecTest::missingEnableKeepsEarlierValue()
{
    zeroModel("gorvan");
    gParmeterint_Gorvan->OUTParmeter_1.HPEnable = 1;
    gParmeterint_Gorvan->OUTParmeter_1.LINEOUTEnable = 1;
    gParmeterint_Gorvan->OUTParmeter_2.HPEnable = 1;
    QVERIFY(readDoc("gorvan", R"({"OUT12": {"LINEOUTEnable": false, "OUT_volume_L": 45},
                                  "OUT34": {"HPEnable": null}})"));
    QCOMPARE(int(gParmeterint_Gorvan->OUTParmeter_1.HPEnable), 1);
    QCOMPARE(int(gParmeterint_Gorvan->OUTParmeter_1.LINEOUTEnable), 0);
    QCOMPARE(gParmeterint_Gorvan->OUTParmeter_1.OUT_volume_L, 45);
    QCOMPARE(int(gParmeterint_Gorvan->OUTParmeter_2.HPEnable), 0);   // present, not true
}

// Each row gives the input and mixer solo enables and masks expected after the read. Dalvo: of the
// input mask -1, all sixteen bits, only 0xC000 is kept and the enable ends at 1 though the
// document says false, while the mixer mask 255 keeps no bit and its enable ends at 0. Bravik:
// both enables are true, yet all four values end at 0. Halcor: the values stay as given.
void WorkspaceCodecTest::soloIsNormalisedOnLoad_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("inEnable");
    QTest::addColumn<int>("inMask");
    QTest::addColumn<int>("mixEnable");
    QTest::addColumn<int>("mixMask");

    QTest::newRow("Dalvo foreign bits")
        << "dalvo" << QByteArray(R"({"IN_solo_enable": false, "INSOLO_Falg": -1,
                                     "Mixer": {"MIX_solo_enable": false, "MIXSOLO_Falg": 255}})")
        << 1 << 0xC000 << 0 << 0;
    QTest::newRow("Bravik mode without mask")
        << "bravik" << QByteArray(R"({"IN_solo_enable": true, "INSOLO_Falg": 0,
                                      "Mixer": {"MIX_solo_enable": true, "MIXSOLO_Falg": 61440}})")
        << 0 << 0 << 0 << 0;
    QTest::newRow("Halcor kept")
        << "halcor" << QByteArray(R"({"IN_solo_enable": true, "INSOLO_Falg": 129,
                                      "Mixer": {"MIX_solo_enable": true, "MIXSOLO_Falg": 65535}})")
        << 1 << 129 << 1 << 65535;
}

void WorkspaceCodecTest::soloIsNormalisedOnLoad()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, text);
    QFETCH(int, inEnable);
    QFETCH(int, inMask);
    QFETCH(int, mixEnable);
    QFETCH(int, mixMask);

    zeroModel(model);
    // The result is checked through the written document rather than the solo globals.
    QVERIFY(readDoc(model, text));
    const QJsonObject doc = parse(writeDoc(model));
    QCOMPARE(int(doc.value("IN_solo_enable").toBool()), inEnable);
    QCOMPARE(doc.value("INSOLO_Falg").toInt(), inMask);
    QCOMPARE(int(doc.value("Mixer").toObject().value("MIX_solo_enable").toBool()), mixEnable);
    QCOMPARE(doc.value("Mixer").toObject().value("MIXSOLO_Falg").toInt(), mixMask);
}

// Bravik and Gorvan share a document shape (the same row in fixtureRoundTrip's table), so a Bravik
// read that wrote into another model's global would show as a changed Gorvan or Fennic document.
void WorkspaceCodecTest::modelsStayApart()
{
    for (const char *m : {"bravik", "fennic", "gorvan"})
        zeroModel(m);
    QVERIFY(readDoc("gorvan", fixture("gorvan")));
    QVERIFY(readDoc("fennic", fixture("fennic")));
    const QJsonObject gorvanBefore = withoutTime(parse(writeDoc("gorvan")));
    const QJsonObject fennicBefore = withoutTime(parse(writeDoc("fennic")));

    QVERIFY(readDoc("bravik", fixture("bravik")));
    QCOMPARE(withoutTime(parse(writeDoc("gorvan"))), gorvanBefore);
    QCOMPARE(withoutTime(parse(writeDoc("fennic"))), fennicBefore);
    QCOMPARE(withoutTime(parse(writeDoc("bravik"))), withoutTime(parse(fixture("bravik"))));
}

// Saving over an existing file under a 64-byte file size limit must fail, keep the old bytes and
// leave no other file in the folder; once the limit is lifted, the same save succeeds.
void WorkspaceCodecTest::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("HALCOR_x.VXwork");
    const QByteArray old("{\"old\": true}\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    zeroModel("halcor");
    QVERIFY(readDoc("halcor", fixture("halcor")));

    // Any write beyond 64 bytes fails from here on (as a full disk would).
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of the signal's
    // default action ending the process.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 64;
    // Only the soft limit is lowered. The saved limit is restored straight after the save and
    // before any QVERIFY, since an early return would otherwise leave every later write of the run
    // limited.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    WorkspaceJson json;
    const bool saved_ok = json.saveDocument_Halcor(path);
    setrlimit(RLIMIT_FSIZE, &saved);

    QVERIFY(!saved_ok);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // A single file means no temporary file was left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);   // no temporary left behind

    // The same save succeeding without the limit shows that the failure came from the limit, and
    // that the file now holds the fixture's values.
    QVERIFY(json.saveDocument_Halcor(path));
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(withoutTime(parse(file.readAll())), withoutTime(parse(fixture("halcor"))));
}

// A save into a folder that does not exist fails and does not make the folder.
void WorkspaceCodecTest::saveIntoMissingDirectoryFails()
{
    QTemporaryDir dir;
    QVERIFY(!WorkspaceJson().saveDocument_Dalvo(dir.filePath("missing/DALVO_x.VXwork")));
    QVERIFY(!QFile::exists(dir.filePath("missing")));
}

QTEST_GUILESS_MAIN(WorkspaceCodecTest)
#include "tst_workspace_codec.moc"
