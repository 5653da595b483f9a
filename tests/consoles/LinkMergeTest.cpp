// Link switching on plain values.
#include "consoles/LinkMerge.h"

#include <QtTest>

// Holds one channel pair's mixer values. sides() hands all nine members to LinkMerge, and the
// tests read those members back afterwards, so their checks hold only if the switch writes into
// them. By default the pair is unlinked and unmuted, with pans at 50 and faders at 90.
struct MixValues
{
    uint8_t link = 0, muteL = 0, muteR = 0, antiL = 0, antiR = 0;
    int32_t panL = 50, panR = 50, volL = 90, volR = 90;
    LinkMerge::MixerSides sides() { return {link, muteL, muteR, antiL, antiR, panL, panR, volL, volR}; }
};

// Registered so that QTest can carry SoloJoin in a data column and compare it with QTEST.
Q_DECLARE_METATYPE(LinkMerge::SoloJoin)

class LinkMergeTest : public QObject
{
    Q_OBJECT
private slots:
    void mixer_data();
    void mixer();
    void mixerTwiceReturnsUnlinkedMerged();
    void output_data();
    void output();
};

void LinkMergeTest::mixer_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QVector<int>>("in");   // muteL muteR antiL antiR volL volR
    QTest::addColumn<bool>("soloOn");
    QTest::addColumn<bool>("soloL");
    QTest::addColumn<bool>("soloR");
    QTest::addColumn<QVector<int>>("out");  // link muteL muteR antiL antiR panL panR volL volR
    QTest::addColumn<LinkMerge::SoloJoin>("join");

    using J = LinkMerge::SoloJoin;
    // Linking gives both sides the lower fader: 80 and 95 become 80/80. Both pans go to 100 from
    // the 30/70 that mixer() sets.
    QTest::newRow("link: lower fader wins") << 0 << QVector<int>{0, 0, 0, 0, 80, 95} << false << false << false
                                            << QVector<int>{1, 0, 0, 0, 0, 100, 100, 80, 80} << J::None;
    // With 102 against 0 the right side is lower, so both faders become 0.
    QTest::newRow("link: right lower") << 0 << QVector<int>{0, 0, 0, 0, 102, 0} << false << false << false
                                       << QVector<int>{1, 0, 0, 0, 0, 100, 100, 0, 0} << J::None;
    // Flags merge when set on either side: left mute 1 together with antiR 1 leaves all four flags
    // set.
    QTest::newRow("link: left mute merges") << 0 << QVector<int>{1, 0, 0, 1, 90, 90} << false << false << false
                                            << QVector<int>{1, 1, 1, 1, 1, 100, 100, 90, 90} << J::None;
    // In solo the mute flags merge too; the right side has to join the set.
    QTest::newRow("link in solo, left soloed") << 0 << QVector<int>{0, 1, 0, 0, 90, 90} << true << true << false
                                               << QVector<int>{1, 1, 1, 0, 0, 100, 100, 90, 90} << J::Right;
    QTest::newRow("link in solo, right soloed") << 0 << QVector<int>{0, 0, 0, 0, 90, 90} << true << false << true
                                                << QVector<int>{1, 0, 0, 0, 0, 100, 100, 90, 90} << J::Left;
    QTest::newRow("link in solo, both soloed") << 0 << QVector<int>{0, 0, 0, 0, 90, 90} << true << true << true
                                               << QVector<int>{1, 0, 0, 0, 0, 100, 100, 90, 90} << J::None;
    // Unlinking returns both pans to 50 and keeps the mute flags, the anti flags and the faders as
    // they were.
    QTest::newRow("unlink: pans centred, flags kept") << 1 << QVector<int>{1, 1, 1, 1, 70, 70} << false << false << false
                                                      << QVector<int>{0, 1, 1, 1, 1, 50, 50, 70, 70} << J::None;
}

void LinkMergeTest::mixer()
{
    QFETCH(int, link);
    QFETCH(QVector<int>, in);
    QFETCH(bool, soloOn);
    QFETCH(bool, soloL);
    QFETCH(bool, soloR);
    MixValues v;
    v.link = uint8_t(link);
    v.muteL = uint8_t(in[0]);
    v.muteR = uint8_t(in[1]);
    v.antiL = uint8_t(in[2]);
    v.antiR = uint8_t(in[3]);
    v.volL = in[4];
    v.volR = in[5];
    // The pans start off centre, so each row shows whether the switch moved them to 100 (link) or
    // to 50 (unlink).
    v.panL = 30;
    v.panR = 70;
    const auto r = LinkMerge::switchMixer(v.sides(), soloOn, soloL, soloR);
    const QVector<int> out{v.link, v.muteL, v.muteR, v.antiL, v.antiR, v.panL, v.panR, v.volL, v.volR};
    QTEST(out, "out");
    // linked must agree with the link value that the switch left in v.
    QCOMPARE(r.linked, v.link == 1);
    QTEST(r.join, "join");
}

// Links with faders at 60/90 and antiR set, then switches again. The second call must unlink and
// centre the pans while keeping the merged values: 60 on both faders, and antiL copied from antiR.
void LinkMergeTest::mixerTwiceReturnsUnlinkedMerged()
{
    MixValues v;
    v.volL = 60;
    v.volR = 90;
    v.antiR = 1;
    LinkMerge::switchMixer(v.sides(), false, false, false);
    const auto r = LinkMerge::switchMixer(v.sides(), false, false, false);
    QVERIFY(!r.linked);
    QCOMPARE(v.panL, 50);
    QCOMPARE(v.panR, 50);
    QCOMPARE(v.volL, 60);
    QCOMPARE(v.volR, 60);
    QCOMPARE(int(v.antiL), 1);
}

void LinkMergeTest::output_data()
{
    QTest::addColumn<QVector<int>>("in");   // link muteL muteR volL volR
    QTest::addColumn<QVector<int>>("out");
    // Outputs also take the lower fader, so 90/60 and 80/60 both link at 60/60. With the right
    // side muted, both sides end muted and 10/20 becomes 10/10.
    QTest::newRow("link 90/60") << QVector<int>{0, 0, 0, 90, 60} << QVector<int>{1, 0, 0, 60, 60};
    QTest::newRow("link 80/60") << QVector<int>{0, 0, 0, 80, 60} << QVector<int>{1, 0, 0, 60, 60};
    QTest::newRow("link right muted") << QVector<int>{0, 0, 1, 10, 20} << QVector<int>{1, 1, 1, 10, 10};
    QTest::newRow("unlink keeps values") << QVector<int>{1, 1, 1, 40, 40} << QVector<int>{0, 1, 1, 40, 40};
}

void LinkMergeTest::output()
{
    QFETCH(QVector<int>, in);
    uint8_t link = uint8_t(in[0]), muteL = uint8_t(in[1]), muteR = uint8_t(in[2]);
    int32_t volL = in[3], volR = in[4];
    // The braced values are built from these locals, and the row compares the locals afterwards,
    // so the check relies on the switch writing back through them.
    const bool linked = LinkMerge::switchOutput({link, muteL, muteR, volL, volR});
    QTEST((QVector<int>{link, muteL, muteR, volL, volR}), "out");
    QCOMPARE(linked, link == 1);
}

QTEST_APPLESS_MAIN(LinkMergeTest)
#include "LinkMergeTest.moc"
