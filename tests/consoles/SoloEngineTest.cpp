// The solo engine on its own: a fake host that derives "sounding" the way the
// parameter models do and records what is shown and sent.
#include "consoles/SoloEngine.h"

#include <QtTest>

namespace {

// Stands in for the parameter models. The mute and solo flags live in plain vectors that the
// engine edits through references. The show calls record what the panel would display. Each send
// is logged as the 1-based channel followed by '+' or '-'. mode, mask and engine must be set
// before the first press, because sendChannel dereferences them.
struct FakeHost : SoloEngine::Host
{
    explicit FakeHost(int n) : mute(n, 0), solo(n, 0), soloLook(n, 0), muteLook(n, 0) {}

    uint8_t &muteFlag(int ch) override { return mute[ch]; }
    uint8_t &soloFlag(int ch) override { return solo[ch]; }
    void showSolo(int ch, bool on) override { soloLook[ch] = on; }
    void showMute(int ch, bool on) override { muteLook[ch] = on; }
    // Copies the stored mute flags into what is shown; only the value 1 counts as muted.
    void showStoredMutes() override
    {
        for (int i = 0; i < mute.size(); ++i)
            muteLook[i] = mute[i] == 1;
    }
    void sendChannel(int ch) override
    {
        // In solo mode (mode 1), a channel sounds only if its bit is in the solo mask, whatever
        // its mute flag says. Otherwise it sounds unless it is muted. For example, with ascending
        // bits and mask 0x2, channel 2 sends '2+' and every other channel sends '-'.
        const bool sounding = (*mode == 1) ? ((*mask & engine->bit(ch)) != 0) : mute[ch] != 1;
        sent.append(QString("%1%2").arg(ch + 1).arg(sounding ? '+' : '-'));
    }

    QVector<uint8_t> mute, solo, soloLook, muteLook;
    QStringList sent;
    uint8_t *mode = nullptr;
    uint16_t *mask = nullptr;
    SoloEngine *engine = nullptr;
};

// Runs "S1 M3 ..." (S = SOLO, M = MUTE, channel 1-based) on a 4-channel engine.
struct Rig
{
    // Members are built in declaration order, so mode, mask and host exist before the engine takes
    // references to them. The body fills in the host's pointers before any press happens.
    explicit Rig(SoloEngine::Channels channels = SoloEngine::Channels::Inputs)
        : host(4), engine(channels, SoloEngine::ascendingBits(4), mode, mask, host)
    {
        host.mode = &mode;
        host.mask = &mask;
        host.engine = &engine;
    }
    // Each space-separated step names a 1-based channel: "S2" calls soloPressed(1), and a step
    // with any other first letter counts as a mute press.
    void press(const QString &steps)
    {
        for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
            const int ch = step.mid(1).toInt() - 1;
            if (step[0] == 'S')
                engine.soloPressed(ch);
            else
                engine.mutePressed(ch);
        }
    }
    // Renders the flags as a string such as "0100", one character per channel, with any nonzero
    // value written as 1.
    QString flags(const QVector<uint8_t> &v) const
    {
        QString s;
        for (uint8_t b : v)
            s += b ? '1' : '0';
        return s;
    }

    uint8_t mode = 0;
    uint16_t mask = 0;
    FakeHost host;
    SoloEngine engine;
};

// Collects the log lines written while it lives.
struct LogLines
{
    // The handler is a captureless lambda so that it converts to a QtMessageHandler, which is why
    // it writes to the static list rather than to this object. The list is cleared here and the
    // previous handler is restored on destruction, so only lines logged while this object lives
    // are kept.
    LogLines()
    {
        lines().clear();
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) {
            lines().append(msg);
        });
    }
    ~LogLines() { qInstallMessageHandler(previous); }
    static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }
    QtMessageHandler previous;
};

// The lines of an input engine writing its solo flags, e.g. "0010".
QStringList flagLines(const QString &mask, const QString &flags)
{
    // The first line carries the solo mask in hex, and one SOLOEnable line per channel follows
    // with its flag. With ascending bits, channel 3 alone gives mask 4, and channels 1 and 2
    // together give 3.
    QStringList v{"channel =   0x" + mask};
    for (int i = 0; i < flags.size(); ++i)
        v << QString(" parmeterint->INParmeter_%1.SOLOEnable = %2").arg(i + 1).arg(flags[i]);
    return v;
}

} // namespace

class SoloEngineTest : public QObject
{
    Q_OBJECT
private slots:
    void transitions_data();
    void transitions();
    void descendingLayout();
    void linkedMute_data();
    void linkedMute();
    void invalidChannelIgnored();
    void logLines_data();
    void logLines();
};

