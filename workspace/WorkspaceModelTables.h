/*
 * Describes each model's workspace document as constant tables. There are root values, each bound
 * to one model member, and group rows in document order. Each group row carries an index into the
 * inputs, outputs, live or banks array of member pointers. Walks go through a table to reach
 * fields in a concrete parameter model. The solo bit masks and mix entry counts fix how many
 * sources each model's solo pairs and mix blocks hold.
 */
#pragma once

// Per-model tables of the workspace document: its root values, its group
// objects in document order and where each lives in the model's parameter
// model. The walks in WorkspaceRecordWalk.h and WorkspaceJson.cpp are driven
// by these tables; nothing here has behaviour of its own.

#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ParmeterIntegration_Fennic.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "device/ParmeterIntegration_Halcor.h"
#include "workspace/WorkspaceRecordWalk.h"

#include <cstdint>

namespace WorkspaceModelTables {

enum class RootKind { Number, Flag, Text };

// Only the member pointer that matches kind is set; the other two are null. The helpers below are
// the only way the tables build rows.
template <class Model>
struct RootRow
{
    const char *key;
    RootKind kind;
    int32_t Model::*number;
    uint8_t Model::*flag;
    QString Model::*text;
};

template <class Model>
constexpr RootRow<Model> numberRow(const char *key, int32_t Model::*f) { return {key, RootKind::Number, f, nullptr, nullptr}; }
template <class Model>
constexpr RootRow<Model> flagRow(const char *key, uint8_t Model::*f) { return {key, RootKind::Flag, nullptr, f, nullptr}; }
template <class Model>
constexpr RootRow<Model> textRow(const char *key, QString Model::*f) { return {key, RootKind::Text, nullptr, nullptr, f}; }

enum class GroupKind { Input, Output, LiveMix, Bank };

// index selects from the array that kind names. Input indexes inputs, Output indexes outputs, Bank
// indexes banks; the LiveMix row always uses 0.
struct GroupRow
{
    const char *key;
    GroupKind kind;
    int index;                                   // 0-based record or bank index
    // Only output rows set this, choosing which extra keys an output pair carries. Every other row
    // keeps Base.
    WorkspaceRecordWalk::OutputKeys keys = WorkspaceRecordWalk::OutputKeys::Base;
};

// A solo pair (mode and mask) somewhere in the program.
struct SoloRef
{
    uint8_t *enable;
    uint16_t *mask;
};

using OK = WorkspaceRecordWalk::OutputKeys;

// ---- Dalvo ----------------------------------------------------------------
struct Dalvo
{
    using Model = ParmeterIntegration_Dalvo;
    using Out = OUTParmeter;
    using Bank = MixSave_Dalvo;
    static constexpr int MixEntries = 4;
    // One bit per input, counted down from the top bit, so IN2 is 0x4000.
    static constexpr uint16_t InputSoloBits = 0xC000;   // IN1 bit 15, IN2 bit 14
    // Covers bits 15 down to 8.
    static constexpr uint16_t MixSoloBits = 0xFF00;     // entries count down from bit 15

    static constexpr RootRow<Model> roots[] = {
        numberRow<Model>("Mixer_main", &Model::Mixer_main),
        flagRow<Model>("Gain_Enable", &Model::Gain_Enable),
    };
    // OUT12 alone carries the enable keys. Loopback12 and Loopback34 map to outputs[1] and
    // outputs[2].
    static constexpr GroupRow groups[] = {
        {"IN1", GroupKind::Input, 0},        {"IN2", GroupKind::Input, 1},
        {"OUT12", GroupKind::Output, 0, OK::Enables},
        {"Loopback12", GroupKind::Output, 1}, {"Loopback34", GroupKind::Output, 2},
        {"Mixer", GroupKind::LiveMix, 0},
        {"MixSaveA", GroupKind::Bank, 0},    {"MixSaveB", GroupKind::Bank, 1},
        {"MixSaveC", GroupKind::Bank, 2},
    };
    static constexpr INParmeter Model::*inputs[] = {&Model::INParmeter_1, &Model::INParmeter_2};
    static constexpr Out Model::*outputs[] = {&Model::OUTParmeter_1, &Model::OUTParmeter_2, &Model::OUTParmeter_3};
    // Holds MixEntries pointers, one per live mix entry.
    static constexpr MixParmeter Model::*live[] = {&Model::MixParmeter_1, &Model::MixParmeter_2,
                                                   &Model::MixParmeter_3, &Model::MixParmeter_4};
    // Holds three banks, MixSaveA to MixSaveC, one per Bank group row.
    static constexpr Bank Model::*banks[] = {&Model::MixSaveA, &Model::MixSaveB, &Model::MixSaveC};
    static SoloRef inputSolo(Model &m);
    static SoloRef mixSolo(Model &m);
};

// ---- Bravik, Gorvan (ParmeterIntegration_Gorvan) and Fennic ---------------
// The three share the root values; they differ in their output groups.
template <class M, class O>
struct GorvanFamily
{
    using Model = M;
    using Out = O;
    using Bank = MixSave_Gorvan;
    static constexpr int MixEntries = 6;
    // For example, IN3 is bit 2, which is 0x0004.
    static constexpr uint16_t InputSoloBits = 0x000F;   // input n = bit n-1
    // The low twelve bits, one per source.
    static constexpr uint16_t MixSoloBits = 0x0FFF;     // 12 sources

