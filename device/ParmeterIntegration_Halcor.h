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

    void updateINState1() { updateINState(1); }
    void updateINState2() { updateINState(2); }
    void updateINState3() { updateINState(3); }
    void updateINState4() { updateINState(4); }
    void updateINState5() { updateINState(5); }
    void updateINState6() { updateINState(6); }
    void updateINState7() { updateINState(7); }
    void updateINState8() { updateINState(8); }
    void updateMixState1() { updateMixState(1); }
    void updateMixState2() { updateMixState(2); }
    void updateMixState3() { updateMixState(3); }
    void updateMixState4() { updateMixState(4); }
    void updateMixState5() { updateMixState(5); }
    void updateMixState6() { updateMixState(6); }
    void updateMixState7() { updateMixState(7); }
    void updateMixState8() { updateMixState(8); }
    void updateOUTState1() { updateOUTState(1); }
    void updateOUTState2() { updateOUTState(2); }
    void updateOUTState3() { updateOUTState(3); }
    void updateOUTState4() { updateOUTState(4); }
    void updateOUTState5() { updateOUTState(5); }
    void updateOUTState6() { updateOUTState(6); }
    void updateOUTState7() { updateOUTState(7); }
    void updateOUTState8() { updateOUTState(8); }
    void updateADATState();
    void saveMixSaveA() { saveMixSave(0); }
    void saveMixSaveB() { saveMixSave(1); }
    void saveMixSaveC() { saveMixSave(2); }
    void saveMixSaveD() { saveMixSave(3); }
    void loadMixSaveA() { loadMixSave(0); }
    void loadMixSaveB() { loadMixSave(1); }
    void loadMixSaveC() { loadMixSave(2); }
    void loadMixSaveD() { loadMixSave(3); }

    // Connect request (0x1101) and the device's store command (0x1105).
    void Sendconnect();
    void sendStore();
    void sendIN1Switch() { sendINSwitch(1); }
    void sendIN2Switch() { sendINSwitch(2); }
    void sendIN3Switch() { sendINSwitch(3); }
    void sendIN4Switch() { sendINSwitch(4); }
    void sendIN5Switch() { sendINSwitch(5); }
    void sendIN6Switch() { sendINSwitch(6); }
    void sendIN7Switch() { sendINSwitch(7); }
    void sendIN8Switch() { sendINSwitch(8); }
    void sendIN1Volume() { sendINVolume(1); }
    void sendIN2Volume() { sendINVolume(2); }
    void sendIN3Volume() { sendINVolume(3); }
    void sendIN4Volume() { sendINVolume(4); }
    void sendIN5Volume() { sendINVolume(5); }
    void sendIN6Volume() { sendINVolume(6); }
    void sendIN7Volume() { sendINVolume(7); }
    void sendIN8Volume() { sendINVolume(8); }
    void sendOUT1() { sendOUT(1); }
    void sendOUT2();
    void sendOUT3();
    void sendOUT4() { sendOUT(4); }
    void sendOUT5() { sendOUT(5); }
    void sendOUT6() { sendOUT(6); }
    void sendOUT7() { sendOUT(7); }
    void sendOUT8() { sendOUT(8); }
    // Headphone and line enables of pair 1 (0x3D01, 0x3D03) and pair 2 (0x3D02, 0x3D04).
    void sendOUT1Enable();
    void sendOUT2Enable();
    void sendADAT();   // 0x9101
    void sendMixA_Source1() { sendMix(0, 1); }
    void sendMixA_Source2() { sendMix(0, 2); }
    void sendMixA_Source3() { sendMix(0, 3); }
    void sendMixA_Source4() { sendMix(0, 4); }
    void sendMixA_Source5() { sendMix(0, 5); }
    void sendMixA_Source6() { sendMix(0, 6); }
    void sendMixA_Source7() { sendMix(0, 7); }
    void sendMixA_Source8() { sendMix(0, 8); }
    void sendMixA_Source9() { sendMix(0, 9); }
    void sendMixA_Source10() { sendMix(0, 10); }
    void sendMixA_Source11() { sendMix(0, 11); }
    void sendMixA_Source12() { sendMix(0, 12); }
    void sendMixA_Source13() { sendMix(0, 13); }
    void sendMixA_Source14() { sendMix(0, 14); }
    void sendMixA_Source15() { sendMix(0, 15); }
    void sendMixA_Source16() { sendMix(0, 16); }
    void sendMixB_Source1() { sendMix(1, 1); }
    void sendMixB_Source2() { sendMix(1, 2); }
    void sendMixB_Source3() { sendMix(1, 3); }
    void sendMixB_Source4() { sendMix(1, 4); }
    void sendMixB_Source5() { sendMix(1, 5); }
    void sendMixB_Source6() { sendMix(1, 6); }
    void sendMixB_Source7() { sendMix(1, 7); }
    void sendMixB_Source8() { sendMix(1, 8); }
    void sendMixB_Source9() { sendMix(1, 9); }
    void sendMixB_Source10() { sendMix(1, 10); }
    void sendMixB_Source11() { sendMix(1, 11); }
    void sendMixB_Source12() { sendMix(1, 12); }
    void sendMixB_Source13() { sendMix(1, 13); }
    void sendMixB_Source14() { sendMix(1, 14); }
    void sendMixB_Source15() { sendMix(1, 15); }
    void sendMixB_Source16() { sendMix(1, 16); }
    void sendMixC_Source1() { sendMix(2, 1); }
    void sendMixC_Source2() { sendMix(2, 2); }
    void sendMixC_Source3() { sendMix(2, 3); }
    void sendMixC_Source4() { sendMix(2, 4); }
    void sendMixC_Source5() { sendMix(2, 5); }
    void sendMixC_Source6() { sendMix(2, 6); }
    void sendMixC_Source7() { sendMix(2, 7); }
    void sendMixC_Source8() { sendMix(2, 8); }
    void sendMixC_Source9() { sendMix(2, 9); }
    void sendMixC_Source10() { sendMix(2, 10); }
    void sendMixC_Source11() { sendMix(2, 11); }
    void sendMixC_Source12() { sendMix(2, 12); }
    void sendMixC_Source13() { sendMix(2, 13); }
    void sendMixC_Source14() { sendMix(2, 14); }
    void sendMixC_Source15() { sendMix(2, 15); }
    void sendMixC_Source16() { sendMix(2, 16); }
    void sendMixD_Source1() { sendMix(3, 1); }
    void sendMixD_Source2() { sendMix(3, 2); }
    void sendMixD_Source3() { sendMix(3, 3); }
    void sendMixD_Source4() { sendMix(3, 4); }
    void sendMixD_Source5() { sendMix(3, 5); }
    void sendMixD_Source6() { sendMix(3, 6); }
    void sendMixD_Source7() { sendMix(3, 7); }
    void sendMixD_Source8() { sendMix(3, 8); }
    void sendMixD_Source9() { sendMix(3, 9); }
    void sendMixD_Source10() { sendMix(3, 10); }
    void sendMixD_Source11() { sendMix(3, 11); }
    void sendMixD_Source12() { sendMix(3, 12); }
    void sendMixD_Source13() { sendMix(3, 13); }
    void sendMixD_Source14() { sendMix(3, 14); }
    void sendMixD_Source15() { sendMix(3, 15); }
    void sendMixD_Source16() { sendMix(3, 16); }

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
