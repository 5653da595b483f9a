// Source menus of the output-side strips: entries per model, decoding,
// display, Chinese titles, and one emission per choice.

#include "app/Globals.h"
#include "strips/SourceMenu.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// Checks SourceMenu, which hangs Mixer, Input and Playback submenus off a QToolButton and turns a
// chosen entry into one of three signals depending on the device model. Each test makes a fresh
// button and menu, fills the submenus with build() for a model, triggers an action, and records
// what was emitted with a Catcher or a QSignalSpy. trigger() and show() are also called directly
// with a model and an action or a code, without going through the menu. The global language
// setting is shared by all tests: init() resets it to English before each one, because
// chineseTitles switches it.
Q_DECLARE_METATYPE(DeviceModel)

namespace {

// Returns the action labels of a menu in display order; for the top menu these are the submenu
// titles, which is how entries() checks the Mixer/Input/Playback row.
QStringList texts(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << a->text();
    return out;
}

// Returns the first action whose label matches exactly, or nullptr; signalFamilyPerModel and
// chineseTitles use the result without checking it, so those tests rely on the label being
// present.
QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Builds the menu for every model except Dalvo; Dalvo rows use the menu as constructed, and
// signalFamilyPerModel shows that such a menu already emits dalvoChosen for Mix A before any
// build() call.
void build(SourceMenu &menu, DeviceModel model)
{
    if (model != DeviceModel::Dalvo)
        menu.build(model);
}

// Counts every emission of the three signals; returns {count, last code}.
struct Catcher
{
    int count = 0;
    // -1 means nothing has been emitted yet; decodeOffMenuLabels reads this after each trigger.
    int code = -1;
    explicit Catcher(SourceMenu *menu)
    {
        // Each enum value is stored as a plain int, so rows from every model family can be checked
        // against one int column.
        QObject::connect(menu, &SourceMenu::dalvoChosen, [this](OUTmode_type c) { ++count; code = c; });
        QObject::connect(menu, &SourceMenu::gorvanChosen, [this](OUTmode_type_Gorvan c) { ++count; code = c; });
        QObject::connect(menu, &SourceMenu::halcorChosen, [this](OUTmode_type_Halcor c) { ++count; code = c; });
    }
};

} // namespace

class TestSourceMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void entries_data();
    void entries();
    void choosingEmitsOnce_data();
    void choosingEmitsOnce();
    void signalFamilyPerModel();
    void decodeOffMenuLabels();
    void display_data();
    void display();
    void chineseTitles();
    void buttonSetup();
};

// Runs before every test function; chineseTitles sets the global language, and without this reset
// later tests would get Chinese menu titles.
void TestSourceMenu::init()
{
    gSystemSetting.Language = QStringLiteral("English");
}

void TestSourceMenu::entries_data()
{
    // One row per model, giving the expected labels of each submenu in order; Dalvo has three
    // mixes and three playback pairs, while Halcor has three mixes but four playback pairs.
    QTest::addColumn<DeviceModel>("model");
    QTest::addColumn<QStringList>("mixer");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("playback");

    const QStringList pb3 = {"Playback 1/2", "Playback 3/4", "Playback 5/6"};
    const QStringList pb4 = pb3 + QStringList{"Playback 7/8"};
    const QStringList mix3 = {"Mix A", "Mix B", "Mix C"};
    const QStringList mix4 = mix3 + QStringList{"Mix D"};
    QTest::newRow("Dalvo") << DeviceModel::Dalvo << mix3 << QStringList{"IN 1", "IN 2", "IN1+2"} << pb3;
    QTest::newRow("Bravik") << DeviceModel::Bravik << mix4 << QStringList{"Analog IN", "Mobile IN"} << pb4;
    QTest::newRow("Fennic") << DeviceModel::Fennic << mix4 << QStringList{"IN 1", "IN 2", "IN1+2", "Mobile IN"} << pb4;
    QTest::newRow("Gorvan") << DeviceModel::Gorvan << mix4
                            << QStringList{"IN 1", "IN 2", "IN 3", "IN 4", "IN1+2", "IN3+4"} << pb4;
    QTest::newRow("Halcor") << DeviceModel::Halcor << mix3
                            << QStringList{"IN 1", "IN 2", "IN 3", "IN 4", "IN 5", "IN 6", "IN 7", "IN 8",
                                           "IN1+2", "IN3+4", "IN5+6", "IN7+8"}
                            << pb4;
}

