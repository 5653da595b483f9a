#pragma once

// Identifiers carried by the strips' signals, and the output source codes.
//
// Usage:
//     signals: void PButtonClicked(PButton_ID PButtonID);
//              void VolumeChanged(Pusgbar_ID PusgbarID, int volume);
//     emit VolumeChanged(Pusgbar_ID::Slider_L, 90);
// Source codes are device values, sent unchanged as the value of an output's
// source command: never renumber them. Labels and menus of the codes live in
// SourceMenu.
//
// All types are declared as Qt meta types, so QSignalSpy and queued
// connections can carry them.

#include <QMetaType>

// Which button of a mixer or output-side strip was pressed.
enum PButton_ID {
    PButtonID_SOLO_L = 0,
    PButtonID_SOLO_R = 1,
    PButtonID_MUTE_L = 2,
    PButtonID_MUTE_R = 3,
    PButtonID_ANTI_L = 4,
    PButtonID_ANTI_R = 5,
    PButtonID_SOLO = 6,
    PButtonID_MUTE = 7,
    PButtonID_ANTI = 8,
    PButtonID_HP = 9,
    PButtonID_LINEOUT = 10,
    PButtonID_AUX = 11,
};

// Which continuous control of a strip changed.
enum class Pusgbar_ID {
    Slider_L = 0,
    Slider_R = 1,
    Slider_LR = 2,
    Balance_L = 3,
    Balance_R = 4,
};

// Source codes of model Dalvo: mix buses in bits 4-7, playback pairs in
// bits 8-11, inputs in bits 12-15.
enum OUTmode_type {
    OUTmode_MixA = 0x10,
    OUTmode_MixB = 0x20,
    OUTmode_MixC = 0x30,
    OUTmode_Playback12 = 0x100,
    OUTmode_Playback34 = 0x200,
    OUTmode_Playback56 = 0x300,
    OUTmode_IN1 = 0x1000,
    OUTmode_IN2 = 0x2000,
    OUTmode_IN12 = 0x3000,
};

// Source codes of models Bravik, Fennic and Gorvan (labels differ per model).
enum OUTmode_type_Gorvan {
    OUTmode_Gorvan_IN1 = 1,
    OUTmode_Gorvan_IN2 = 2,
    OUTmode_Gorvan_IN3 = 3,
    OUTmode_Gorvan_IN4 = 4,
    OUTmode_Gorvan_IN12 = 5,
    OUTmode_Gorvan_IN34 = 6,
    OUTmode_Gorvan_Playback12 = 7,
    OUTmode_Gorvan_Playback34 = 8,
    OUTmode_Gorvan_Playback56 = 9,
    OUTmode_Gorvan_Playback78 = 10,
    OUTmode_Gorvan_MixA = 11,
    OUTmode_Gorvan_MixB = 12,
    OUTmode_Gorvan_MixC = 13,
    OUTmode_Gorvan_MixD = 14,
};

// Source codes of model Halcor.
enum OUTmode_type_Halcor {
    OUTmode_Halcor_IN1 = 1,
    OUTmode_Halcor_IN2 = 2,
    OUTmode_Halcor_IN3 = 3,
    OUTmode_Halcor_IN4 = 4,
    OUTmode_Halcor_IN5 = 5,
    OUTmode_Halcor_IN6 = 6,
    OUTmode_Halcor_IN7 = 7,
    OUTmode_Halcor_IN8 = 8,
    OUTmode_Halcor_IN12 = 9,
    OUTmode_Halcor_IN34 = 10,
    OUTmode_Halcor_IN56 = 11,
    OUTmode_Halcor_IN78 = 12,
    OUTmode_Halcor_Playback12 = 13,
    OUTmode_Halcor_Playback34 = 14,
    OUTmode_Halcor_Playback56 = 15,
    OUTmode_Halcor_Playback78 = 16,
    OUTmode_Halcor_MixA = 17,
    OUTmode_Halcor_MixB = 18,
    OUTmode_Halcor_MixC = 19,
    OUTmode_Halcor_MixD = 20,
};

Q_DECLARE_METATYPE(PButton_ID)
Q_DECLARE_METATYPE(Pusgbar_ID)
Q_DECLARE_METATYPE(OUTmode_type)
Q_DECLARE_METATYPE(OUTmode_type_Gorvan)
Q_DECLARE_METATYPE(OUTmode_type_Halcor)

// Registers the types above by name (for string-based connections and
// queued signals). Safe to call any number of times.
void registerStripIdentifierTypes();