    // Both Gain flags and both mix percentages are written alongside Mixer_main.
    static constexpr RootRow<Model> roots[] = {
        numberRow<Model>("Mixer_main", &Model::Mixer_main),
        flagRow<Model>("Gain1_Enable", &Model::Gain1_Enable),
        flagRow<Model>("Gain2_Enable", &Model::Gain2_Enable),
        numberRow<Model>("mix_percentage_om1", &Model::mix_percentage_om1),
        numberRow<Model>("mix_percentage_om2", &Model::mix_percentage_om2),
    };
    static constexpr INParmeter Model::*inputs[] = {&Model::INParmeter_1, &Model::INParmeter_2,
                                                    &Model::INParmeter_3, &Model::INParmeter_4};
    static constexpr MixParmeter Model::*live[] = {&Model::MixParmeter_1, &Model::MixParmeter_2,
                                                   &Model::MixParmeter_3, &Model::MixParmeter_4,
                                                   &Model::MixParmeter_5, &Model::MixParmeter_6};
    // Four banks, MixSaveA to MixSaveD, where Dalvo has three.
    static constexpr Bank Model::*banks[] = {&Model::MixSaveA, &Model::MixSaveB, &Model::MixSaveC, &Model::MixSaveD};
    static SoloRef inputSolo(Model &m);
    static SoloRef mixSolo(Model &m);
};

// Also Bravik's: the Gorvan model type and the same document layout.
struct Gorvan : GorvanFamily<ParmeterIntegration_Gorvan, OUTParmeter>
{
    // OUT12 and OUT34 carry enable keys. The three loopbacks map to outputs[2] to outputs[4].
    static constexpr GroupRow groups[] = {
        {"IN1", GroupKind::Input, 0}, {"IN2", GroupKind::Input, 1},
        {"IN3", GroupKind::Input, 2}, {"IN4", GroupKind::Input, 3},
        {"OUT12", GroupKind::Output, 0, OK::Enables}, {"OUT34", GroupKind::Output, 1, OK::Enables},
        {"Loopback12", GroupKind::Output, 2}, {"Loopback34", GroupKind::Output, 3},
        {"Loopback56", GroupKind::Output, 4},
        {"Mixer", GroupKind::LiveMix, 0},
        {"MixSaveA", GroupKind::Bank, 0}, {"MixSaveB", GroupKind::Bank, 1},
        {"MixSaveC", GroupKind::Bank, 2}, {"MixSaveD", GroupKind::Bank, 3},
    };
    static constexpr Out Model::*outputs[] = {&Model::OUTParmeter_1, &Model::OUTParmeter_2, &Model::OUTParmeter_3,
                                              &Model::OUTParmeter_4, &Model::OUTParmeter_5};
};

struct Fennic : GorvanFamily<ParmeterIntegration_Fennic, OUTParmeter_Fennic>
{
    // OUT12 uses EnablesAux, unlike Gorvan. OUT56 comes last in the document but is outputs[5],
    // after the loopbacks at indexes 2 to 4.
    static constexpr GroupRow groups[] = {
        {"IN1", GroupKind::Input, 0}, {"IN2", GroupKind::Input, 1},
        {"IN3", GroupKind::Input, 2}, {"IN4", GroupKind::Input, 3},
        {"OUT12", GroupKind::Output, 0, OK::EnablesAux}, {"OUT34", GroupKind::Output, 1, OK::Enables},
        {"Loopback12", GroupKind::Output, 2}, {"Loopback34", GroupKind::Output, 3},
        {"Loopback56", GroupKind::Output, 4}, {"OUT56", GroupKind::Output, 5},
        {"Mixer", GroupKind::LiveMix, 0},
        {"MixSaveA", GroupKind::Bank, 0}, {"MixSaveB", GroupKind::Bank, 1},
        {"MixSaveC", GroupKind::Bank, 2}, {"MixSaveD", GroupKind::Bank, 3},
    };
    static constexpr Out Model::*outputs[] = {&Model::OUTParmeter_1, &Model::OUTParmeter_2, &Model::OUTParmeter_3,
                                              &Model::OUTParmeter_4, &Model::OUTParmeter_5, &Model::OUTParmeter_6};
};

// ---- Halcor ---------------------------------------------------------------
struct Halcor
{
    using Model = ParmeterIntegration_Halcor;
    using Out = OUTParmeter;
    using Bank = MixSave_Halcor;
    static constexpr int MixEntries = 8;
    // Eight bits, matching the eight inputs.
    static constexpr uint16_t InputSoloBits = 0x00FF;
    // All sixteen bits are solo sources.
    static constexpr uint16_t MixSoloBits = 0xFFFF;