void SoloEngineTest::transitions_data()
{
    QTest::addColumn<QString>("mutes");   // stored mute flags before
    QTest::addColumn<QString>("before");  // presses that set the scene
    QTest::addColumn<QString>("step");    // the press under test
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("mutesAfter");
    QTest::addColumn<QString>("soloFlags");
    QTest::addColumn<QString>("muteLook");
    QTest::addColumn<QStringList>("sent");

    // off -> on: every channel sent, only channel 2 sounds; its mute flag is ignored.
    QTest::newRow("off, SOLO 2") << "0100" << "" << "S2" << 1 << 0x2 << "0100" << "0100" << "1011"
                                 << QStringList{"1-", "2+", "3-", "4-"};
    QTest::newRow("off, MUTE 3") << "0000" << "" << "M3" << 0 << 0 << "0010" << "0000" << "0010"
                                 << QStringList{"3-"};
    QTest::newRow("off, MUTE 3 again") << "0010" << "" << "M3" << 0 << 0 << "0000" << "0000" << "0000"
                                       << QStringList{"3+"};
    // Channel 1 is soloed while its mute flag is set. It joins the set (mask 0x3), only channel 1
    // is sent, as '+', and its stored mute stays 1.
    QTest::newRow("on, SOLO another") << "1000" << "S2" << "S1" << 1 << 0x3 << "1000" << "1100" << "0011"
                                      << QStringList{"1+"};
    // Un-soloing one of two channels keeps solo on with mask 0x1 and sends only the channel that
    // went silent.
    QTest::newRow("on, SOLO one of two off") << "0000" << "S2 S1" << "S2" << 1 << 0x1 << "0000" << "1000"
                                             << "0111" << QStringList{"2-"};
    // Leaving the first way restores every stored mute.
    QTest::newRow("on, SOLO last") << "0110" << "S1" << "S1" << 0 << 0 << "0110" << "0000" << "0110"
                                   << QStringList{"1+", "2-", "3-", "4+"};
    // A mute press on a soloed channel drops it from the set and stores its mute, while solo stays
    // on for channel 1.
    QTest::newRow("on, MUTE in set") << "0000" << "S1 S4" << "M4" << 1 << 0x1 << "0001" << "1000" << "0111"
                                     << QStringList{"4-"};
    // Leaving the second way: the channel stays muted.
    QTest::newRow("on, MUTE last") << "0000" << "S3" << "M3" << 0 << 0 << "0010" << "0000" << "0010"
                                   << QStringList{"1+", "2+", "3-", "4+"};
    // A silent channel joins the set; its own mute flag stays for later.
    QTest::newRow("on, MUTE outside") << "0100" << "S1" << "M2" << 1 << 0x3 << "0100" << "1100" << "0011"
                                      << QStringList{"2+"};
}

void SoloEngineTest::transitions()
{
    QFETCH(QString, mutes);
    QFETCH(QString, before);
    QFETCH(QString, step);
    Rig rig;
    // The stored mutes are set directly and shown, then the scene's presses run. sent is cleared
    // after them, so the row compares only what the step under test sends.
    for (int i = 0; i < 4; ++i)
        rig.host.mute[i] = mutes[i] == '1';
    rig.host.showStoredMutes();
    rig.press(before);
    rig.host.sent.clear();
    rig.press(step);

    QTEST(int(rig.mode), "mode");
    QTEST(int(rig.mask), "mask");
    QTEST(rig.flags(rig.host.mute), "mutesAfter");
    QTEST(rig.flags(rig.host.solo), "soloFlags");
    // Both the stored solo flags and the shown solo state must match the same column.
    QTEST(rig.flags(rig.host.soloLook), "soloFlags");
    QTEST(rig.flags(rig.host.muteLook), "muteLook");
    QTEST(rig.host.sent, "sent");
}

// Descending bits give the first channel the top bit: soloing channel index 1 of two sets 0x4000,
// and 0x8000 maps back to channel 0.
void SoloEngineTest::descendingLayout()
{
    uint8_t mode = 0;
    uint16_t mask = 0;
    FakeHost host(2);
    SoloEngine engine(SoloEngine::Channels::Inputs, SoloEngine::descendingBits(2), mode, mask, host);
    host.mode = &mode;
    host.mask = &mask;
    host.engine = &engine;
    engine.soloPressed(1);
    QCOMPARE(mask, uint16_t(0x4000));
    QCOMPARE(engine.channelOfBit(0x8000), 0);
    QCOMPARE(host.sent, (QStringList{"1-", "2+"}));
}

