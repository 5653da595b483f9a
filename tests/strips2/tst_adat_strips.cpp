// Digital and Digital_L on their real forms: fader and typed value, source
// blocks in both languages, per-channel meters and lamps.

#include "StripTestSupport.h"

#include "strips/Digital.h"
#include "strips/Digital_L.h"
#include "strips/StripIdentifiers.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <memory>

// Each test builds a fresh strip, so rows share nothing but the message recorder, which start()
// installs once and cleanup() empties after every test.
class TstAdatStrips : public QObject
{
    Q_OBJECT

private:
    // Returns the strip through its AdatStrip base so every row runs the same calls; narrow picks
    // the four-channel Digital_L, otherwise the eight-channel Digital.
    static std::unique_ptr<AdatStrip> make(bool narrow)
    {
        if (narrow)
            return std::make_unique<Digital_L>();
        return std::make_unique<Digital>();
    }
    // Looks the bar up by object name and returns nullptr when the strip has no such channel,
    // which newStrip relies on to prove there is no extra channel.
    static QProgressBar *bar(QWidget *strip, const QString &name)
    {
        return StripTestSupport::find<QProgressBar>(strip, name);
    }
    // Adds the narrow column with one row per class, for the data functions that need no other
    // column.
    static void addClasses()
    {
        QTest::addColumn<bool>("narrow");
        QTest::newRow("Digital") << false;
        QTest::newRow("Digital_L") << true;
    }

private slots:
    void initTestCase()
    {
        StripTestSupport::start();
    }

    // Fails the test when the strip produced any connectSlotsByName "No matching signal" warning,
    // printing them one per line; finish() also empties the recorder so the next test starts
    // clean.
    void cleanup()
    {
        const QString warnings = StripTestSupport::finish();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
    }

    void newStrip_data() { addClasses(); }
    void newStrip()
    {
        QFETCH(bool, narrow);
        auto strip = make(narrow);
        // Digital_L has 4 channels and Digital 8; the meter loop below runs over exactly that
        // many.
        QCOMPARE(strip->channelCount(), narrow ? 4 : 8);
        // The edit starts at "-60" while the slider reads 0, so at construction the text is not
        // computed from the fader position.
        QCOMPARE(StripTestSupport::find<QLineEdit>(strip.get(), QStringLiteral("lablevolume_ADAT"))->text(),
                 QStringLiteral("-60"));
        QCOMPARE(StripTestSupport::find<QToolButton>(strip.get(), QStringLiteral("toolButton"))->text(),
                 QStringLiteral("Mixer"));
        QCOMPARE(StripTestSupport::find<QSlider>(strip.get(), QStringLiteral("verticalSliderADAT"))->value(), 0);
        QCOMPARE(StripTestSupport::find<QLineEdit>(strip.get(), QStringLiteral("lineEdit"))->text(),
                 narrow ? QStringLiteral("ADAT") : QStringLiteral("ADAT1+2"));
        for (int n = 1; n <= strip->channelCount(); ++n) {
            // A bar value of 90 is a full dark cover, that is an empty meter; overload lamps start
            // dark at 0.
            QCOMPARE(bar(strip.get(), QStringLiteral("progressBar_ADAT%1").arg(n))->value(), 90);
            QCOMPARE(bar(strip.get(), QStringLiteral("overload_ADAT%1").arg(n))->value(), 0);
        }
        // The bar one past the channel count must not exist, e.g. progressBar_ADAT5 on Digital_L.
        QVERIFY(!bar(strip.get(), QStringLiteral("progressBar_ADAT%1").arg(strip->channelCount() + 1)));
    }

    void typedValueCommits_data()
    {
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        for (bool narrow : {false, true}) {
            const char *cls = narrow ? "Digital_L" : "Digital";
            // Typed dB maps to position 90 + dB: "-6" gives 84, "0" gives 90 shown as "-0", "-∞"
            // gives 0; "-" and "" are not values, so the fader stays at 70 and the edit shows its
            // text again, -20.
            QTest::addRow("%s -6", cls) << narrow << "-6" << 84 << "-6";
            QTest::addRow("%s 0", cls) << narrow << "0" << 90 << "-0";
            QTest::addRow("%s -∞", cls) << narrow << QStringLiteral("-∞") << 0 << QStringLiteral("-∞");
            QTest::addRow("%s - keeps", cls) << narrow << "-" << 70 << "-20";
            QTest::addRow("%s empty keeps", cls) << narrow << "" << 70 << "-20";
        }
    }
    void typedValueCommits()
    {
        QFETCH(bool, narrow);
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(QString, shown);
        auto strip = make(narrow);
        // Set before the spy exists, so only the typed commit is counted.
        strip->setVolume(70);
        auto *edit = StripTestSupport::find<QLineEdit>(strip.get(), QStringLiteral("lablevolume_ADAT"));
        // typeAndReturn only types into an edit that has the focus, so the test stops here if the
        // focus cannot be given.
        QVERIFY(StripTestSupport::focus(edit));
        QSignalSpy spy(strip.get(), &AdatStrip::VolumeChanged);
        StripTestSupport::typeAndReturn(edit, typed);
        QCOMPARE(StripTestSupport::find<QSlider>(strip.get(), QStringLiteral("verticalSliderADAT"))->value(), position);
        QCOMPARE(edit->text(), shown);
        // VolumeChanged fires only when the commit moves the fader; the keep rows leave it at 70
        // and emit nothing.
        QCOMPARE(spy.count(), position == 70 ? 0 : 1);
        if (position != 70)
            QCOMPARE(spy.at(0).at(0).toInt(), position);
    }

