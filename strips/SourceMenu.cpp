/*
 * Maps output-source codes to menu labels for each device model, and drives a tool button's source
 * menu. Each table pairs a code with a label. build fills the three submenus from the model's
 * layout. trigger turns a chosen action's text back into a code and emits that model's typed
 * signal. show goes from a code to its label and restyles the button.
 */
#include "strips/SourceMenu.h"

#include "app/Globals.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <utility>
#include <vector>

namespace {

// code is the device value, sent unchanged; label is both the menu text and the lookup key.
struct Entry
{
    int code;
    const char *label;
};

using Table = std::vector<Entry>;

// It is a function-local static, so the table is built once, on first use; Dalvo's codes are bit
// fields, while the other models use running numbers.
const Table &dalvoTable()
{
    static const Table t = {
        {0x10, "Mix A"}, {0x20, "Mix B"}, {0x30, "Mix C"},
        {0x100, "Playback 1/2"}, {0x200, "Playback 3/4"}, {0x300, "Playback 5/6"},
        {0x1000, "IN 1"}, {0x2000, "IN 2"}, {0x3000, "IN1+2"},
    };
    return t;
}

// Bravik, Fennic and Gorvan share codes 1..14 and differ only in the labels of codes 1 to 3; the
// table is returned by value, so each model keeps its own static copy.
Table gorvanFamily(const char *in1, const char *in2, const char *in3)
{
    return {
        {1, in1}, {2, in2}, {3, in3}, {4, "IN 4"}, {5, "IN1+2"}, {6, "IN3+4"},
        {7, "Playback 1/2"}, {8, "Playback 3/4"}, {9, "Playback 5/6"}, {10, "Playback 7/8"},
        {11, "Mix A"}, {12, "Mix B"}, {13, "Mix C"}, {14, "Mix D"},
    };
}

const Table &halcorTable()
{
    static const Table t = {
        {1, "IN 1"}, {2, "IN 2"}, {3, "IN 3"}, {4, "IN 4"},
        {5, "IN 5"}, {6, "IN 6"}, {7, "IN 7"}, {8, "IN 8"},
        {9, "IN1+2"}, {10, "IN3+4"}, {11, "IN5+6"}, {12, "IN7+8"},
        {13, "Playback 1/2"}, {14, "Playback 3/4"}, {15, "Playback 5/6"}, {16, "Playback 7/8"},
        {17, "Mix A"}, {18, "Mix B"}, {19, "Mix C"}, {20, "Mix D"},
    };
    return t;
}

// Example: code("Analog IN") gives 1 on Bravik but -1 on Gorvan, whose code 1 is labelled "IN 1".
const Table &table(DeviceModel model)
{
    static const Table bravik = gorvanFamily("Analog IN", "Mobile IN", "IN 3");
    static const Table fennic = gorvanFamily("IN 1", "Mobile IN", "IN 2");
    static const Table gorvan = gorvanFamily("IN 1", "IN 2", "IN 3");
    switch (model) {
    case DeviceModel::Dalvo: return dalvoTable();
    case DeviceModel::Bravik: return bravik;
    case DeviceModel::Fennic: return fennic;
    case DeviceModel::Gorvan: return gorvan;
    case DeviceModel::Halcor: return halcorTable();
    }
    return dalvoTable();
}

// Labels per submenu in display order; a label missing from the model's table would emit nothing
// when chosen.
struct Layout
{
    std::vector<const char *> mixer;
    std::vector<const char *> input;
    std::vector<const char *> playback;
};

// A menu may list fewer sources than its table decodes: Halcor's layout has no Mix D although code
// 20 has a label, and Bravik's layout shows only two inputs.
const Layout &layout(DeviceModel model)
{
    static const Layout dalvo = {
        {"Mix A", "Mix B", "Mix C"},
        {"IN 1", "IN 2", "IN1+2"},
        {"Playback 1/2", "Playback 3/4", "Playback 5/6"}};
    static const Layout bravik = {
        {"Mix A", "Mix B", "Mix C", "Mix D"},
        {"Analog IN", "Mobile IN"},
        {"Playback 1/2", "Playback 3/4", "Playback 5/6", "Playback 7/8"}};
    static const Layout fennic = {
        {"Mix A", "Mix B", "Mix C", "Mix D"},
        {"IN 1", "IN 2", "IN1+2", "Mobile IN"},
        {"Playback 1/2", "Playback 3/4", "Playback 5/6", "Playback 7/8"}};
    static const Layout gorvan = {
        {"Mix A", "Mix B", "Mix C", "Mix D"},
        {"IN 1", "IN 2", "IN 3", "IN 4", "IN1+2", "IN3+4"},
        {"Playback 1/2", "Playback 3/4", "Playback 5/6", "Playback 7/8"}};
    static const Layout halcor = {
        {"Mix A", "Mix B", "Mix C"},
        {"IN 1", "IN 2", "IN 3", "IN 4", "IN 5", "IN 6", "IN 7", "IN 8",
         "IN1+2", "IN3+4", "IN5+6", "IN7+8"},
        {"Playback 1/2", "Playback 3/4", "Playback 5/6", "Playback 7/8"}};
    switch (model) {
    case DeviceModel::Dalvo: return dalvo;
    case DeviceModel::Bravik: return bravik;
    case DeviceModel::Fennic: return fennic;
    case DeviceModel::Gorvan: return gorvan;
    case DeviceModel::Halcor: return halcor;
    }
    return dalvo;
}

void fill(QMenu *menu, const std::vector<const char *> &labels)
{
    for (const char *label : labels)
        menu->addAction(QString::fromUtf8(label));
}

} // namespace