void SoloEngineTest::linkedMute_data()
{
    QTest::addColumn<QString>("mutes");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("mutesAfter");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("sent");
    // Outside solo both sides follow the left flag: never half muted.
    QTest::newRow("right alone muted") << "01" << "" << "11" << 0 << QStringList{"1-", "2-"};
    QTest::newRow("left alone muted") << "10" << "" << "00" << 0 << QStringList{"1+", "2+"};
    // In solo with both sides soloed: both leave, solo ends, both muted.
    QTest::newRow("both soloed") << "00" << "S1 S2" << "11" << 0
                                 << QStringList{"1-", "1-", "2-", "3+", "4+"};
    // Only the left soloed (as a loaded workspace may have it): the left ends
    // solo muted and the right side follows it.
    QTest::newRow("left soloed, right unmuted") << "00" << "S1" << "11" << 0
                                                << QStringList{"1-", "2+", "3+", "4+", "2-"};
    // Neither soloed while another channel is: both join the set.
    QTest::newRow("neither soloed") << "11" << "S3" << "11" << 0x7 << QStringList{"1+", "2+"};
}

void SoloEngineTest::linkedMute()
{
    QFETCH(QString, mutes);
    QFETCH(QString, before);
    Rig rig;
    rig.host.mute[0] = mutes[0] == '1';
    rig.host.mute[1] = mutes[1] == '1';
    rig.press(before);
    rig.host.sent.clear();
    // Channels 1 and 2 are pressed as a pair. Only their two mute flags are compared, while the
    // mask and the sends cover all four channels.
    rig.engine.linkedMutePressed(0, 1);
    QTEST(rig.flags(rig.host.mute).left(2), "mutesAfter");
    QTEST(int(rig.mask), "mask");
    QTEST(rig.host.sent, "sent");
}

// Index 4 lies past the last of the four channels and -1 lies before the first. Neither press may
// change the mask or send anything.
void SoloEngineTest::invalidChannelIgnored()
{
    Rig rig;
    rig.engine.soloPressed(4);
    rig.engine.mutePressed(-1);
    QCOMPARE(int(rig.mask), 0);
    QVERIFY(rig.host.sent.isEmpty());
}

void SoloEngineTest::logLines_data()
{
    // Each row lists, in order, the exact log text its step writes. Input engines also log the
    // solo mask and every channel's flag; mix-source engines do not.
    QTest::addColumn<bool>("mix");         // mix-source engine, else inputs
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("lines");  // what the step logs, in order
    using L = QStringList;
    QTest::newRow("input enters") << false << "" << "S3"
                                  << flagLines("4", "0010") + L{"进入solo Input3::这里发送多条指令", "进入solo模式"};
    QTest::newRow("input 1 leaves the set") << false << "S1 S2" << "S1"
                                            << flagLines("2", "0100") + L{"保持solo状态 关闭solo通道1 ", "单一切换solo"};
    QTest::newRow("input 2 joins the set")
        << false << "S1" << "S2"
        << flagLines("3", "1100") + L{"打开solo通道2", "保持solo Input2::发送单条参数", "单一切换solo"};
    QTest::newRow("input leaves by SOLO") << false << "S2" << "S2"
                                          << flagLines("0", "0000") + L{"IN 退出solo方式一 :这里发送多条指令", "退出solo模式"};
    QTest::newRow("input leaves by MUTE") << false << "S1" << "M1"
                                          << L{" 静音按键 按下", "总体是否处于solo的模式"} + flagLines("0", "0000")
                                                 + L{"IN 退出solo方式二 :这里发送多条指令"};
    QTest::newRow("mix enters") << true << "" << "S1" << L{"首次进入solo模式   发送8条 到监控区", "进入solo模式"};
    QTest::newRow("mix source 1 leaves the set")
        << true << "S1 S3" << "S1" << L{"关闭solo通道1", "保持solo MIX1::发送单条参数  到监控区", "单一切换solo"};
    QTest::newRow("mix source 4 joins the set")
        << true << "S1" << "S4" << L{"打开solo通道4", "保持solo MIX2::发送单条参数到监控区", "单一切换solo"};
    QTest::newRow("mix leaves by SOLO") << true << "S4" << "S4" << L{"退出solo方式一 : 发送8条    到监控区", "退出solo模式"};
    QTest::newRow("mix leaves by MUTE") << true << "S4" << "M4" << L{"退出solo方式二 : 发送8条   到监控区  "};
}

void SoloEngineTest::logLines()
{
    QFETCH(bool, mix);
    QFETCH(QString, before);
    QFETCH(QString, step);
    Rig rig(mix ? SoloEngine::Channels::MixSources : SoloEngine::Channels::Inputs);
    rig.press(before);
    // Installed after the scene's presses, so only the step's lines are collected. Its destructor
    // restores the previous handler at the end of the test.
    LogLines log;
    rig.press(step);
    QTEST(LogLines::lines(), "lines");
}

QTEST_APPLESS_MAIN(SoloEngineTest)
#include "SoloEngineTest.moc"