    void setAndSyncVolumeEcho_data() { addClasses(); }
    void setAndSyncVolumeEcho()
    {
        QFETCH(bool, narrow);
        auto strip = make(narrow);
        auto *edit = StripTestSupport::find<QLineEdit>(strip.get(), QStringLiteral("lablevolume_ADAT"));
        QSignalSpy spy(strip.get(), &AdatStrip::VolumeChanged);
        // The fader already sits at 0, so setVolume(0) moves nothing and emits nothing, yet the
        // edit shows -∞.
        strip->setVolume(0);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(edit->text(), QStringLiteral("-∞"));
        // syncVolume(72) moves the fader from 0 and emits 72 once; 72 - 90 gives the -18 dB text.
        strip->syncVolume(72);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 72);
        QCOMPARE(edit->text(), QStringLiteral("-18"));
        // Neither call moves the fader away from 72, so the count stays at 1.
        strip->setVolume(72);
        strip->syncVolume(72);
        QCOMPARE(spy.count(), 1);
        strip->setVolume(120);   // clamped to 0 dB
        QCOMPARE(spy.count(), 2);
        // 120 is limited to 90, and that move emits 90.
        QCOMPARE(spy.at(1).at(0).toInt(), 90);
        QCOMPARE(edit->text(), QStringLiteral("-0"));
    }

    void sourceDisplay_data()
    {
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Digital shows one block for codes 9 and 11 and one for 13 and 15, while Digital_L tells
        // the upper halves apart; code 5 shows Mixer on both.
        QTest::newRow("Digital 9") << false << 9 << "Input 1-8";
        QTest::newRow("Digital 11") << false << 11 << "Input 1-8";
        QTest::newRow("Digital 13") << false << 13 << "Playback 1-8";
        QTest::newRow("Digital 15") << false << 15 << "Playback 1-8";
        QTest::newRow("Digital 5") << false << 5 << "Mixer";
        QTest::newRow("Digital_L 9") << true << 9 << "Input 1-4";
        QTest::newRow("Digital_L 11") << true << 11 << "Input 5-8";
        QTest::newRow("Digital_L 13") << true << 13 << "Playback 1-4";
        QTest::newRow("Digital_L 15") << true << 15 << "Playback 5-8";
        QTest::newRow("Digital_L 5") << true << 5 << "Mixer";
    }
    void sourceDisplay()
    {
        QFETCH(bool, narrow);
        QFETCH(int, code);
        QFETCH(QString, text);
        auto strip = make(narrow);
        // Fills channel 1 and lights channel 4's lamp with the -100 overload level, so the reset
        // done by setOutChannel_Halcor is visible.
        strip->setVUMeter_ADAT1(0);
        strip->setVUMeter_ADAT4(-100);
        strip->setOutChannel_Halcor(code);
        QCOMPARE(StripTestSupport::find<QToolButton>(strip.get(), QStringLiteral("toolButton"))->text(), text);
        // Meters are emptied whatever the code; lamps stay.
        QCOMPARE(bar(strip.get(), QStringLiteral("progressBar_ADAT1"))->value(), 90);
        QCOMPARE(bar(strip.get(), QStringLiteral("progressBar_ADAT4"))->value(), 90);
        QCOMPARE(bar(strip.get(), QStringLiteral("overload_ADAT4"))->value(), 1);
    }

    void menuDecodes_data()
    {
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("Digital Input 1-8") << false << "Input 1-8" << 9;
        QTest::newRow("Digital Playback 1-8") << false << "Playback 1-8" << 13;
        // The Chinese labels decode to the same codes as their English counterparts.
        QTest::newRow("Digital 输入 1-8") << false << QStringLiteral("输入 1-8") << 9;
        QTest::newRow("Digital 播放 1-8") << false << QStringLiteral("播放 1-8") << 13;
        // Digital has no 5-8 block, so this text matches no code and nothing is emitted; "Mix A"
        // on Digital_L is likewise unknown.
        QTest::newRow("Digital Input 5-8 unknown") << false << "Input 5-8" << -1;
        QTest::newRow("Digital_L Input 5-8") << true << "Input 5-8" << 11;
        QTest::newRow("Digital_L Playback 5-8") << true << "Playback 5-8" << 15;
        QTest::newRow("Digital_L 播放 1-4") << true << QStringLiteral("播放 1-4") << 13;
        QTest::newRow("Digital_L Mix A unknown") << true << "Mix A" << -1;
    }
    void menuDecodes()
    {
        QFETCH(bool, narrow);
        QFETCH(QString, text);
        QFETCH(int, code);
        auto strip = make(narrow);
        QSignalSpy spy(strip.get(), &AdatStrip::OutChannelClicked_Halcor);
        QAction action(text);
        // Calls the menu slot directly with an action that carries only its text, so decoding
        // rests on the text alone.
        strip->deal_On_triggered_Halcor(&action);
        QCOMPARE(spy.count(), code < 0 ? 0 : 1);
        if (code >= 0)
            QCOMPARE(int(spy.at(0).at(0).value<OUTmode_type_Halcor>()), code);
        // The button changes only through setOutChannel_Halcor.
        QCOMPARE(StripTestSupport::find<QToolButton>(strip.get(), QStringLiteral("toolButton"))->text(),
                 QStringLiteral("Mixer"));
    }

    void menuEntriesEmitOnce_data() { addClasses(); }
    void menuEntriesEmitOnce()
    {
        QFETCH(bool, narrow);
        auto strip = make(narrow);
        const QStringList expected = narrow
            ? QStringList{QStringLiteral("Input 1-4"), QStringLiteral("Input 5-8"),
                          QStringLiteral("Playback 1-4"), QStringLiteral("Playback 5-8")}
            : QStringList{QStringLiteral("Input 1-8"), QStringLiteral("Playback 1-8")};
        QStringList texts;
        // The menu order fixes which entry last() reaches below.
        for (QAction *a : strip->sourceMenu()->actions())
            texts << a->text();
        QCOMPARE(texts, expected);
        QSignalSpy spy(strip.get(), &AdatStrip::OutChannelClicked_Halcor);
        strip->sourceMenu()->actions().last()->trigger();
        QCOMPARE(spy.count(), 1);
        // The last entry is Playback 1-8 (13) on Digital and Playback 5-8 (15) on Digital_L.
        QCOMPARE(int(spy.at(0).at(0).value<OUTmode_type_Halcor>()), narrow ? 15 : 13);
    }

    void meterPerChannel_data() { addClasses(); }
    void meterPerChannel()
    {
        QFETCH(bool, narrow);
        auto strip = make(narrow);
        // -100 lights channel 1's lamp and fills its bar (cover 0) without touching channel 2.
        strip->setVUMeter_ADAT1(-100);
        QCOMPARE(bar(strip.get(), QStringLiteral("overload_ADAT1"))->value(), 1);
        QCOMPARE(bar(strip.get(), QStringLiteral("progressBar_ADAT1"))->value(), 0);
        QCOMPARE(bar(strip.get(), QStringLiteral("overload_ADAT2"))->value(), 0);
        strip->setVUMeter_ADAT1(-90);
        // From full, one -90 update raises the cover by 4, from 0 to 4.
        QCOMPARE(bar(strip.get(), QStringLiteral("progressBar_ADAT1"))->value(), 4);
        // Counts the update above; each further -90 adds 4 to the cover, so after 22 updates 88
        // still leaves a sliver and the 23rd reaches the 90 limit; the bound of 100 stops a meter
        // that never empties.
        int updates = 1;
        while (bar(strip.get(), QStringLiteral("progressBar_ADAT1"))->value() < 90 && updates < 100) {
            strip->setVUMeter_ADAT1(-90);
            ++updates;
        }
        QCOMPARE(updates, 23);
        strip->setVUMeter_ADAT4(-12);
        // A -12 dB level shows 63 of 90.
        QCOMPARE(90 - bar(strip.get(), QStringLiteral("progressBar_ADAT4"))->value(), 63);
        strip->setOverload_ADAT4(true);
        QCOMPARE(bar(strip.get(), QStringLiteral("overload_ADAT4"))->value(), 1);
        // resetVUMeter empties the bar but leaves the lit lamp alone.
        strip->resetVUMeter();
        QCOMPARE(bar(strip.get(), QStringLiteral("progressBar_ADAT4"))->value(), 90);
        QCOMPARE(bar(strip.get(), QStringLiteral("overload_ADAT4"))->value(), 1);
    }

    // Channels 5 to 8 exist only on Digital, so this test has no Digital_L row; -6 dB shows 76 of
    // 90.
    void upperChannelsOfDigital()
    {
        Digital strip;
        strip.setVUMeter_ADAT8(-6);
        QCOMPARE(90 - bar(&strip, QStringLiteral("progressBar_ADAT8"))->value(), 76);
        strip.setOverload_ADAT8(true);
        QCOMPARE(bar(&strip, QStringLiteral("overload_ADAT8"))->value(), 1);
        // Unlike resetVUMeter, setOverload with false darkens the lamp.
        strip.setOverload_ADAT8(false);
        QCOMPARE(bar(&strip, QStringLiteral("overload_ADAT8"))->value(), 0);
    }
};

QTEST_MAIN(TstAdatStrips)
#include "tst_adat_strips.moc"