// m_menu has no parent widget, so the destructor deletes it; the submenus are its children and are
// deleted with it.
SourceMenu::SourceMenu(QToolButton *button, Look look, QObject *parent)
    : QObject(parent)
    , m_button(button)
    , m_look(look)
    , m_menu(new QMenu(nullptr))
{
    m_button->setStyleSheet(buttonStyle(QString(), m_look.mixCHoverRadius));
    m_button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_button->setPopupMode(QToolButton::InstantPopup);

    const bool chinese = gSystemSetting.isChinese();
    m_mixer = new QMenu(chinese ? QStringLiteral("混音") : QStringLiteral("Mixer"), m_menu);
    m_input = new QMenu(chinese ? QStringLiteral("输入") : QStringLiteral("Input"), m_menu);
    m_playback = new QMenu(chinese ? QStringLiteral("回放") : QStringLiteral("Playback"), m_menu);

    m_menu->setStyleSheet(menuStyle(chinese ? m_look.chineseTopPadding : 24));
    m_mixer->setStyleSheet(menuStyle(24));
    m_input->setStyleSheet(menuStyle(24));
    m_playback->setStyleSheet(menuStyle(24));

    m_menu->addMenu(m_mixer);
    m_menu->addMenu(m_input);
    m_menu->addMenu(m_playback);
    // The menu starts with the Dalvo entries, so the button has a working menu before a strip
    // calls build.
    build(DeviceModel::Dalvo);

    m_button->setMenu(m_menu);
    // This is the default route, which decodes with m_model; routeTo disconnects the previous
    // route, so connections never stack.
    routeTo(this, &SourceMenu::onTriggered);
}

SourceMenu::~SourceMenu()
{
    // m_button reads null once the strip has deleted its button; the menu is detached only while
    // this button still holds it.
    if (m_button && m_button->menu() == m_menu)
        m_button->setMenu(nullptr);
    delete m_menu;
}

void SourceMenu::build(DeviceModel model)
{
    m_model = model;
    m_mixer->clear();
    m_input->clear();
    m_playback->clear();
    const Layout &l = layout(model);
    fill(m_mixer, l.mixer);
    fill(m_input, l.input);
    fill(m_playback, l.playback);
}

void SourceMenu::onTriggered(QAction *action)
{
    trigger(m_model, action);
}

// Example: on Halcor, the text "IN5+6" gives code 11 and emits halcorChosen(OUTmode_Halcor_IN56);
// "Analog IN" is not in Halcor's table, so the call returns false and emits nothing.
bool SourceMenu::trigger(DeviceModel model, QAction *action)
{
    if (!action)
        return false;
    // The model argument, not m_model, picks the table, so a strip can decode with a model other
    // than the one from the last build.
    const int c = code(model, action->text());
    if (c < 0)
        return false;
    switch (model) {
    case DeviceModel::Dalvo:
        emit dalvoChosen(OUTmode_type(c));
        break;
    case DeviceModel::Bravik:
    case DeviceModel::Fennic:
    case DeviceModel::Gorvan:
        emit gorvanChosen(OUTmode_type_Gorvan(c));
        break;
    case DeviceModel::Halcor:
        emit halcorChosen(OUTmode_type_Halcor(c));
        break;
    }
    return true;
}

// Example: show(Dalvo, 0x20) shows "Mix B" in blue; show(Dalvo, 5) finds no label and leaves the
// button as it was.
bool SourceMenu::show(DeviceModel model, int c)
{
    const QString text = label(model, c);
    if (text.isEmpty())
        return false;
    m_button->setText(text);
    m_button->setStyleSheet(buttonStyle(text, m_look.mixCHoverRadius));
    m_button->update();
    return true;
}

QString SourceMenu::label(DeviceModel model, int c)
{
    for (const Entry &e : table(model)) {
        if (e.code == c)
            return QString::fromUtf8(e.label);
    }
    return QString();
}

int SourceMenu::code(DeviceModel model, const QString &text)
{
    for (const Entry &e : table(model)) {
        // Matching is exact and case-sensitive, so action text that has been translated or changed
        // never matches.
        if (text == QLatin1String(e.label))
            return e.code;
    }
    return -1;
}

QString SourceMenu::menuStyle(int padding)
{
    return QStringLiteral(
               "QMenu {background-color: rgb(0, 0, 0);color: rgb(216,216,216);"
               "border: 1px solid rgb(172, 172, 172);border-radius: 2px; }"
               "QMenu::item {background-color: transparent;border-bottom: 1px solid rgb(172, 172, 172);"
               "padding:3px %1px;margin:0px 0px; }"
               "QMenu::item:selected {background-color: rgb(66,66,66); }")
        .arg(padding);
}

// Only the four mix labels get a colour; Mix C takes its hover radius from the caller, Mix D uses
// 5 and the others 3.
QString SourceMenu::buttonStyle(const QString &text, int mixCHoverRadius)
{
    QString colour;
    int radius = 3;
    if (text == QLatin1String("Mix A")) {
        colour = QStringLiteral("#75CB75");
    } else if (text == QLatin1String("Mix B")) {
        colour = QStringLiteral("#309BE8");
    } else if (text == QLatin1String("Mix C")) {
        colour = QStringLiteral("#EBCD29");
        radius = mixCHoverRadius;
    } else if (text == QLatin1String("Mix D")) {
        colour = QStringLiteral("#FFA500");
        radius = 5;
    }
    if (colour.isEmpty()) {
        return QStringLiteral("QToolButton{    color: rgb(216, 216, 216);     border:none; } "
                              "QToolButton:hover{     border: 2px solid gray;     border-radius: 3px; } ");
    }
    return QStringLiteral("QToolButton{     color:%1;     border:none; } "
                          "QToolButton:hover{     border: 2px solid gray;     border-radius: %2px; } ")
        .arg(colour)
        .arg(radius);
}
