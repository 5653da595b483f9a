#pragma once

// Program-wide button looks: one off/on style sheet pair per button kind.
//
// Usage: the console keeps the state and the strip shows it:
//     button->setStyleSheet(on ? StyleSheet_MUTE_on : StyleSheet_MUTE_off);
// The meter bars and overload lamps of every strip share StyleSheet_METER_bar
// and StyleSheet_METER_lamp (LevelMeter and OverloadLamp apply them).
//
// The constants are plain program-wide QStrings, built before main() runs
// and never changed.

#include <QString>

extern const QString StyleSheet_ANTI_off;
extern const QString StyleSheet_ANTI_on;
extern const QString StyleSheet_INST_off;
extern const QString StyleSheet_INST_on;
extern const QString StyleSheet_MONI_off;
extern const QString StyleSheet_MONI_on;
extern const QString StyleSheet_MUTE_off;
extern const QString StyleSheet_MUTE_on;
extern const QString StyleSheet_P48V_off;
extern const QString StyleSheet_P48V_on;
extern const QString StyleSheet_SOLO_off;
extern const QString StyleSheet_SOLO_on;
extern const QString StyleSheet_HP_off;
extern const QString StyleSheet_HP_on;
extern const QString StyleSheet_LINEOUT_off;
extern const QString StyleSheet_LINEOUT_on;
extern const QString StyleSheet_AUX_off;
extern const QString StyleSheet_AUX_on;
extern const QString StyleSheet_GAIN_off;
extern const QString StyleSheet_GAIN_on;

// Vertical level bar drawn inverted: the dark chunk covers the level colour.
extern const QString StyleSheet_METER_bar;
// Overload lamp: value 1 is a red lamp, 0 a dark one.
extern const QString StyleSheet_METER_lamp;
