// Mixer and Mixer_link on their real forms: buttons, faders and typed
// values, pan knobs, and the output meters that the strip computes.

#include "StripTestSupport.h"

#include "strips/Balance.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/StripIdentifiers.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <memory>

// Mixer has separate left and right controls, Mixer_link one fader and one set of buttons for both
// sides; make returns either through MixerStripBase for the shared calls.
class TstMixerStrips : public QObject
{
    Q_OBJECT

private:
    static std::unique_ptr<MixerStripBase> make(bool linked)
    {
        if (linked)
            return std::make_unique<Mixer_link>();
        return std::make_unique<Mixer>();
    }
    // Thin wrappers keeping StripTestSupport's default full scale of 90.
    static QProgressBar *bar(QWidget *strip, const char *name) { return StripTestSupport::bar(strip, name); }
    // Meter position shown by a bar (the bar's value is the dark cover).
    static int shown(QWidget *strip, const char *name) { return StripTestSupport::shown(strip, name); }

private slots:
    void initTestCase()
    {
        StripTestSupport::start();
    }

    // Any connectSlotsByName warning recorded during the test fails it, with the warnings as the
    // message.
    void cleanup()
    {
        const QString warnings = StripTestSupport::finish();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
    }

    void constructionEmitsNothing_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("Mixer") << false;
        QTest::newRow("Mixer_link") << true;
    }
    void constructionEmitsNothing()
    {
        QFETCH(bool, linked);
        auto strip = make(linked);
        QSignalSpy volume(strip.get(), &MixerStripBase::VolumeChanged);
        QSignalSpy buttons(strip.get(), &MixerStripBase::PButtonClicked);
        // Lets queued events from construction run, so a delayed emission would be counted too.
        QCoreApplication::processEvents();
        QCOMPARE(volume.count(), 0);
        QCOMPARE(buttons.count(), 0);
        for (const char *name : {"progressBar_L", "progressBar_R", "VUBar_gain_L", "VUBar_gain_R"}) {
            // Every meter spans 0..90 and starts fully covered, that is empty.
            QCOMPARE(bar(strip.get(), name)->maximum(), 90);
            QCOMPARE(bar(strip.get(), name)->value(), 90);
        }
        // Shares agree with the knobs as they stand.
        auto *knobL = StripTestSupport::find<Balance>(strip.get(), QStringLiteral("balanceL"));
        auto *knobR = StripTestSupport::find<Balance>(strip.get(), QStringLiteral("balanceR"));
        // The left share is 50 minus the left knob and the right share 50 plus the right knob, so
        // both knobs at 0 give 50.
        QCOMPARE(strip->panShare(MixerStripBase::Left), 50 - knobL->getValue());
        QCOMPARE(strip->panShare(MixerStripBase::Right), knobR->getValue() + 50);
        auto *name = StripTestSupport::find<QLineEdit>(strip.get(), QStringLiteral("lineEdit"));
        // The name edit holds at most 15 characters and offers no context menu.
        QCOMPARE(name->maxLength(), 15);
        QCOMPARE(name->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void buttonEmitsItsIdOnly_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("id");
        // Each row clicks one button and expects its PButton_ID; Mixer has per-side SOLO, MUTE and
        // ANTI, Mixer_link one of each.
        QTest::newRow("SOLO_L") << false << "pushButton_SOLO_L" << int(PButtonID_SOLO_L);
        QTest::newRow("SOLO_R") << false << "pushButton_SOLO_R" << int(PButtonID_SOLO_R);
        QTest::newRow("MUTE_L") << false << "pushButton_MUTE_L" << int(PButtonID_MUTE_L);
        QTest::newRow("MUTE_R") << false << "pushButton_MUTE_R" << int(PButtonID_MUTE_R);
        QTest::newRow("ANTI_L") << false << "pushButton_ANTI_L" << int(PButtonID_ANTI_L);
        QTest::newRow("ANTI_R") << false << "pushButton_ANTI_R" << int(PButtonID_ANTI_R);
        QTest::newRow("link SOLO") << true << "pushButton_SOLO" << int(PButtonID_SOLO);
        QTest::newRow("link MUTE") << true << "pushButton_MUTE" << int(PButtonID_MUTE);
        QTest::newRow("link ANTI") << true << "pushButton_ANTI" << int(PButtonID_ANTI);
    }
    void buttonEmitsItsIdOnly()
    {
        QFETCH(bool, linked);
        QFETCH(QString, button);
        QFETCH(int, id);
        auto strip = make(linked);
        auto *pb = StripTestSupport::find<QPushButton>(strip.get(), button);
        QVERIFY(pb);
        // The style is captured before the click: a click only reports, and the look changes only
        // through the setters tested in buttonSettersChangeLooks.
        const QString look = pb->styleSheet();
        QSignalSpy spy(strip.get(), &MixerStripBase::PButtonClicked);
        QSignalSpy link(strip.get(), &MixerStripBase::LinkSignal);
        QTest::mouseClick(pb, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(int(spy.at(0).at(0).value<PButton_ID>()), id);
        // Side buttons must not emit LinkSignal; that comes only from pushButton_link.
        QCOMPARE(link.count(), 0);
        QCOMPARE(pb->styleSheet(), look);
    }

    void linkButtonEmitsLinkSignal_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("Mixer") << false;
        QTest::newRow("Mixer_link") << true;
    }
    void linkButtonEmitsLinkSignal()
    {
        QFETCH(bool, linked);
        auto strip = make(linked);
        QSignalSpy link(strip.get(), &MixerStripBase::LinkSignal);
        QTest::mouseClick(StripTestSupport::find<QPushButton>(strip.get(), QStringLiteral("pushButton_link")),
                          Qt::LeftButton);
        QCOMPARE(link.count(), 1);
    }

    void setVolumeShowsAndEchoes_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("text");
        // The text is position - 90 in dB with a "+" above 0: 1 gives -89, 91 gives +1, 102 gives
        // +12, 0 gives -∞; positions are limited to 0..102, so 130 stores 102 and -4 stores 0.
        QTest::newRow("0 stays") << 0 << 0 << QStringLiteral("-∞");
        QTest::newRow("1") << 1 << 1 << QStringLiteral("-89");
        QTest::newRow("90") << 90 << 90 << QStringLiteral("-0");
        QTest::newRow("91") << 91 << 91 << QStringLiteral("+1");
        QTest::newRow("102") << 102 << 102 << QStringLiteral("+12");
        QTest::newRow("above top clamps") << 130 << 102 << QStringLiteral("+12");
        QTest::newRow("below 0 clamps") << -4 << 0 << QStringLiteral("-∞");
    }
    void setVolumeShowsAndEchoes()
    {
        QFETCH(int, position);
        QFETCH(int, stored);
        QFETCH(QString, text);
        Mixer strip;
        auto *slider = StripTestSupport::find<QSlider>(&strip, QStringLiteral("verticalSlider_L"));
        auto *edit = StripTestSupport::find<QLineEdit>(&strip, QStringLiteral("lablevolume_L"));
        QSignalSpy spy(&strip, &MixerStripBase::VolumeChanged);

        // The first call moves the fader from 0 unless the stored value is 0, and that move emits
        // Slider_L with the stored value.
        strip.setVolume_L(position);
        QCOMPARE(edit->text(), text);
        QCOMPARE(slider->value(), stored);
        // The fader starts at 0: a move emits once, no move emits nothing.
        QCOMPARE(spy.count(), stored == 0 ? 0 : 1);
        if (stored != 0) {
            QCOMPARE(spy.at(0).at(0).value<Pusgbar_ID>(), Pusgbar_ID::Slider_L);
            QCOMPARE(spy.at(0).at(1).toInt(), stored);
        }
        // Repeating the same call moves nothing, so there is no second emission and the text is
        // unchanged.
        strip.setVolume_L(position);
        QCOMPARE(spy.count(), stored == 0 ? 0 : 1);
        QCOMPARE(edit->text(), text);
    }

    void linkedFaderEmitsBothSides()
    {
        Mixer_link strip;
        QSignalSpy spy(&strip, &MixerStripBase::VolumeChanged);
        // Moving the one linked slider emits VolumeChanged for Slider_L, then for Slider_R, both
        // with 80; 80 - 90 gives the -10 text.
        StripTestSupport::find<QSlider>(&strip, QStringLiteral("verticalSlider_LR"))->setValue(80);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).value<Pusgbar_ID>(), Pusgbar_ID::Slider_L);
        QCOMPARE(spy.at(0).at(1).toInt(), 80);
        QCOMPARE(spy.at(1).at(0).value<Pusgbar_ID>(), Pusgbar_ID::Slider_R);
        QCOMPARE(spy.at(1).at(1).toInt(), 80);
        QCOMPARE(StripTestSupport::find<QLineEdit>(&strip, QStringLiteral("lablevolume_LR"))->text(),
                 QStringLiteral("-10"));
    }

    void typedValueCommits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        // Typed dB gives position 90 + dB: "+5" and "5" give 95, "-45" gives 45, "-90" reaches 0
        // shown as -∞; "-", "+" and "" are not values, so the fader stays at 60 and the edit
        // returns to -30.
        QTest::newRow("+5") << "+5" << 95 << "+5";
        QTest::newRow("5") << "5" << 95 << "+5";
        QTest::newRow("12") << "12" << 102 << "+12";
        QTest::newRow("-∞") << QStringLiteral("-∞") << 0 << QStringLiteral("-∞");
        QTest::newRow("-90") << "-90" << 0 << QStringLiteral("-∞");
        QTest::newRow("-0") << "-0" << 90 << "-0";
        QTest::newRow("-45") << "-45" << 45 << "-45";
        QTest::newRow("- keeps") << "-" << 60 << "-30";
        QTest::newRow("+ keeps") << "+" << 60 << "-30";
        QTest::newRow("empty keeps") << "" << 60 << "-30";
        // The edit refuses the keystroke that would leave the range, so "13" arrives as "1"
        // (position 91, +1) and "-91" or "-99" as "-9" (position 81).
        QTest::newRow("13 cannot be typed") << "13" << 91 << "+1";
        QTest::newRow("-91 cannot be typed") << "-91" << 81 << "-9";
        QTest::newRow("-99 cannot be typed") << "-99" << 81 << "-9";
    }
    void typedValueCommits()
    {
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(QString, shown);
        Mixer strip;
        // Sets a start of 60 before the spy exists, so only the typed commit is counted.
        strip.setVolume_L(60);
        auto *edit = StripTestSupport::find<QLineEdit>(&strip, QStringLiteral("lablevolume_L"));
        auto *slider = StripTestSupport::find<QSlider>(&strip, QStringLiteral("verticalSlider_L"));
        QVERIFY(StripTestSupport::focus(edit));
        QSignalSpy spy(&strip, &MixerStripBase::VolumeChanged);
        // Empties the recorder so the count below sees only this commit's messages.
        StripTestSupport::take();

        StripTestSupport::typeAndReturn(edit, typed);

        QCOMPARE(slider->value(), position);
        QCOMPARE(edit->text(), shown);
        // Return takes the focus away from the edit.
        QCOMPARE(edit->hasFocus(), false);
        // A kept value emits nothing; a moved one emits once.
        QCOMPARE(spy.count(), position == 60 ? 0 : 1);
        // One Return, one commit (clearing the focus is not a second one).
        QCOMPARE(StripTestSupport::count(QStringLiteral("空的输入")), position == 60 ? 1 : 0);
    }

    void nameCommitsOncePerReturn()
    {
        Mixer strip;
        auto *name = StripTestSupport::find<QLineEdit>(&strip, QStringLiteral("lineEdit"));
        QVERIFY(StripTestSupport::focus(name));
        // savelineEdit is declared on StripBase, the base the strips share.
        QSignalSpy spy(&strip, &StripBase::savelineEdit);
        StripTestSupport::typeAndReturn(name, QStringLiteral("Guitar and vocal mic"));
        // One Return gives one save, although the edit also loses the focus afterwards.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Guitar and voca"));   // 15 characters
        QCOMPARE(name->hasFocus(), false);
    }

    void panKnobsReportShares_data()
    {
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("value");
        QTest::addColumn<Pusgbar_ID>("id");
        QTest::addColumn<int>("share");
        // Left knob -50 gives a left share of 50 - (-50) = 100 and +50 gives 0; right knob -50
        // gives 0, +50 gives 100 and 0 gives 50.
        QTest::newRow("left to its left end") << "balanceL" << -50 << Pusgbar_ID::Balance_L << 100;
        QTest::newRow("left to the right end") << "balanceL" << 50 << Pusgbar_ID::Balance_L << 0;
        QTest::newRow("right to its left end") << "balanceR" << -50 << Pusgbar_ID::Balance_R << 0;
        QTest::newRow("right to its right end") << "balanceR" << 50 << Pusgbar_ID::Balance_R << 100;
        QTest::newRow("right centred") << "balanceR" << 0 << Pusgbar_ID::Balance_R << 50;
    }
    void panKnobsReportShares()
    {
        QFETCH(QString, knob);
        QFETCH(int, value);
        QFETCH(Pusgbar_ID, id);
        QFETCH(int, share);
        Mixer strip;
        QSignalSpy spy(&strip, &MixerStripBase::VolumeChanged);
        // Turning a knob emits its Balance ID with the new share, and panShare reports the same
        // share.
        StripTestSupport::find<Balance>(&strip, knob)->setValue(value);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Pusgbar_ID>(), id);
        QCOMPARE(spy.at(0).at(1).toInt(), share);
        QCOMPARE(strip.panShare(id == Pusgbar_ID::Balance_L ? MixerStripBase::Left : MixerStripBase::Right), share);
    }

    void setBalanceMovesKnobs_data()
    {
        QTest::addColumn<int>("share");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        // setBalance_L puts the left knob at 50 - share and setBalance_R the right knob at share -
        // 50: 100 gives -50 and 50, 0 gives 50 and -50; 140 is first limited to 100.
        QTest::newRow("100") << 100 << -50 << 50;
        QTest::newRow("50") << 50 << 0 << 0;
        QTest::newRow("0") << 0 << 50 << -50;
        QTest::newRow("clamped 140") << 140 << -50 << 50;
    }
    void setBalanceMovesKnobs()
    {
        QFETCH(int, share);
        QFETCH(int, left);
        QFETCH(int, right);
        Mixer_link strip;
        strip.setBalance_L(share);
        strip.setBalance_R(share);
        QCOMPARE(StripTestSupport::find<Balance>(&strip, QStringLiteral("balanceL"))->getValue(), left);
        QCOMPARE(StripTestSupport::find<Balance>(&strip, QStringLiteral("balanceR"))->getValue(), right);
        // panShare returns the limited share, in 0..100.
        QCOMPARE(strip.panShare(MixerStripBase::Left), qBound(0, share, 100));
        QCOMPARE(strip.panShare(MixerStripBase::Right), qBound(0, share, 100));
    }

    // Each row sets faders, shares and input levels in dB, then checks the left input bar, both
    // post-fader bars and both output lamps; a level of -95 shows 0.
    void outputMeters_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("levelL");
        QTest::addColumn<int>("levelR");
        QTest::addColumn<int>("faderL");
        QTest::addColumn<int>("faderR");
        QTest::addColumn<int>("shareL");
        QTest::addColumn<int>("shareR");
        QTest::addColumn<int>("inL");
        QTest::addColumn<int>("outL");
        QTest::addColumn<int>("outR");
        QTest::addColumn<bool>("lampOutL");
        QTest::addColumn<bool>("lampOutR");
        // A centred 0 dB source gives 500000, read as -7 dB: position 74, bar value 16.
        QTest::newRow("centred left source 74/16") << false << 0 << -95 << 90 << 90 << 50 << 50 << 90 << 74 << 74 << false << false;
        // A left share of 100 sends the whole 0 dB left source to the left output at position 90
        // and none of it to the right.
        QTest::newRow("left share 100") << false << 0 << -95 << 90 << 90 << 100 << 50 << 90 << 90 << 0 << false << false;
        QTest::newRow("-20 dB fully left") << false << -20 << -95 << 90 << 90 << 100 << 50 << 45 << 45 << 0 << false << false;
        // A -10 dB fader (80) brings the full 0 dB left source down to 67.
        QTest::newRow("left fader -10 dB") << false << 0 << -95 << 80 << 90 << 100 << 50 << 90 << 67 << 0 << false << false;
        // +12 on the fader takes the output above 0 dB: the bar is full and the output lamp
        // lights, while the input lamp stays dark.
        QTest::newRow("left fader +12 overloads") << false << 0 << -95 << 102 << 90 << 100 << 50 << 90 << 90 << 0 << true << false;
        QTest::newRow("right source fully right") << false << -95 << -6 << 90 << 90 << 50 << 100 << 0 << 0 << 76 << false << false;
        QTest::newRow("linked 0 dB, shares 100") << true << 0 << 0 << 90 << 90 << 100 << 100 << 90 << 90 << 90 << false << false;
        QTest::newRow("linked fader +12") << true << 0 << 0 << 102 << 102 << 100 << 100 << 90 << 90 << 90 << true << true;
        // -12 dB on the linked fader (78) shows 63 on both outputs.
        QTest::newRow("linked fader -12") << true << 0 << 0 << 78 << 78 << 100 << 100 << 90 << 63 << 63 << false << false;
        // Two -6 dB sources, each shown at 76 and centred, give 74 on each output.
        QTest::newRow("linked centred mix") << true << -6 << -6 << 90 << 90 << 50 << 50 << 76 << 74 << 74 << false << false;
    }
    void outputMeters()
    {
        QFETCH(bool, linked);
        QFETCH(int, levelL);
        QFETCH(int, levelR);
        QFETCH(int, faderL);
        QFETCH(int, faderR);
        QFETCH(int, shareL);
        QFETCH(int, shareR);
        QFETCH(int, inL);
        QFETCH(int, outL);
        QFETCH(int, outR);
        QFETCH(bool, lampOutL);
        QFETCH(bool, lampOutR);

        auto strip = make(linked);
        // Mixer_link has a single setVolume for both sides, so faderR only matters for Mixer.
        if (linked) {
            static_cast<Mixer_link *>(strip.get())->setVolume(faderL);
        } else {
            static_cast<Mixer *>(strip.get())->setVolume_L(faderL);
            static_cast<Mixer *>(strip.get())->setVolume_R(faderR);
        }
        strip->setBalance_L(shareL);
        strip->setBalance_R(shareR);
        // Levels go in last, so the post-fader bars are computed with the faders and shares
        // already in place.
        strip->setVUMeter_L(levelL);
        strip->setVUMeter_R(levelR);

        QCOMPARE(shown(strip.get(), "progressBar_L"), inL);
        QCOMPARE(shown(strip.get(), "VUBar_gain_L"), outL);
        QCOMPARE(shown(strip.get(), "VUBar_gain_R"), outR);
        QCOMPARE(bar(strip.get(), "overload_OUT_L")->value() == 1, lampOutL);
        QCOMPARE(bar(strip.get(), "overload_OUT_R")->value() == 1, lampOutR);
        // A 0 dB input does not light the input lamp; only the overload level does.
        QCOMPARE(bar(strip.get(), "overload_IN_L")->value(), 0);
    }

    void mutedSideFallsOutOfTheMix()
    {
        Mixer strip;
        // With the fader at 0 dB and a left share of 100, a 0 dB left source fills VUBar_gain_L.
        strip.setVolume_L(90);
        strip.setBalance_L(100);
        strip.setVUMeter_L(0);
        QCOMPARE(shown(&strip, "VUBar_gain_L"), 90);
        // Muting drops the left side from the mix: the input bar still shows 90, while the output
        // falls 4 per update, 86, 82, 78, instead of emptying at once.
        strip.setMUTEEnable_L(true);
        const int expected[] = {86, 82, 78};
        for (int e : expected) {
            strip.setVUMeter_L(0);
            QCOMPARE(shown(&strip, "progressBar_L"), 90);
            QCOMPARE(shown(&strip, "VUBar_gain_L"), e);
        }
        // Unmuting brings the output back to full on the next update.
        strip.setMUTEEnable_L(false);
        strip.setVUMeter_L(0);
        QCOMPARE(shown(&strip, "VUBar_gain_L"), 90);
    }

    void overloadFillsAndCountsAsZeroDb()
    {
        Mixer strip;
        strip.setVolume_L(90);
        strip.setBalance_L(100);
        // -100 marks an overload: the input lamp lights and the bar fills, and the output reads as
        // 0 dB (position 90) without lighting its own lamp.
        strip.setVUMeter_L(-100);
        QCOMPARE(bar(&strip, "overload_IN_L")->value(), 1);
        QCOMPARE(bar(&strip, "overload_IN_R")->value(), 0);
        QCOMPARE(bar(&strip, "progressBar_L")->value(), 0);
        QCOMPARE(shown(&strip, "VUBar_gain_L"), 90);
        QCOMPARE(bar(&strip, "overload_OUT_L")->value(), 0);
        // The input bar falls back under the fall limit; the lamp stays lit.
        strip.setVUMeter_L(-90);
        // One -90 update lowers the input by 4 from full, to 86.
        QCOMPARE(shown(&strip, "progressBar_L"), 86);
        QCOMPARE(bar(&strip, "overload_IN_L")->value(), 1);

        // The reset empties all four bars, but the input lamp stays lit.
        strip.resetVUMeter();
        for (const char *name : {"progressBar_L", "progressBar_R", "VUBar_gain_L", "VUBar_gain_R"})
            QCOMPARE(bar(&strip, name)->value(), 90);
        QCOMPARE(bar(&strip, "overload_IN_L")->value(), 1);
    }

    void levelsAboveZeroDbShowFull()
    {
        Mixer strip;
        strip.setVolume_L(90);
        strip.setBalance_L(100);
        // +3 dB fills the input bar and the output and lights the output lamp, since the mix is
        // above 0 dB.
        strip.setVUMeter_L(3);
        QCOMPARE(bar(&strip, "progressBar_L")->value(), 0);
        QCOMPARE(shown(&strip, "VUBar_gain_L"), 90);
        QCOMPARE(bar(&strip, "overload_OUT_L")->value(), 1);
    }

    void buttonSettersChangeLooks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("setter");
        QTest::newRow("SOLO_L") << "pushButton_SOLO_L" << "SOLO_L";
        QTest::newRow("MUTE_R") << "pushButton_MUTE_R" << "MUTE_R";
        QTest::newRow("ANTI_L") << "pushButton_ANTI_L" << "ANTI_L";
    }
    void buttonSettersChangeLooks()
    {
        QFETCH(QString, button);
        QFETCH(QString, setter);
        Mixer strip;
        auto *pb = StripTestSupport::find<QPushButton>(&strip, button);
        // Calls the setter named in the row's setter column; any other name falls through to
        // setANTIEnable_L.
        auto apply = [&](bool on) {
            if (setter == QLatin1String("SOLO_L"))
                strip.setSOLOEnable_L(on);
            else if (setter == QLatin1String("MUTE_R"))
                strip.setMUTEEnable_R(on);
            else
                strip.setANTIEnable_L(on);
        };
        apply(true);
        const QString on = pb->styleSheet();
        apply(false);
        const QString off = pb->styleSheet();
        QVERIFY(on != off);
        // The off look contains rgb(60, 60, 60), and the on look differs from it.
        QVERIFY(off.contains(QLatin1String("rgb(60, 60, 60)")));
    }
};

QTEST_MAIN(TstMixerStrips)
#include "tst_mixer_strips.moc"
