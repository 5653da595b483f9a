#pragma once

#include "device/ParmeterIntegrationBase.h"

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

    // Stores one item of the device's stored-parameter dump at its index.
    // Returns true when the item completes the dump (index == lastIndex >= 80).
    bool storeParameterSave(uint8_t index, uint8_t lastIndex, int32_t value);
    // Whether a received dump can be applied to the model: never.
    bool parseParameterSave();

    void updateINVolumenum1() { updateINVolumenum(1); }
    void updateINVolumenum2() { updateINVolumenum(2); }
    void updateINState1() { updateINState(1); }
    void updateINState2() { updateINState(2); }
    void updateMixState1() { updateMixState(1); }
    void updateMixState2() { updateMixState(2); }
    void updateMixState3() { updateMixState(3); }
    void updateMixState4() { updateMixState(4); }
    void updateOUTState1() { updateOUTState(1); }
    void updateOUTState2() { updateOUTState(2); }
    void updateOUTState3() { updateOUTState(3); }
    void saveMixSaveA() { saveMixSave(0); }
    void saveMixSaveB() { saveMixSave(1); }
    void saveMixSaveC() { saveMixSave(2); }
    void loadMixSaveA() { loadMixSave(0); }
    void loadMixSaveB() { loadMixSave(1); }
    void loadMixSaveC() { loadMixSave(2); }

    void Sendconnect();   // 0x1006
    void sendStore();     // 0x1A03
    void sendIN1Switch() { sendINSwitch(1); }
    void sendIN2Switch() { sendINSwitch(2); }
    void sendIN1Volume() { sendINVolume(1); }
    void sendIN2Volume() { sendINVolume(2); }
    void sendOUT1() { sendOUT(1); }
    void sendOUT2() { sendOUT(2); }
    void sendOUT3() { sendOUT(3); }
    // Headphone and line enables of output 1+2 (0x3401, 0x3402).
    void sendOUT1Enable();
    void sendMixA_Source1() { sendMix(0, 1); }
    void sendMixA_Source2() { sendMix(0, 2); }
    void sendMixA_Source3() { sendMix(0, 3); }
    void sendMixA_Source4() { sendMix(0, 4); }
    void sendMixA_Source5() { sendMix(0, 5); }
    void sendMixA_Source6() { sendMix(0, 6); }
    void sendMixA_Source7() { sendMix(0, 7); }
    void sendMixA_Source8() { sendMix(0, 8); }
    void sendMixB_Source1() { sendMix(1, 1); }
    void sendMixB_Source2() { sendMix(1, 2); }
    void sendMixB_Source3() { sendMix(1, 3); }
    void sendMixB_Source4() { sendMix(1, 4); }
    void sendMixB_Source5() { sendMix(1, 5); }
    void sendMixB_Source6() { sendMix(1, 6); }
    void sendMixB_Source7() { sendMix(1, 7); }
    void sendMixB_Source8() { sendMix(1, 8); }
    void sendMixC_Source1() { sendMix(2, 1); }
    void sendMixC_Source2() { sendMix(2, 2); }
    void sendMixC_Source3() { sendMix(2, 3); }
    void sendMixC_Source4() { sendMix(2, 4); }
    void sendMixC_Source5() { sendMix(2, 5); }
    void sendMixC_Source6() { sendMix(2, 6); }
    void sendMixC_Source7() { sendMix(2, 7); }
    void sendMixC_Source8() { sendMix(2, 8); }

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