void TestSourceMenu::entries()
{
    QFETCH(DeviceModel, model);
    QFETCH(QStringList, mixer);
    QFETCH(QStringList, input);
    QFETCH(QStringList, playback);

    QToolButton button;
    SourceMenu menu(&button, SourceMenu::Look{});
    build(menu, model);
    build(menu, model);   // a second build does not add entries twice
    QCOMPARE(texts(menu.menu()), (QStringList{"Mixer", "Input", "Playback"}));
    QCOMPARE(texts(menu.mixerMenu()), mixer);
    QCOMPARE(texts(menu.inputMenu()), input);
    QCOMPARE(texts(menu.playbackMenu()), playback);
}

void TestSourceMenu::choosingEmitsOnce_data()
{
    QTest::addColumn<DeviceModel>("model");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");

    // The same label can carry a different code on each model: Mix D gives 14 on Gorvan here but
    // 20 on Halcor in decodeOffMenuLabels.
    QTest::newRow("Dalvo Mix B") << DeviceModel::Dalvo << "Mix B" << 0x20;
    QTest::newRow("Dalvo IN1+2") << DeviceModel::Dalvo << "IN1+2" << 0x3000;
    QTest::newRow("Dalvo Playback 5/6") << DeviceModel::Dalvo << "Playback 5/6" << 0x300;
    QTest::newRow("Bravik Analog IN") << DeviceModel::Bravik << "Analog IN" << 1;
    QTest::newRow("Bravik Mobile IN") << DeviceModel::Bravik << "Mobile IN" << 2;
    QTest::newRow("Fennic IN 2") << DeviceModel::Fennic << "IN 2" << 3;
    QTest::newRow("Fennic IN1+2") << DeviceModel::Fennic << "IN1+2" << 5;
    QTest::newRow("Fennic Mobile IN") << DeviceModel::Fennic << "Mobile IN" << 2;
    QTest::newRow("Gorvan IN3+4") << DeviceModel::Gorvan << "IN3+4" << 6;
    QTest::newRow("Gorvan Playback 7/8") << DeviceModel::Gorvan << "Playback 7/8" << 10;
    QTest::newRow("Gorvan Mix D") << DeviceModel::Gorvan << "Mix D" << 14;
    QTest::newRow("Halcor IN 8") << DeviceModel::Halcor << "IN 8" << 8;
    QTest::newRow("Halcor IN7+8") << DeviceModel::Halcor << "IN7+8" << 12;
    QTest::newRow("Halcor Playback 1/2") << DeviceModel::Halcor << "Playback 1/2" << 13;
    QTest::newRow("Halcor Mix C") << DeviceModel::Halcor << "Mix C" << 19;
}

void TestSourceMenu::choosingEmitsOnce()
{
    QFETCH(DeviceModel, model);
    QFETCH(QString, text);
    QFETCH(int, code);

    QToolButton button;
    SourceMenu menu(&button, SourceMenu::Look{});
    build(menu, model);
    build(menu, model);   // rebuilding never stacks connections
    // Connected only after both builds, so the counts come from triggers alone; a connection
    // doubled by rebuilding would show up as a count of 2 after a single trigger.
    Catcher catcher(&menu);

    QAction *action = nullptr;
    // Searches the mixer, input and playback submenus in that order and keeps the first match; the
    // labels in entries_data never repeat across submenus, so the order does not change which
    // action is found.
    for (QMenu *sub : {menu.mixerMenu(), menu.inputMenu(), menu.playbackMenu()})
        if (!action)
            action = entry(sub, text);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(catcher.count, 1);
    QCOMPARE(catcher.code, code);

    // The same choice again emits again.
    action->trigger();
    QCOMPARE(catcher.count, 2);
}

