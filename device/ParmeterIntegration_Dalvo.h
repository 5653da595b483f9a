#pragma once

#include "device/ParmeterIntegrationBase.h"

#include <QString>
#include <cstdint>

// Parameter model of the Dalvo console on the older command set: two inputs,
// output 1+2 and loopbacks 1+2 and 3+4, a live mix of four stereo entries,
// mix buses A to C, and the block that receives the device's stored
// parameters.
class ParmeterIntegration_Dalvo : public ParmeterIntegrationBase<OUTParmeter, MixSave_Dalvo>
{
public:
    static constexpr int ParameterSaveSize = 256;

    int32_t ParameterSave_data[ParameterSaveSize] = {};   // one word per dump index
    int32_t Mixer_main = 0;     // mix bus shown: 0 Mix A, 1 Mix B, 2 Mix C
    uint8_t Gain_Enable = 0;    // monitor gain level: 1 = +17 dBu, 0 = 0 dBu
    INParmeter INParmeter_1;
    INParmeter INParmeter_2;
    OUTParmeter OUTParmeter_1;
    OUTParmeter OUTParmeter_2;
    OUTParmeter OUTParmeter_3;
    MixParmeter MixParmeter_1;
    MixParmeter MixParmeter_2;
    MixParmeter MixParmeter_3;
    MixParmeter MixParmeter_4;
    MixSave_Dalvo MixSaveA;
    MixSave_Dalvo MixSaveB;
    MixSave_Dalvo MixSaveC;

    ParmeterIntegration_Dalvo();

    void setDefaultParmeter();
    // Factory names of input n, mixer strip k and pair p (empty outside the range).
    static QString defaultInputName(int n);
    static QString defaultStripName(int k);
    static QString defaultPairName(int p);

    // Stores one item of the device's stored-parameter dump at its index.
    // Returns true when the item completes the dump (index == lastIndex >= 80).
    bool storeParameterSave(uint8_t index, uint8_t lastIndex, int32_t value);
    // Whether a received dump can be applied to the model: never.
    bool parseParameterSave();

    void updateINVolumenum1() { updateINVolumenum(1); }
    void updateINVolumenum2() { updateINVolumenum(2); }
    // updateINState1..2, sendIN1Switch..sendIN2Switch, sendIN1Volume..sendIN2Volume,
    // updateMixState1..4, updateOUTState1..3, sendOUT1..3, saveMixSaveA..C,
    // loadMixSaveA..C, sendMixA_Source1..sendMixC_Source8.
    PARMETER_INPUTS_1_TO_2
    PARMETER_STRIPS_1_TO_4
    PARMETER_PAIR(1) PARMETER_PAIR(2) PARMETER_PAIR(3)
    PARMETER_BANK(A, 0) PARMETER_BANK(B, 1) PARMETER_BANK(C, 2)
    PARMETER_MIX_SOURCES_1_TO_8(A, 0)
    PARMETER_MIX_SOURCES_1_TO_8(B, 1)
    PARMETER_MIX_SOURCES_1_TO_8(C, 2)

    void Sendconnect();   // 0x1006
    void sendStore();     // 0x1A03
    // One switch of input n (1, 2): MONI 0x2n01, P48V 0x2n02, INST 0x2n03,
    // the stored flag as 0 or 1. Nothing for another n.
    void sendINMONI(int n);
    void sendINP48V(int n);
    void sendININST(int n);
    // Source of pair p (1..3): 0x3p05 = ChannelOUT_mode. Nothing for another p.
    void sendOUTSource(int p);
    void sendOUT1Source() { sendOUTSource(1); }
    void sendOUT2Source() { sendOUTSource(2); }
    void sendOUT3Source() { sendOUTSource(3); }
    // Phone-out level: 0x1102 = 1 for +17 dBu, 0 for 0 dBu (from Gain_Enable).
    void sendGain();
    // Headphone and line enables of output 1+2 (0x3401, 0x3402).
    void sendOUT1Enable();

protected:
    void sendWord(uint16_t code, int32_t value) override;
};

// The Dalvo console's solo state. The masks count down from bit 15: input 1
// is bit 15, input 2 bit 14; live entry e has its left source at bit 17 - 2e
// and its right source at bit 16 - 2e.
extern uint8_t IN_solo_enable_Dalvo;
extern uint16_t INSOLO_Falg_Dalvo;
extern uint8_t MIX_solo_enable_Dalvo;
extern uint16_t MIXSOLO_Falg_Dalvo;

extern ParmeterIntegration_Dalvo *gParmeterint_Dalvo;
