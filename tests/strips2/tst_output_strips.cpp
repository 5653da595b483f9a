// Loopback_un, Loopback, Output_un and Output on their real forms: buttons,
// faders and typed values, input and post-fader meters, source display.

#include "StripTestSupport.h"

#include "app/Globals.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "strips/OverloadLamp.h"
#include "strips/StripIdentifiers.h"
#include "tests/support/ProcessBounds.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

// The four classes are told apart by name: names ending in _un have separate left and right
// controls, the others one linked control; any unknown name makes an Output.
class TstOutputStrips : public QObject
{
    Q_OBJECT

private:
    // Returns the strip through OutputSideStrip, the base that carries the shared signals and
    // setters.
    static std::unique_ptr<OutputSideStrip> make(const QString &cls)
    {
        if (cls == QLatin1String("Loopback_un"))
            return std::make_unique<Loopback_un>();
        if (cls == QLatin1String("Loopback"))
            return std::make_unique<Loopback>();
        if (cls == QLatin1String("Output_un"))
            return std::make_unique<Output_un>();
        return std::make_unique<Output>();
    }
    // Picks the object names and the slider ID that differ between linked and separate strips.
    static bool linked(const QString &cls) { return !cls.endsWith(QLatin1String("_un")); }
    // Sets the left fader (the only one on a linked strip).
    static void setLeftVolume(OutputSideStrip *strip, const QString &cls, int position)
    {
        // Each class has its own fader setter, reached by an unchecked cast, so cls must name the
        // strip's real class.
        if (cls == QLatin1String("Loopback_un"))
            static_cast<Loopback_un *>(strip)->setVolume_L(position);
        else if (cls == QLatin1String("Loopback"))
            static_cast<Loopback *>(strip)->setVolume(position);
        else if (cls == QLatin1String("Output_un"))
            static_cast<Output_un *>(strip)->setVolume_L(position);
        else
            static_cast<Output *>(strip)->setVolume(position);
    }
    static QProgressBar *bar(QWidget *strip, const char *name) { return StripTestSupport::bar(strip, name); }
    static int shown(QWidget *strip, const char *name) { return StripTestSupport::shown(strip, name); }
    // One row per class, named after it.
    static void addClasses()
    {
        QTest::addColumn<QString>("cls");
        for (const char *cls : {"Loopback_un", "Loopback", "Output_un", "Output"})
            QTest::newRow(cls) << QString::fromLatin1(cls);
    }

private slots:
    void initTestCase()
    {
        StripTestSupport::start();
    }

    void cleanup()
    {
        // Clears the language a row may have set, so later strips get the default texts.
        gSystemSetting.Language.clear();
        const QString warnings = StripTestSupport::finish();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
    }

    void newStrip_data() { addClasses(); }
    void newStrip()
    {
        QFETCH(QString, cls);
        auto strip = make(cls);
        QSignalSpy volume(strip.get(), &OutputSideStrip::VolumeChanged);
        // Flushes queued events, so an emission posted during construction is counted.
        QCoreApplication::processEvents();
        QCOMPARE(volume.count(), 0);
        QCOMPARE(StripTestSupport::find<QToolButton>(strip.get(), QStringLiteral("toolButton"))->text(),
                 QStringLiteral("Mixer"));
        for (const char *name : {"progressBar_L", "progressBar_R", "VUBar_gain_L", "VUBar_gain_R"})
            QCOMPARE(bar(strip.get(), name)->value(), 90);
        auto *name = StripTestSupport::find<QLineEdit>(strip.get(), QStringLiteral("lineEdit"));
        // All four classes start with the name Loopback1+2, limited to 15 characters and without a
        // context menu.
        QCOMPARE(name->text(), QStringLiteral("Loopback1+2"));
        QCOMPARE(name->maxLength(), 15);
        QCOMPARE(name->contextMenuPolicy(), Qt::NoContextMenu);
        // Only strips that have an AUX button check it; it stays hidden until a Fennic menu is
        // built.
        if (auto *aux = StripTestSupport::find<QPushButton>(strip.get(), QStringLiteral("pushButton_AUX")))
            QVERIFY(!aux->isVisibleTo(strip.get()));
    }