void TestSourceMenu::signalFamilyPerModel()
{
    QToolButton button;
    SourceMenu menu(&button, SourceMenu::Look{});
    QSignalSpy dalvo(&menu, &SourceMenu::dalvoChosen);
    QSignalSpy gorvan(&menu, &SourceMenu::gorvanChosen);
    QSignalSpy halcor(&menu, &SourceMenu::halcorChosen);

    // No build() yet: the freshly constructed menu already holds Mix A and emits on the Dalvo
    // signal.
    entry(menu.mixerMenu(), "Mix A")->trigger();
    QCOMPARE(dalvo.count(), 1);
    // Fennic emits on the Gorvan signal with the Gorvan enum; after this rebuild Mix A emits
    // gorvanChosen, not dalvoChosen.
    menu.build(DeviceModel::Fennic);
    entry(menu.mixerMenu(), "Mix A")->trigger();
    QCOMPARE(gorvan.count(), 1);
    QCOMPARE(gorvan.at(0).at(0).value<OUTmode_type_Gorvan>(), OUTmode_Gorvan_MixA);
    menu.build(DeviceModel::Halcor);
    entry(menu.mixerMenu(), "Mix A")->trigger();
    QCOMPARE(halcor.count(), 1);
    QCOMPARE(halcor.at(0).at(0).value<OUTmode_type_Halcor>(), OUTmode_Halcor_MixA);
    // Three triggers give three emissions in total, so each rebuild replaced the previous family's
    // connection rather than adding to it.
    QCOMPARE(dalvo.count() + gorvan.count() + halcor.count(), 3);
}

void TestSourceMenu::decodeOffMenuLabels()
{
    QToolButton button;
    SourceMenu menu(&button, SourceMenu::Look{});
    Catcher catcher(&menu);

    // This action belongs to no menu; trigger() decodes its label for the given model, so "Mix D"
    // on Halcor gives 20.
    QAction mixD(QStringLiteral("Mix D"));
    QVERIFY(menu.trigger(DeviceModel::Halcor, &mixD));
    QCOMPARE(catcher.code, 20);

    QAction in3(QStringLiteral("IN 3"));
    // Bravik's menu has no "IN 3", yet trigger() still maps the label to 3, so decoding goes by
    // the label and not by which entries the model's menu shows.
    QVERIFY(menu.trigger(DeviceModel::Bravik, &in3));
    QCOMPARE(catcher.code, 3);

    QAction unknown(QStringLiteral("Mix E"));
    // An unknown label returns false and emits nothing, and so does Playback 7/8 on Dalvo, which
    // has only three playback pairs; the count therefore stays at the two earlier emissions.
    QVERIFY(!menu.trigger(DeviceModel::Gorvan, &unknown));
    QAction dalvoPb78(QStringLiteral("Playback 7/8"));
    QVERIFY(!menu.trigger(DeviceModel::Dalvo, &dalvoPb78));
    QCOMPARE(catcher.count, 2);
}

void TestSourceMenu::display_data()
{
    QTest::addColumn<DeviceModel>("model");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");      // empty: unchanged
    QTest::addColumn<QString>("colour");    // empty: default look

    // A coloured row expects the label plus that colour in the style sheet, and an uncoloured row
    // keeps the default look; codes a model does not know (Dalvo 0x400, Gorvan 15, Halcor 0 and
    // 21) leave the button untouched.
    QTest::newRow("Dalvo Mix B") << DeviceModel::Dalvo << 0x20 << "Mix B" << "#309BE8";
    QTest::newRow("Dalvo 0x400") << DeviceModel::Dalvo << 0x400 << "" << "";
    QTest::newRow("Bravik 3") << DeviceModel::Bravik << 3 << "IN 3" << "";
    QTest::newRow("Bravik 1") << DeviceModel::Bravik << 1 << "Analog IN" << "";
    QTest::newRow("Fennic 3") << DeviceModel::Fennic << 3 << "IN 2" << "";
    QTest::newRow("Fennic 11") << DeviceModel::Fennic << 11 << "Mix A" << "#75CB75";
    QTest::newRow("Gorvan 13") << DeviceModel::Gorvan << 13 << "Mix C" << "#EBCD29";
    QTest::newRow("Gorvan 15") << DeviceModel::Gorvan << 15 << "" << "";
    QTest::newRow("Halcor 5") << DeviceModel::Halcor << 5 << "IN 5" << "";
    QTest::newRow("Halcor 20") << DeviceModel::Halcor << 20 << "Mix D" << "#FFA500";
    QTest::newRow("Halcor 21") << DeviceModel::Halcor << 21 << "" << "";
    QTest::newRow("Halcor 0") << DeviceModel::Halcor << 0 << "" << "";
}

