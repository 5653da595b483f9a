#pragma once

// The records every parameter model is built from. Field names double as the
// keys of the workspace documents, so they are spelled exactly as stored.

#include <QString>
#include <cstdint>

// One input channel.
struct INParmeter
{
    QString INParmeter_text;
    uint8_t MONIEnable = 0;
    uint8_t P48VEnable = 0;
    uint8_t INSTEnable = 0;
    uint8_t SOLOEnable = 0;     // shown by the strip; the derivation uses the solo mask
    uint8_t MUTEEnable = 0;
    uint8_t ANTIEnable = 0;     // polarity inverted
    int32_t IN_volume = 0;      // gain in whole dB, 0 to 20
    int32_t IN_volumenum = 0;   // gain word derived from IN_volume
    int32_t INStateSend = 0;    // the word sent to the device
};

// One output or loopback pair.
struct OUTParmeter
{
    QString OUTParmeter_text;
    int32_t ChannelOUT_mode = 0;   // source of the pair
    uint8_t LinkEnable = 0;
    uint8_t MUTEEnable_L = 0;
    uint8_t MUTEEnable_R = 0;
    uint8_t HPEnable = 0;
    uint8_t LINEOUTEnable = 0;
    uint8_t ANTIEnable = 0;        // both sides
    int32_t OUT_volume_L = 0;      // fader 0 to 90; 90 is 0 dB, 0 is off
    int32_t OUT_volume_R = 0;
    int32_t OUT_volume_Lnum = 0;   // level words
    int32_t OUT_volume_Rnum = 0;
    int32_t OUT_State_L = 0;       // words sent
    int32_t OUT_State_R = 0;
};

// The Fennic pair: an AUX output enable besides headphone and line. (The
// documents list AUXEnable between LINEOUTEnable and ANTIEnable.)
struct OUTParmeter_Fennic : OUTParmeter
{
    uint8_t AUXEnable = 0;
};

// One mixer strip: its left side and right side are two mix sources.
struct MixParmeter
{
    QString MIXParmeter_text;
    uint8_t LinkEnable = 0;
    uint8_t SOLOEnable_L = 0;
    uint8_t MUTEEnable_L = 0;
    uint8_t ANTIEnable_L = 0;
    uint8_t SOLOEnable_R = 0;
    uint8_t MUTEEnable_R = 0;
    uint8_t ANTIEnable_R = 0;
    int32_t Mix_State_L = 0;       // +1 active, -1 active and inverted, 0 silent
    int32_t Mix_State_R = 0;
    int32_t Mix_channel_L = 0;     // pan share 0 to 100 towards the bus's left side
    int32_t Mix_channel_R = 0;     // pan share 0 to 100 towards the bus's right side
    int32_t Mix_volume_L = 0;      // fader 0 to 102; 90 is 0 dB
    int32_t Mix_volume_R = 0;
    int32_t Mix_volume_Lnum = 0;   // gain numbers
    int32_t Mix_volume_Rnum = 0;
};

// Stored mix buses: the bus's solo pair and its copies of the mixer strips.
// entry(i) reaches MixParmeter_i (1-based) for code that walks the entries.

struct MixSave_Dalvo
{
    static constexpr int EntryCount = 4;

    uint8_t MIX_solo_enable = 0;
    uint16_t MIXSOLO_Falg = 0;
    MixParmeter MixParmeter_1;
    MixParmeter MixParmeter_2;
    MixParmeter MixParmeter_3;
    MixParmeter MixParmeter_4;

    MixParmeter *entry(int i)
    {
        static constexpr MixParmeter MixSave_Dalvo::*kEntries[EntryCount] = {
            &MixSave_Dalvo::MixParmeter_1, &MixSave_Dalvo::MixParmeter_2,
            &MixSave_Dalvo::MixParmeter_3, &MixSave_Dalvo::MixParmeter_4};
        return (i >= 1 && i <= EntryCount) ? &(this->*kEntries[i - 1]) : nullptr;
    }
};

struct MixSave_Gorvan
{
    static constexpr int EntryCount = 6;

    uint8_t MIX_solo_enable = 0;
    uint16_t MIXSOLO_Falg = 0;
    MixParmeter MixParmeter_1;
    MixParmeter MixParmeter_2;
    MixParmeter MixParmeter_3;
    MixParmeter MixParmeter_4;
    MixParmeter MixParmeter_5;
    MixParmeter MixParmeter_6;

    MixParmeter *entry(int i)
    {
        static constexpr MixParmeter MixSave_Gorvan::*kEntries[EntryCount] = {
            &MixSave_Gorvan::MixParmeter_1, &MixSave_Gorvan::MixParmeter_2,
            &MixSave_Gorvan::MixParmeter_3, &MixSave_Gorvan::MixParmeter_4,
            &MixSave_Gorvan::MixParmeter_5, &MixSave_Gorvan::MixParmeter_6};
        return (i >= 1 && i <= EntryCount) ? &(this->*kEntries[i - 1]) : nullptr;
    }
};

struct MixSave_Halcor
{
    static constexpr int EntryCount = 8;

    uint8_t MIX_solo_enable = 0;
    uint16_t MIXSOLO_Falg = 0;
    MixParmeter MixParmeter_1;
    MixParmeter MixParmeter_2;
    MixParmeter MixParmeter_3;
    MixParmeter MixParmeter_4;
    MixParmeter MixParmeter_5;
    MixParmeter MixParmeter_6;
    MixParmeter MixParmeter_7;
    MixParmeter MixParmeter_8;

    MixParmeter *entry(int i)
    {
        static constexpr MixParmeter MixSave_Halcor::*kEntries[EntryCount] = {
            &MixSave_Halcor::MixParmeter_1, &MixSave_Halcor::MixParmeter_2,
            &MixSave_Halcor::MixParmeter_3, &MixSave_Halcor::MixParmeter_4,
            &MixSave_Halcor::MixParmeter_5, &MixSave_Halcor::MixParmeter_6,
            &MixSave_Halcor::MixParmeter_7, &MixSave_Halcor::MixParmeter_8};
        return (i >= 1 && i <= EntryCount) ? &(this->*kEntries[i - 1]) : nullptr;
    }
};
