/*
 * Builds the program-wide button style sheets from one template, plus two fixed meter sheets,
 * during static initialisation. Each button kind's pair differs mainly in the on background. The
 * off states share one grey background and text colour, and HP and LINEOUT add a picture per
 * state. buttonSheet reads only its arguments, so the order in which these constants are built
 * does not matter.
 */
#include "strips/StyleSheets.h"

namespace {

// The image clause is added only for a non-null image. Example: ("rgb(60, 60, 60)",
// "rgb(161,161,161)", nullptr, "10px") gives a QPushButton rule with that background and text
// colour, no border, a 2 px radius and 10px text, plus a grey 2 px border on hover.
QString buttonSheet(const char *background, const char *color, const char *image, const char *fontSize)
{
    QString sheet = QStringLiteral("QPushButton{       background-color: %1;     color: %2;     ")
                        .arg(QLatin1String(background), QLatin1String(color));
    if (image)
        sheet += QStringLiteral("image: url(%1);     ").arg(QLatin1String(image));
    sheet += QStringLiteral("border:none;     border-radius: 2px;        font-size: %1;}  "
                            "QPushButton:hover{       border: 2px solid gray;      border-radius: 2px;         } ")
                 .arg(QLatin1String(fontSize));
    return sheet;
}

// These are constant-initialised pointers to literals, so they hold their values before the
// QString constants below are built from them.
const char *const kOffBackground = "rgb(60, 60, 60)";
const char *const kOffColor = "rgb(161,161,161)";
const char *const kOnColor = "rgb(214,214,214)";

} // namespace

// GAIN alone uses 11px text; every other kind uses 10px.
const QString StyleSheet_ANTI_off = buttonSheet(kOffBackground, kOffColor, nullptr, "10px");
const QString StyleSheet_ANTI_on = buttonSheet("rgb(104,188,212)", kOnColor, nullptr, "10px");
const QString StyleSheet_INST_off = buttonSheet(kOffBackground, kOffColor, nullptr, "10px");
const QString StyleSheet_INST_on = buttonSheet("rgb(234,144,71)", kOnColor, nullptr, "10px");
const QString StyleSheet_MONI_off = buttonSheet(kOffBackground, kOffColor, nullptr, "10px");
const QString StyleSheet_MONI_on = buttonSheet("rgb(39,87,215)", kOnColor, nullptr, "10px");
const QString StyleSheet_MUTE_off = buttonSheet(kOffBackground, kOffColor, nullptr, "10px");
const QString StyleSheet_MUTE_on = buttonSheet("rgb(150,39,36)", kOnColor, nullptr, "10px");
const QString StyleSheet_P48V_off = buttonSheet(kOffBackground, kOffColor, nullptr, "10px");
const QString StyleSheet_P48V_on = buttonSheet("rgb(234,78,78)", kOnColor, nullptr, "10px");
const QString StyleSheet_SOLO_off = buttonSheet(kOffBackground, kOffColor, nullptr, "10px");
const QString StyleSheet_SOLO_on = buttonSheet("rgb(218,169,62)", kOnColor, nullptr, "10px");
// The pictures are Qt resource paths; the on state switches to a second picture.
const QString StyleSheet_HP_off = buttonSheet(kOffBackground, kOffColor, ":/images/HP.png", "10px");
const QString StyleSheet_HP_on = buttonSheet("rgb(66,97,192)", kOnColor, ":/images/HP_214.png", "10px");
const QString StyleSheet_LINEOUT_off = buttonSheet(kOffBackground, kOffColor, ":/images/LINEOUT.png", "10px");
const QString StyleSheet_LINEOUT_on = buttonSheet("rgb(66,97,192)", kOnColor, ":/images/LINEOUT_214.png", "10px");
const QString StyleSheet_AUX_off = buttonSheet(kOffBackground, kOffColor, nullptr, "10px");
const QString StyleSheet_AUX_on = buttonSheet("rgb(66,97,192)", kOnColor, nullptr, "10px");
const QString StyleSheet_GAIN_off = buttonSheet(kOffBackground, kOffColor, nullptr, "11px");
const QString StyleSheet_GAIN_on = buttonSheet("rgb(8,150,64)", kOnColor, nullptr, "11px");

const QString StyleSheet_METER_bar = QStringLiteral(
    "QProgressBar{ border:none; border-radius: 1px;"
    " background: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1,"
    " stop:0 #f64847, stop:0.15 #a77d43, stop:0.3 #0f9640, stop:1 #009641); }"
    " QProgressBar::chunk{ background-color: #2e2e2e; border-radius: 1px; }");

const QString StyleSheet_METER_lamp = QStringLiteral(
    "QProgressBar{ border:none; border-radius: 1px; background-color: #2e2e2e; }"
    " QProgressBar::chunk{ background-color: #f64847; border-radius: 1px; }");