    // The only model with a text root (ADAT_Parmeter_text) and ADAT values; the rest match the
    // Gorvan family's roots.
    static constexpr RootRow<Model> roots[] = {
        numberRow<Model>("Mixer_main", &Model::Mixer_main),
        numberRow<Model>("AD_main", &Model::AD_main),
        numberRow<Model>("ADAT_SPDIF_main", &Model::ADAT_SPDIF_main),
        numberRow<Model>("ADAT_ChannelOUT_mode", &Model::ADAT_ChannelOUT_mode),
        numberRow<Model>("ADAT_ChannelOUT_volume", &Model::ADAT_ChannelOUT_volume),
        numberRow<Model>("ADAT_ChannelOUT_volumenum", &Model::ADAT_ChannelOUT_volumenum),
        textRow<Model>("ADAT_Parmeter_text", &Model::ADAT_Parmeter_text),
        flagRow<Model>("Gain1_Enable", &Model::Gain1_Enable),
        flagRow<Model>("Gain2_Enable", &Model::Gain2_Enable),
        numberRow<Model>("mix_percentage_om1", &Model::mix_percentage_om1),
        numberRow<Model>("mix_percentage_om2", &Model::mix_percentage_om2),
    };
    // Outputs 0 to 3 are the OUT pairs, and only the first two carry enable keys. Loopbacks are 4
    // to 6 and SP1 is outputs[7].
    static constexpr GroupRow groups[] = {
        {"IN1", GroupKind::Input, 0}, {"IN2", GroupKind::Input, 1},
        {"IN3", GroupKind::Input, 2}, {"IN4", GroupKind::Input, 3},
        {"IN5", GroupKind::Input, 4}, {"IN6", GroupKind::Input, 5},
        {"IN7", GroupKind::Input, 6}, {"IN8", GroupKind::Input, 7},
        {"OUT12", GroupKind::Output, 0, OK::Enables}, {"OUT34", GroupKind::Output, 1, OK::Enables},
        {"OUT56", GroupKind::Output, 2}, {"OUT78", GroupKind::Output, 3},
        {"Loopback12", GroupKind::Output, 4}, {"Loopback34", GroupKind::Output, 5},
        {"Loopback56", GroupKind::Output, 6}, {"SP1", GroupKind::Output, 7},
        {"Mixer", GroupKind::LiveMix, 0},
        {"MixSaveA", GroupKind::Bank, 0}, {"MixSaveB", GroupKind::Bank, 1},
        {"MixSaveC", GroupKind::Bank, 2}, {"MixSaveD", GroupKind::Bank, 3},
    };
    static constexpr INParmeter Model::*inputs[] = {
        &Model::INParmeter_1, &Model::INParmeter_2, &Model::INParmeter_3, &Model::INParmeter_4,
        &Model::INParmeter_5, &Model::INParmeter_6, &Model::INParmeter_7, &Model::INParmeter_8};
    // Eight entries, indexed by the Output group rows above.
    static constexpr Out Model::*outputs[] = {
        &Model::OUTParmeter_1, &Model::OUTParmeter_2, &Model::OUTParmeter_3, &Model::OUTParmeter_4,
        &Model::OUTParmeter_5, &Model::OUTParmeter_6, &Model::OUTParmeter_7, &Model::OUTParmeter_8};
    static constexpr MixParmeter Model::*live[] = {
        &Model::MixParmeter_1, &Model::MixParmeter_2, &Model::MixParmeter_3, &Model::MixParmeter_4,
        &Model::MixParmeter_5, &Model::MixParmeter_6, &Model::MixParmeter_7, &Model::MixParmeter_8};
    static constexpr Bank Model::*banks[] = {&Model::MixSaveA, &Model::MixSaveB, &Model::MixSaveC, &Model::MixSaveD};
    static SoloRef inputSolo(Model &m);
    static SoloRef mixSolo(Model &m);
};

} // namespace WorkspaceModelTables