void TestSourceMenu::display()
{
    QFETCH(DeviceModel, model);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, colour);

    QToolButton button;
    button.setText("Mixer");
    // Look{5, 36}: in coloured rows the first value becomes the border-radius for Mix C and Mix D,
    // while Mix A and Mix B use 3px.
    SourceMenu menu(&button, SourceMenu::Look{5, 36});
    // The style sheet set by the constructor, holding the default grey, is the baseline that every
    // row compares against.
    const QString defaultLook = button.styleSheet();
    QVERIFY(defaultLook.contains("rgb(216, 216, 216)"));

    // show() returns true exactly when it recognises the code, and only then does it change the
    // button.
    QCOMPARE(menu.show(model, code), !text.isEmpty());
    if (text.isEmpty()) {
        QCOMPARE(button.text(), QString("Mixer"));
        QCOMPARE(button.styleSheet(), defaultLook);
        return;
    }
    QCOMPARE(button.text(), text);
    if (colour.isEmpty()) {
        QCOMPARE(button.styleSheet(), defaultLook);
    } else {
        QVERIFY2(button.styleSheet().contains("color:" + colour + ";"), qPrintable(button.styleSheet()));
        const int radius = (text == "Mix C" || text == "Mix D") ? 5 : 3;
        QVERIFY(button.styleSheet().contains(QString("border-radius: %1px;").arg(radius)));
    }
}

void TestSourceMenu::chineseTitles()
{
    gSystemSetting.Language = QStringLiteral("简体中文");
    QToolButton button;
    SourceMenu menu(&button, SourceMenu::Look{3, 38});
    menu.build(DeviceModel::Gorvan);
    QCOMPARE(texts(menu.menu()), (QStringList{"混音", "输入", "回放"}));
    // In Chinese the top menu takes its padding from Look{3, 38} while submenus use 24px; the
    // English menu made later with the same Look also gets 24px on its top menu, so the second
    // Look value shows up only on the Chinese top menu.
    QVERIFY(menu.menu()->styleSheet().contains("padding:3px 38px"));
    QVERIFY(menu.mixerMenu()->styleSheet().contains("padding:3px 24px"));
    // Only the titles are translated; entry labels stay in English, so lookups by English text
    // still work.
    QCOMPARE(texts(menu.inputMenu()).first(), QString("IN 1"));

    Catcher catcher(&menu);
    entry(menu.playbackMenu(), "Playback 1/2")->trigger();
    // The language does not change decoding: Gorvan's Playback 1/2 still emits 7.
    QCOMPARE(catcher.code, 7);

    gSystemSetting.Language = QStringLiteral("English");
    SourceMenu english(&button, SourceMenu::Look{3, 38});
    QVERIFY(english.menu()->styleSheet().contains("padding:3px 24px"));
}

void TestSourceMenu::buttonSetup()
{
    QToolButton button;
    SourceMenu menu(&button, SourceMenu::Look{});
    QCOMPARE(button.menu(), menu.menu());
    QCOMPARE(button.popupMode(), QToolButton::InstantPopup);
    QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // The popup menu has no parent widget, so the button does not own it.
    QCOMPARE(menu.menu()->parentWidget(), nullptr);
}

QTEST_MAIN(TestSourceMenu)
#include "tst_sourcemenu.moc"