    void buttonEmitsItsIdOnly_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("id");
        QTest::newRow("Loopback_un MUTE_L") << "Loopback_un" << "pushButton_MUTE_L" << int(PButtonID_MUTE_L);
        QTest::newRow("Loopback_un MUTE_R") << "Loopback_un" << "pushButton_MUTE_R" << int(PButtonID_MUTE_R);
        QTest::newRow("Loopback MUTE") << "Loopback" << "pushButton_MUTE" << int(PButtonID_MUTE);
        QTest::newRow("Output HP") << "Output" << "pushButton_HP" << int(PButtonID_HP);
        QTest::newRow("Output LINEOUT") << "Output" << "pushButton_LINEOUT" << int(PButtonID_LINEOUT);
        QTest::newRow("Output_un HP") << "Output_un" << "pushButton_HP" << int(PButtonID_HP);
        QTest::newRow("Output_un LINEOUT") << "Output_un" << "pushButton_LINEOUT" << int(PButtonID_LINEOUT);
        QTest::newRow("Output_un AUX") << "Output_un" << "pushButton_AUX" << int(PButtonID_AUX);
    }
    void buttonEmitsItsIdOnly()
    {
        QFETCH(QString, cls);
        QFETCH(QString, button);
        QFETCH(int, id);
        auto strip = make(cls);
        strip->buildOutChannelMenu_Fennic();   // shows AUX on the output strips
        auto *pb = StripTestSupport::find<QPushButton>(strip.get(), button);
        QVERIFY(pb);
        // The click reports its ID but leaves the button's style as it was.
        const QString look = pb->styleSheet();
        QSignalSpy spy(strip.get(), &OutputSideStrip::PButtonClicked);
        QTest::mouseClick(pb, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(int(spy.at(0).at(0).value<PButton_ID>()), id);
        QCOMPARE(pb->styleSheet(), look);
    }

    void setVolumeShowsAndEchoes_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("text");
        for (const char *cls : {"Loopback_un", "Loopback", "Output_un", "Output"}) {
            const QString c = QString::fromLatin1(cls);
            // Output-side faders stop at 0 dB, so 102 is stored as 90 and shown as -0, unlike the
            // Mixer strips.
            QTest::addRow("%s 0", cls) << c << 0 << 0 << QStringLiteral("-∞");
            QTest::addRow("%s 1", cls) << c << 1 << 1 << QStringLiteral("-89");
            QTest::addRow("%s 90", cls) << c << 90 << 90 << QStringLiteral("-0");
            QTest::addRow("%s 102 clamps", cls) << c << 102 << 90 << QStringLiteral("-0");
        }
    }
    void setVolumeShowsAndEchoes()
    {
        QFETCH(QString, cls);
        QFETCH(int, position);
        QFETCH(int, stored);
        QFETCH(QString, text);
        auto strip = make(cls);
        // Linked strips use the LR names and report Slider_LR; separate strips use the left names
        // and Slider_L.
        const QString edit = linked(cls) ? QStringLiteral("lablevolume_LR") : QStringLiteral("lablevolume_L");
        const QString slider = linked(cls) ? QStringLiteral("verticalSliderLR") : QStringLiteral("verticalSliderL");
        const Pusgbar_ID id = linked(cls) ? Pusgbar_ID::Slider_LR : Pusgbar_ID::Slider_L;
        QSignalSpy spy(strip.get(), &OutputSideStrip::VolumeChanged);
        setLeftVolume(strip.get(), cls, position);
        QCOMPARE(StripTestSupport::find<QLineEdit>(strip.get(), edit)->text(), text);
        QCOMPARE(StripTestSupport::find<QSlider>(strip.get(), slider)->value(), stored);
        // Setting 0 on a fader already at 0 emits nothing; any other value emits once with the ID
        // and the stored position.
        QCOMPARE(spy.count(), stored == 0 ? 0 : 1);
        if (stored != 0) {
            QCOMPARE(spy.at(0).at(0).value<Pusgbar_ID>(), id);
            QCOMPARE(spy.at(0).at(1).toInt(), stored);
        }
        // The repeated call moves nothing and adds no emission.
        setLeftVolume(strip.get(), cls, position);
        QCOMPARE(spy.count(), stored == 0 ? 0 : 1);
    }

    void typedValueCommits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        // Only zero and negative dB can be typed here: "+5" and "5" are refused and keep 60, shown
        // as -30, just like "-" and "".
        QTest::newRow("-45") << "-45" << 45 << "-45";
        QTest::newRow("-∞") << QStringLiteral("-∞") << 0 << QStringLiteral("-∞");
        QTest::newRow("-90") << "-90" << 0 << QStringLiteral("-∞");
        QTest::newRow("0") << "0" << 90 << "-0";
        QTest::newRow("-0") << "-0" << 90 << "-0";
        QTest::newRow("- keeps") << "-" << 60 << "-30";
        QTest::newRow("empty keeps") << "" << 60 << "-30";
        QTest::newRow("+ cannot be typed") << "+5" << 60 << "-30";
        QTest::newRow("5 cannot be typed") << "5" << 60 << "-30";
    }
    void typedValueCommits()
    {
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(QString, shown);
        Output_un strip;
        strip.setVolume_L(60);
        auto *edit = StripTestSupport::find<QLineEdit>(&strip, QStringLiteral("lablevolume_L"));
        QVERIFY(StripTestSupport::focus(edit));
        QSignalSpy spy(&strip, &OutputSideStrip::VolumeChanged);
        // take() clears the recorder, so the count below sees only what the commit records.
        StripTestSupport::take();
        StripTestSupport::typeAndReturn(edit, typed);
        QCOMPARE(StripTestSupport::find<QSlider>(&strip, QStringLiteral("verticalSliderL"))->value(), position);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(spy.count(), position == 60 ? 0 : 1);
        if (position != 60) {
            QCOMPARE(spy.at(0).at(0).value<Pusgbar_ID>(), Pusgbar_ID::Slider_L);
            QCOMPARE(spy.at(0).at(1).toInt(), position);
        }
        // A kept value records this note once; a commit that moves the fader records none.
        QCOMPARE(StripTestSupport::count(QStringLiteral("空的输入")), position == 60 ? 1 : 0);
    }

    void postFaderMeter_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("fader");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("post");
        QTest::addColumn<bool>("postLamp");
        for (const char *cls : {"Loopback_un", "Loopback", "Output_un", "Output"}) {
            const QString c = QString::fromLatin1(cls);
            // A 0 dB source at a -10 dB fader (80) shows 90 at the input and 67 after the fader;
            // at a 0 dB fader, -24 dB shows 36 on both.
            QTest::addRow("%s 0 dB at -10", cls) << c << 80 << false << 0 << 90 << 67 << false;
            QTest::addRow("%s -24 dB at 0", cls) << c << 90 << false << -24 << 36 << 36 << false;
            // A fader at 0 empties the post-fader bar whatever the input.
            QTest::addRow("%s fader at -inf", cls) << c << 0 << false << 0 << 90 << 0 << false;
            // A fader never set or moved does not attenuate.
            QTest::addRow("%s fader never set", cls) << c << -1 << false << -6 << 76 << 76 << false;
            // +2 dB fills both bars but lights only the output lamp; the input lamp is left for
            // the overload level.
            QTest::addRow("%s above 0 dB", cls) << c << 90 << false << 2 << 90 << 90 << true;
        }
        // Only the Loopback classes get a mute row; a muted side shows 0 after the fader although
        // the input reads 90.
        QTest::newRow("Loopback_un muted") << "Loopback_un" << 80 << true << 0 << 90 << 0 << false;
        QTest::newRow("Loopback muted") << "Loopback" << 80 << true << 0 << 90 << 0 << false;
    }
    void postFaderMeter()
    {
        QFETCH(QString, cls);
        QFETCH(int, fader);
        QFETCH(bool, muted);
        QFETCH(int, level);
        QFETCH(int, input);
        QFETCH(int, post);
        QFETCH(bool, postLamp);
        auto strip = make(cls);
        // A fader of -1 skips the setter, so the row tests a fader never set.
        if (fader >= 0)
            setLeftVolume(strip.get(), cls, fader);
        if (muted) {
            // qobject_cast picks the mute setter of the matching Loopback class; any other class
            // stays unmuted.
            if (auto *l = qobject_cast<Loopback_un *>(strip.get()))
                l->setMUTEEnable_L(true);
            if (auto *l = qobject_cast<Loopback *>(strip.get()))
                l->setMUTEEnable(true);
        }
        strip->setVUMeter_L(level);
        QCOMPARE(shown(strip.get(), "progressBar_L"), input);
        QCOMPARE(shown(strip.get(), "VUBar_gain_L"), post);
        QCOMPARE(bar(strip.get(), "overload_OUT_L")->value() == 1, postLamp);
        QCOMPARE(bar(strip.get(), "overload_IN_L")->value(), 0);
        // The right side is untouched.
        QCOMPARE(bar(strip.get(), "progressBar_R")->value(), 90);
        QCOMPARE(bar(strip.get(), "VUBar_gain_R")->value(), 90);
    }

    void overloadLightsBothLampsOfItsSide_data() { addClasses(); }
    void overloadLightsBothLampsOfItsSide()
    {
        QFETCH(QString, cls);
        auto strip = make(cls);
        // The -100 overload on the right lights both right lamps and fills the right bar, while
        // the left side stays dark.
        setLeftVolume(strip.get(), cls, 90);
        strip->setVUMeter_R(-100);
        QCOMPARE(bar(strip.get(), "overload_IN_R")->value(), 1);
        QCOMPARE(bar(strip.get(), "overload_OUT_R")->value(), 1);
        QCOMPARE(bar(strip.get(), "progressBar_R")->value(), 0);
        QCOMPARE(bar(strip.get(), "overload_IN_L")->value(), 0);
        QCOMPARE(bar(strip.get(), "overload_OUT_L")->value(), 0);
        // Falls 4 steps per update; empty after 23 updates of -90.
        int updates = 0;
        // Each -90 update adds 4 to the cover: after 22 it is 88 and the 23rd reaches 90; the
        // bound of 100 makes a meter that never empties fail rather than loop forever.
        while (bar(strip.get(), "progressBar_R")->value() < 90 && updates < 100) {
            strip->setVUMeter_R(-90);
            ++updates;
        }
        QCOMPARE(updates, 23);
        QCOMPARE(bar(strip.get(), "overload_IN_R")->value(), 1);
    }

    // A side's lamps are held by one OverloadLamp (its 5 s hold is tested
    // with the meter): when its timer runs out, both go dark.
    void lampGoesDarkWhenItsHoldEnds()
    {
        Loopback strip;
        setLeftVolume(&strip, "Loopback", 90);
        strip.setVUMeter_L(-100);
        QCOMPARE(bar(&strip, "overload_IN_L")->value(), 1);
        QCOMPARE(bar(&strip, "overload_OUT_L")->value(), 1);
        // Searches all lamps for a lit one; if several are lit, the last one found is kept.
        OverloadLamp *hold = nullptr;
        for (OverloadLamp *lamp : strip.findChildren<OverloadLamp *>()) {
            if (lamp->isLit())
                hold = lamp;
        }
        QVERIFY(hold);
        // The hold timer is running, set to HoldMs, right after the overload.
        QVERIFY(hold->timer()->isActive());
        QCOMPARE(hold->timer()->interval(), OverloadLamp::HoldMs);
        // Emits the timer's timeout at once instead of waiting out the hold, after which both the
        // IN and OUT lamps of the left side are dark.
        QVERIFY(QMetaObject::invokeMethod(hold->timer(), "timeout"));
        QCOMPARE(bar(&strip, "overload_IN_L")->value(), 0);
        QCOMPARE(bar(&strip, "overload_OUT_L")->value(), 0);
    }

    void halcorDisplayResetsMeters_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        for (const char *cls : {"Loopback_un", "Loopback", "Output_un", "Output"}) {
            const QString c = QString::fromLatin1(cls);
            // Codes 20, 5 and 12 show Mix D, IN 5 and IN7+8 with the listed colour in the button's
            // style; 21 leaves the text at Mixer and the style unchanged.
            QTest::addRow("%s Mix D", cls) << c << 20 << "Mix D" << "#FFA500";
            QTest::addRow("%s IN 5", cls) << c << 5 << "IN 5" << "rgb(216, 216, 216)";
            QTest::addRow("%s IN7+8", cls) << c << 12 << "IN7+8" << "rgb(216, 216, 216)";
            QTest::addRow("%s 21 unknown", cls) << c << 21 << "Mixer" << "";
        }
    }
    void halcorDisplayResetsMeters()
    {
        QFETCH(QString, cls);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        auto strip = make(cls);
        // Builds the Halcor menu, then fills the meters and lights the left lamps so the reset is
        // visible.
        strip->buildOutChannelMenu_Halcor();
        auto *button = StripTestSupport::find<QToolButton>(strip.get(), QStringLiteral("toolButton"));
        const QString before = button->styleSheet();
        setLeftVolume(strip.get(), cls, 90);
        strip->setVUMeter_L(-100);
        strip->setVUMeter_R(-3);

        // Whatever the code, even the unknown 21, the Halcor setter empties all four bars and
        // darkens all four lamps.
        strip->setOutChannel_Halcor(code);

        QCOMPARE(button->text(), text);
        if (colour.isEmpty())
            QCOMPARE(button->styleSheet(), before);
        else
            QVERIFY2(button->styleSheet().contains(colour), qPrintable(button->styleSheet()));
        for (const char *name : {"progressBar_L", "progressBar_R", "VUBar_gain_L", "VUBar_gain_R"})
            QCOMPARE(bar(strip.get(), name)->value(), 90);
        for (const char *name : {"overload_IN_L", "overload_OUT_L", "overload_IN_R", "overload_OUT_R"})
            QCOMPARE(bar(strip.get(), name)->value(), 0);
    }

    void otherDisplaysLeaveMeters_data() { addClasses(); }
    void otherDisplaysLeaveMeters()
    {
        QFETCH(QString, cls);
        auto strip = make(cls);
        setLeftVolume(strip.get(), cls, 90);
        strip->setVUMeter_L(0);
        // Neither the Gorvan nor the plain setter resets the meters: the left bar stays full
        // (cover 0) after a 0 dB level.
        strip->setOutChannel_Gorvan(OUTmode_Gorvan_MixB);
        strip->setOutChannel(OUTmode_MixB);
        QCOMPARE(bar(strip.get(), "progressBar_L")->value(), 0);
        auto *button = StripTestSupport::find<QToolButton>(strip.get(), QStringLiteral("toolButton"));
        QCOMPARE(button->text(), QStringLiteral("Mix B"));
        // After both calls the button shows Mix B with #309BE8 in its style.
        QVERIFY(button->styleSheet().contains(QLatin1String("#309BE8")));
    }

    void menuChoiceEmitsOnce_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("Output english") << "Output" << false;
        QTest::newRow("Loopback_un chinese") << "Loopback_un" << true;
    }
    void menuChoiceEmitsOnce()
    {
        QFETCH(QString, cls);
        QFETCH(bool, chinese);
        // Set before the strip and its menu are built; cleanup clears it again.
        if (chinese)
            gSystemSetting.Language = QStringLiteral("简体中文");
        auto strip = make(cls);
        // The menu is built twice, and a choice must still emit only once.
        strip->buildOutChannelMenu_Fennic();
        strip->buildOutChannelMenu_Fennic();
        // The input submenu's title follows the language set above.
        QMenu *input = strip->sourceMenu()->inputMenu();
        QCOMPARE(input->title(), chinese ? QStringLiteral("输入") : QStringLiteral("Input"));
        QAction *in2 = nullptr;
        for (QAction *a : input->actions()) {
            if (a->text() == QLatin1String("IN 2"))
                in2 = a;
        }
        QVERIFY(in2);
        QSignalSpy gorvan(strip.get(), &OutputSideStrip::OutChannelClicked_Gorvan);
        QSignalSpy dalvo(strip.get(), &OutputSideStrip::OutChannelClicked);
        in2->trigger();
        QCOMPARE(gorvan.count(), 1);
        // In the Fennic menu, IN 2 emits OutChannelClicked_Gorvan with 3 and nothing on
        // OutChannelClicked.
        QCOMPARE(int(gorvan.at(0).at(0).value<OUTmode_type_Gorvan>()), 3);
        QCOMPARE(dalvo.count(), 0);
        // The look changes only through the setter.
        auto *button = StripTestSupport::find<QToolButton>(strip.get(), QStringLiteral("toolButton"));
        QCOMPARE(button->text(), QStringLiteral("Mixer"));
        // setOutChannel_Fennic(3) shows IN 2, the same code the menu emitted.
        strip->setOutChannel_Fennic(3);
        QCOMPARE(button->text(), QStringLiteral("IN 2"));
    }

    // Each strip's menu slots write their own debug notes; a choice reaches
    // the slot of the model the menu was built for.
    void menuNotes_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("notes");
        // Expected notes: Loopback_un records nothing on its unbuilt menu, the Gorvan menu writes
        // a note only on Output, and Halcor never does.
        const QStringList none;
        const QStringList two{QStringLiteral("2")};
        const QStringList mixB{QStringLiteral("\"Mix B\"")};
        for (const char *cls : {"Loopback_un", "Loopback", "Output_un", "Output"}) {
            const QString c = QString::fromLatin1(cls);
            // Dalvo rows make no build call and use the menu the strip has from construction.
            QTest::addRow("%s Dalvo", cls) << c << "Dalvo" << "Mix B" << (c == "Loopback_un" ? none : mixB);
            QTest::addRow("%s Bravik", cls) << c << "Bravik" << "Mix B" << two;
            QTest::addRow("%s Fennic", cls) << c << "Fennic" << "Mix B" << two;
            QTest::addRow("%s Gorvan", cls) << c << "Gorvan" << "Mix B" << (c == "Output" ? two : none);
            QTest::addRow("%s Halcor", cls) << c << "Halcor" << "Mix B" << none;
        }
    }
    void menuNotes()
    {
        QFETCH(QString, cls);
        QFETCH(QString, model);
        QFETCH(QString, entry);
        QFETCH(QStringList, notes);
        auto strip = make(cls);
        if (model == QLatin1String("Bravik"))
            strip->buildOutChannelMenu_Bravik();
        else if (model == QLatin1String("Fennic"))
            strip->buildOutChannelMenu_Fennic();
        else if (model == QLatin1String("Gorvan"))
            strip->buildOutChannelMenu_Gorvan();
        else if (model == QLatin1String("Halcor"))
            strip->buildOutChannelMenu_Halcor();
        QAction *chosen = nullptr;
        for (QAction *a : strip->sourceMenu()->mixerMenu()->actions()) {
            if (a->text() == entry)
                chosen = a;
        }
        QVERIFY(chosen);
        QSignalSpy dalvo(strip.get(), &OutputSideStrip::OutChannelClicked);
        QSignalSpy gorvan(strip.get(), &OutputSideStrip::OutChannelClicked_Gorvan);
        QSignalSpy halcor(strip.get(), &OutputSideStrip::OutChannelClicked_Halcor);
        // Clears the recorder, so take() after the trigger returns only this choice's notes.
        StripTestSupport::take();
        chosen->trigger();
        QCOMPARE(StripTestSupport::take(), notes);
        // Exactly one of the three signals fires per choice; Bravik, Fennic and Gorvan all report
        // on the Gorvan signal.
        QCOMPARE(dalvo.count() + gorvan.count() + halcor.count(), 1);
        if (model == QLatin1String("Dalvo"))
            QCOMPARE(int(dalvo.at(0).at(0).value<OUTmode_type>()), 0x20);
        else if (model == QLatin1String("Halcor"))
            QCOMPARE(int(halcor.at(0).at(0).value<OUTmode_type_Halcor>()), 18);
        else
            QCOMPARE(int(gorvan.at(0).at(0).value<OUTmode_type_Gorvan>()), 12);
    }

    void fennicLayout_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::newRow("Output") << "Output";
        QTest::newRow("Output_un") << "Output_un";
    }
    void fennicLayout()
    {
        QFETCH(QString, cls);
        auto strip = make(cls);
        // After a Gorvan build AUX stays hidden; the Fennic build below shows it.
        strip->buildOutChannelMenu_Gorvan();
        auto *aux = StripTestSupport::find<QPushButton>(strip.get(), QStringLiteral("pushButton_AUX"));
        QVERIFY(!aux->isVisibleTo(strip.get()));
        strip->buildOutChannelMenu_Fennic();
        const QStringList names{QStringLiteral("pushButton_HP"), QStringLiteral("pushButton_LINEOUT"),
                                QStringLiteral("pushButton_AUX")};
        // The Fennic build places HP, LINEOUT and AUX in one row at y 222, each 25 by 20 and 31
        // pixels apart.
        const int xs[] = {7, 38, 69};
        for (int i = 0; i < 3; ++i) {
            auto *pb = StripTestSupport::find<QPushButton>(strip.get(), names.at(i));
            QCOMPARE(pb->geometry(), QRect(xs[i], 222, 25, 20));
        }
        QVERIFY(aux->isVisibleTo(strip.get()));
        // LINEOUT reads TRS after the Fennic build.
        QCOMPARE(StripTestSupport::find<QPushButton>(strip.get(), QStringLiteral("pushButton_LINEOUT"))->text(),
                 QStringLiteral("TRS"));
        QCOMPARE(aux->text(), QStringLiteral("AUX"));
    }

    void linkButtonEmitsLinkSignal_data() { addClasses(); }
    // Every class emits LinkSignal once when pushButton_link is clicked.
    void linkButtonEmitsLinkSignal()
    {
        QFETCH(QString, cls);
        auto strip = make(cls);
        QSignalSpy link(strip.get(), &OutputSideStrip::LinkSignal);
        QTest::mouseClick(StripTestSupport::find<QPushButton>(strip.get(), QStringLiteral("pushButton_link")),
                          Qt::LeftButton);
        QCOMPARE(link.count(), 1);
    }
};

QTEST_MAIN(TstOutputStrips)
#include "tst_output_strips.moc"
