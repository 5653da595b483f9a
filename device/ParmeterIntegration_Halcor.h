#pragma once

#include "device/ParmeterIntegrationBase.h"

#include <QString>
#include <cstdint>

// Parameter model of the Halcor console: eight inputs, output pairs 1+2 to
// 7+8, loopbacks 1+2 to 5+6, the S/PDIF pair, the ADAT output, eight mixer
// strips (16 mix sources) and mix buses A to D, on the Halcor command set.
class ParmeterIntegration_Halcor : public ParmeterIntegrationBase<OUTParmeter, MixSave_Halcor>
{
public:
    int32_t Mixer_main = 0;           // mix bus shown: 0 = Mix A .. 3 = Mix D
    int32_t AD_main = 0;              // output page shown: 0 analog, 1 digital
    int32_t ADAT_SPDIF_main = 0;      // kept with workspaces only
    uint8_t Gain1_Enable = 0;         // monitor output levels: 1 = +17 dBu, 0 = 0 dBu
    uint8_t Gain2_Enable = 0;
    int32_t mix_percentage_om1 = 0;   // monitor-mix knobs, -50 to 50
    int32_t mix_percentage_om2 = 0;
    int32_t ADAT_ChannelOUT_mode = 0;       // ADAT source
    int32_t ADAT_ChannelOUT_volume = 0;     // ADAT fader 0 to 90
    int32_t ADAT_ChannelOUT_volumenum = 0;  // ADAT level word
    QString ADAT_Parmeter_text;
    INParmeter INParmeter_1;
    INParmeter INParmeter_2;
    INParmeter INParmeter_3;
    INParmeter INParmeter_4;
    INParmeter INParmeter_5;
    INParmeter INParmeter_6;
    INParmeter INParmeter_7;
    INParmeter INParmeter_8;
    OUTParmeter OUTParmeter_1;
    OUTParmeter OUTParmeter_2;
    OUTParmeter OUTParmeter_3;
    OUTParmeter OUTParmeter_4;
    OUTParmeter OUTParmeter_5;
    OUTParmeter OUTParmeter_6;
    OUTParmeter OUTParmeter_7;
    OUTParmeter OUTParmeter_8;
    MixParmeter MixParmeter_1;
    MixParmeter MixParmeter_2;
    MixParmeter MixParmeter_3;
    MixParmeter MixParmeter_4;
    MixParmeter MixParmeter_5;
    MixParmeter MixParmeter_6;
    MixParmeter MixParmeter_7;
    MixParmeter MixParmeter_8;
    MixSave_Halcor MixSaveA;
    MixSave_Halcor MixSaveB;
    MixSave_Halcor MixSaveC;
    MixSave_Halcor MixSaveD;

    ParmeterIntegration_Halcor();

    void setDefaultParmeter();

    // updateINState1..8, sendIN1Switch..sendIN8Switch, sendIN1Volume..sendIN8Volume,
    // updateMixState1..8, updateOUTState1..8, sendOUT1..8, saveMixSaveA..D,
    // loadMixSaveA..D, sendMixA_Source1..sendMixD_Source16.
    PARMETER_INPUTS_1_TO_8
    PARMETER_STRIPS_1_TO_8
    PARMETER_PAIR(1) PARMETER_PAIR_UPDATE(2) PARMETER_PAIR_UPDATE(3) PARMETER_PAIR(4)
    PARMETER_PAIR(5) PARMETER_PAIR(6) PARMETER_PAIR(7) PARMETER_PAIR(8)
    PARMETER_BANK(A, 0) PARMETER_BANK(B, 1) PARMETER_BANK(C, 2) PARMETER_BANK(D, 3)
    PARMETER_MIX_SOURCES_1_TO_16(A, 0)
    PARMETER_MIX_SOURCES_1_TO_16(B, 1)
    PARMETER_MIX_SOURCES_1_TO_16(C, 2)
    PARMETER_MIX_SOURCES_1_TO_16(D, 3)

    void updateADATState();
    // Connect request (0x1101) and the device's store command (0x1105).
    void Sendconnect();
    void sendStore();
    // Pairs 2 and 3 also log the two words they sent.
    void sendOUT2();
    void sendOUT3();
    // Headphone and line enables of pair 1 (0x3D01, 0x3D03) and pair 2 (0x3D02, 0x3D04).
    void sendOUT1Enable();
    void sendOUT2Enable();
    void sendADAT();   // 0x9101

    // Sources of the output-side pairs 1..8 (0x3901, 0x3A01, 0x3B01, 0x3C01,
    // 0x5701, 0x5801, 0x5901, 0x8501) and of the ADAT output (0x9901). The
    // value is given, so a console can send a choice before it stores it.
    void sendOUTSource(int p, int32_t mode);
    void sendOUT1Source(int32_t mode) { sendOUTSource(1, mode); }
    void sendOUT2Source(int32_t mode) { sendOUTSource(2, mode); }
    void sendOUT3Source(int32_t mode) { sendOUTSource(3, mode); }
    void sendOUT4Source(int32_t mode) { sendOUTSource(4, mode); }
    void sendOUT5Source(int32_t mode) { sendOUTSource(5, mode); }
    void sendOUT6Source(int32_t mode) { sendOUTSource(6, mode); }
    void sendOUT7Source(int32_t mode) { sendOUTSource(7, mode); }
    void sendOUT8Source(int32_t mode) { sendOUTSource(8, mode); }
    void sendADATSource(int32_t mode);
    // One switch of input n: 1 MONI (0x2n01), 2 P48V (0x2n02), 3 INST (0x2n03).
    void sendINSwitchOne(int n, int which);
    // Monitor outputs 1 and 2: the +17 dBu level switch (0x3902, 0x3A02 with
    // Gain1_Enable, Gain2_Enable) and the monitor-mix knob (0x3903, 0x3A03
    // with mix_percentage_om1/2 + 50, 0 to 100).
    void sendMonitorGain(int monitor);
    void sendOM1Gain() { sendMonitorGain(1); }
    void sendOM2Gain() { sendMonitorGain(2); }
    void sendMonitorMix(int monitor);
    void sendOM1Mix() { sendMonitorMix(1); }
    void sendOM2Mix() { sendMonitorMix(2); }

protected:
    void sendWord(uint16_t code, int32_t value) override;
};

// The Halcor console's solo state: input solo mode and mask (input n is bit
// n-1), live mix solo mode and mask (source s is bit s-1).
extern uint8_t IN_solo_enable_Halcor;
extern uint16_t INSOLO_Falg_Halcor;
extern uint8_t MIX_solo_enable_Halcor;
extern uint16_t MIXSOLO_Falg_Halcor;

extern ParmeterIntegration_Halcor *gParmeterint_Halcor;
