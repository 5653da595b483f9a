// The model descriptor table and the newer command set's report decoder.

#include "device/DeviceModel.h"
#include "device/ReportEvent.h"

#include <QtTest>

Q_DECLARE_METATYPE(DeviceModel)
Q_DECLARE_METATYPE(ReportKind)
Q_DECLARE_METATYPE(SystemReport)

class DeviceModelTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a model with a 16-bit report code and whether that model's descriptor treats
    // the code as the first answer to its connect request. Accepted codes sit next to close
    // neighbours that must fail. For example, Dalvo takes 0x100B and 0x100C but not 0x100A, and
    // Gorvan takes 0x1101 but not 0x1102. Code 0 is rejected for both models tested with it.
    void firstAnswer_data()
    {
        QTest::addColumn<DeviceModel>("model");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("answers");
        // The name travels with each row so that QTest reports a failing case by it, not by its
        // position.
        struct Row { const char *name; DeviceModel model; int code; bool answers; };
        const Row rows[] = {
            {"Dalvo 0x1003", DeviceModel::Dalvo, 0x1003, true},
            {"Dalvo 0x1004", DeviceModel::Dalvo, 0x1004, true},
            {"Dalvo 0x1006", DeviceModel::Dalvo, 0x1006, true},
            {"Dalvo 0x100B", DeviceModel::Dalvo, 0x100B, true},
            {"Dalvo 0x100C", DeviceModel::Dalvo, 0x100C, true},
            {"Dalvo 0x100A", DeviceModel::Dalvo, 0x100A, false},
            {"Dalvo 0x1101", DeviceModel::Dalvo, 0x1101, false},
            {"Dalvo 0", DeviceModel::Dalvo, 0, false},
            {"Fennic 0x1101", DeviceModel::Fennic, 0x1101, true},
            {"Fennic 0x1105", DeviceModel::Fennic, 0x1105, true},
            {"Fennic 0x1202", DeviceModel::Fennic, 0x1202, true},
            {"Fennic 0x1301", DeviceModel::Fennic, 0x1301, false},
            {"Fennic 0x2104", DeviceModel::Fennic, 0x2104, false},
            {"Bravik 0x12FF", DeviceModel::Bravik, 0x12FF, true},
            {"Bravik 0x1001", DeviceModel::Bravik, 0x1001, false},
            {"Gorvan 0x1101", DeviceModel::Gorvan, 0x1101, true},
            {"Gorvan 0x1102", DeviceModel::Gorvan, 0x1102, false},
            {"Gorvan 0x1202", DeviceModel::Gorvan, 0x1202, false},
            {"Gorvan 0", DeviceModel::Gorvan, 0, false},
            {"Halcor 0x1101", DeviceModel::Halcor, 0x1101, true},
            {"Halcor 0x1201", DeviceModel::Halcor, 0x1201, true},
            {"Halcor 0x1006", DeviceModel::Halcor, 0x1006, false},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.model << r.code << r.answers;
    }
    void firstAnswer()
    {
        QFETCH(DeviceModel, model);
        QFETCH(int, code);
        QFETCH(bool, answers);
        // The descriptor is fetched through deviceModelInfo for each row, so this checks the table
        // entry the program itself would use.
        QCOMPARE(deviceModelInfo(model).isFirstAnswer(code), answers);
    }

    // "Dalvo" and "DALVO" both resolve to Dalvo, while "dalvo" and "HALCOR" resolve to nothing.
    // The lookup is therefore not a case-insensitive match, and each accepted spelling has to be
    // listed. The empty name matches no model.
    void lookups_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("model");   // -1: none
        QTest::newRow("Dalvo") << "Dalvo" << int(DeviceModel::Dalvo);
        QTest::newRow("DALVO") << "DALVO" << int(DeviceModel::Dalvo);
        QTest::newRow("Bravik") << "Bravik" << int(DeviceModel::Bravik);
        QTest::newRow("Fennic") << "Fennic" << int(DeviceModel::Fennic);
        QTest::newRow("Gorvan") << "Gorvan" << int(DeviceModel::Gorvan);
        QTest::newRow("Halcor") << "Halcor" << int(DeviceModel::Halcor);
        QTest::newRow("dalvo") << "dalvo" << -1;
        QTest::newRow("HALCOR") << "HALCOR" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void lookups()
    {
        QFETCH(QString, name);
        QFETCH(int, model);
        const auto found = deviceModelFromName(name);
        // The optional result is folded to an int, with -1 for not found, so a single column
        // covers both outcomes.
        QCOMPARE(found ? int(*found) : -1, model);
    }

    // Every row is its own model's and the keys the program stores by are
    // distinct: a copied row would send two models to one directory, one
    // settings key or one product id.
    void rowsAreDistinct()
    {
        int count = 0;
        // The table reports its length through the out-parameter. The count is pinned at five, so
        // a new row fails here until every check below also holds for it.
        const DeviceModelInfo *rows = deviceModelTable(&count);
        QCOMPARE(count, 5);
        QSet<QString> names, directories, prefixes, keys;
        QSet<int> productIds;
        for (int i = 0; i < count; ++i) {
            const DeviceModelInfo &r = rows[i];
            // This compares addresses, not values: deviceModelInfo must return a reference into
            // this same table, not an equal row from somewhere else.
            QCOMPARE(&deviceModelInfo(r.model), &r);
            // Every row must round-trip through both the product-id lookup and the display-name
            // lookup back to its own model.
            QCOMPARE(deviceModelFromProductId(r.productId), std::optional<DeviceModel>(r.model));
            QCOMPARE(deviceModelFromName(r.displayName()), std::optional<DeviceModel>(r.model));
            names << r.displayName();
            directories << QString::fromLatin1(r.workspaceDirectory);
            prefixes << QString::fromLatin1(r.workspacePrefix);
            keys << QString::fromLatin1(r.lastOpenedKey);
            productIds << r.productId;
            QVERIFY(r.isFirstAnswer(r.connectCode));   // the connect request is answered with its own code
        }
        // The sets drop duplicates, so any size below count means two rows share a name,
        // directory, prefix, key or product id.
        QCOMPARE(names.size(), count);
        QCOMPARE(directories.size(), count);
        QCOMPARE(prefixes.size(), count);
        QCOMPARE(keys.size(), count);
        QCOMPARE(productIds.size(), count);
        // Product id 0 must belong to no model.
        QVERIFY(!deviceModelFromProductId(0x0000));
    }

    // The rows fix the code layout. Bits 12–15 pick the group, bits 8–11 the channel, and bits 0–7
    // reach param unchanged. The kind depends on group and parameter together, so 0x2204 is an
    // input meter but 0x2105 is Unknown. Some channels are renumbered: 0x3602 is monitor gain on
    // channel 2, and 0x5A02/0x5B02 become S/PDIF meter channels 1 and 2. 0x5C01 keeps channel 0xC.
    // System codes also map (channel, param) to a SystemReport, so 0x1202 is the software version.
    void newSetDecoder_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("param");
        QTest::addColumn<SystemReport>("system");
        struct Row { const char *name; int code; ReportKind kind; int channel; int param; SystemReport system; };
        using K = ReportKind;
        using S = SystemReport;
        const Row rows[] = {
            {"connect answer", 0x1101, K::System, 1, 0x01, S::ConnectAnswer},
            {"auto standby", 0x1102, K::System, 1, 0x02, S::AutoStandby},
            {"mobile app", 0x1103, K::System, 1, 0x03, S::MobileAppMode},
            {"brightness", 0x1104, K::System, 1, 0x04, S::Brightness},
            {"store", 0x1105, K::System, 1, 0x05, S::Other},
            {"mobile attached", 0x1106, K::System, 1, 0x06, S::MobileConnected},
            {"hardware version", 0x1201, K::System, 2, 0x01, S::HardwareVersion},
            {"software version", 0x1202, K::System, 2, 0x02, S::SoftwareVersion},
            {"other system", 0x1301, K::System, 3, 0x01, S::Other},
            {"input 1 MONI", 0x2101, K::InputSwitch, 1, 1, S::Other},
            {"input 3 P48V", 0x2302, K::InputSwitch, 3, 2, S::Other},
            {"input 4 INST", 0x2403, K::InputSwitch, 4, 3, S::Other},
            {"input 2 meter", 0x2204, K::InputMeter, 2, 4, S::Other},
            {"input level echo", 0x2105, K::Unknown, 1, 5, S::Other},
            {"input 0 switch", 0x2001, K::InputSwitch, 0, 1, S::Other},
            {"output 1 meter", 0x3102, K::OutputMeter, 1, 2, S::Other},
            {"output 4 meter", 0x3402, K::OutputMeter, 4, 2, S::Other},
            {"output level echo", 0x3103, K::OutputSetting, 1, 3, S::Other},
            {"monitor 1 gain", 0x3502, K::MonitorGain, 1, 2, S::Other},
            {"monitor 2 gain", 0x3602, K::MonitorGain, 2, 2, S::Other},
            {"monitor 1 knob", 0x3503, K::MonitorMix, 1, 3, S::Other},
            {"monitor 2 knob", 0x3603, K::MonitorMix, 2, 3, S::Other},
            {"pair 1 source", 0x3501, K::OutputSetting, 5, 1, S::Other},
            {"enable", 0x3701, K::OutputSetting, 7, 1, S::Other},
            {"mixer meter 1", 0x4101, K::MixerMeter, 1, 1, S::Other},
            {"mixer meter 8", 0x4801, K::MixerMeter, 8, 1, S::Other},
            {"mixer other", 0x4102, K::Unknown, 1, 2, S::Other},
            {"loopback meter 1", 0x5102, K::LoopbackMeter, 1, 2, S::Other},
            {"loopback meter 6", 0x5602, K::LoopbackMeter, 6, 2, S::Other},
            {"S/PDIF meter left", 0x5A02, K::SpdifMeter, 1, 2, S::Other},
            {"S/PDIF meter right", 0x5B02, K::SpdifMeter, 2, 2, S::Other},
            {"S/PDIF source", 0x5C01, K::Unknown, 0xC, 1, S::Other},
            {"loopback source", 0x5701, K::Unknown, 7, 1, S::Other},
            {"mix word", 0x6101, K::Unknown, 1, 1, S::Other},
            {"zero", 0x0000, K::Unknown, 0, 0, S::Other},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.code << r.kind << r.channel << r.param << r.system;
    }
    void newSetDecoder()
    {
        QFETCH(int, code);
        QFETCH(ReportKind, kind);
        QFETCH(int, channel);
        QFETCH(int, param);
        QFETCH(SystemReport, system);
        // Bits above the 16-bit code are not part of it.
        const ReportEvent e = decodeReport(CommandSet::Newer, 0x7FFF0000 | code, -12345);
        // Enum fields are compared as ints so that a failure prints plain numbers.
        QCOMPARE(int(e.kind), int(kind));
        QCOMPARE(e.code, uint16_t(code));
        QCOMPARE(e.channel, channel);
        QCOMPARE(e.param, param);
        QCOMPARE(int(e.system), int(system));
        // The negative value must come through untouched, sign included, whatever kind the code
        // decodes to.
        QCOMPARE(e.value, -12345);
    }
};

QTEST_GUILESS_MAIN(DeviceModelTest)
#include "DeviceModelTest.moc"
