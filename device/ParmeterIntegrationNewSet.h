#pragma once

// The part of the Bravik, Fennic and Gorvan models that their one command set
// and their common shape (four inputs, six mixer strips, four stored mix
// buses, output pairs 1 to 5) make identical. Out is the output-pair record.

#include "device/ParmeterIntegrationBase.h"

#include <cstdint>

template <class Out>
class ParmeterIntegrationNewSet : public ParmeterIntegrationBase<Out, MixSave_Gorvan>
{
public:
    int32_t Mixer_main = 0;           // mix bus shown: 0 = Mix A .. 3 = Mix D
    uint8_t Gain1_Enable = 0;         // monitor output 1 level: 1 = +17 dBu, 0 = 0 dBu
    uint8_t Gain2_Enable = 0;
    int32_t mix_percentage_om1 = 0;   // monitor-mix knobs, -50 to 50
    int32_t mix_percentage_om2 = 0;
    INParmeter INParmeter_1;
    INParmeter INParmeter_2;
    INParmeter INParmeter_3;
    INParmeter INParmeter_4;
    Out OUTParmeter_1;
    Out OUTParmeter_2;
    Out OUTParmeter_3;
    Out OUTParmeter_4;
    Out OUTParmeter_5;
    MixParmeter MixParmeter_1;
    MixParmeter MixParmeter_2;
    MixParmeter MixParmeter_3;
    MixParmeter MixParmeter_4;
    MixParmeter MixParmeter_5;
    MixParmeter MixParmeter_6;
    MixSave_Gorvan MixSaveA;
    MixSave_Gorvan MixSaveB;
    MixSave_Gorvan MixSaveC;
    MixSave_Gorvan MixSaveD;

    // Solo state of this model alone: input solo mode and mask (input n is
    // bit n-1), live mix solo mode and mask (strip k: left bit 2(k-1), right
    // bit 2(k-1)+1).
    uint8_t IN_solo_enable = 0;
    uint16_t INSOLO_Falg = 0;
    uint8_t MIX_solo_enable = 0;
    uint16_t MIXSOLO_Falg = 0;

    void updateINState1() { this->updateINState(1); }
    void updateINState2() { this->updateINState(2); }
    void updateINState3() { this->updateINState(3); }
    void updateINState4() { this->updateINState(4); }
    void updateMixState1() { this->updateMixState(1); }
    void updateMixState2() { this->updateMixState(2); }
    void updateMixState3() { this->updateMixState(3); }
    void updateMixState4() { this->updateMixState(4); }
    void updateMixState5() { this->updateMixState(5); }
    void updateMixState6() { this->updateMixState(6); }
    void updateOUTState1() { this->updateOUTState(1); }
    void updateOUTState2() { this->updateOUTState(2); }
    void updateOUTState3() { this->updateOUTState(3); }
    void updateOUTState4() { this->updateOUTState(4); }
    void updateOUTState5() { this->updateOUTState(5); }
    void saveMixSaveA() { this->saveMixSave(0); }
    void saveMixSaveB() { this->saveMixSave(1); }
    void saveMixSaveC() { this->saveMixSave(2); }
    void saveMixSaveD() { this->saveMixSave(3); }
    void loadMixSaveA() { this->loadMixSave(0); }
    void loadMixSaveB() { this->loadMixSave(1); }
    void loadMixSaveC() { this->loadMixSave(2); }
    void loadMixSaveD() { this->loadMixSave(3); }
    void sendIN1Switch() { this->sendINSwitch(1); }
    void sendIN2Switch() { this->sendINSwitch(2); }
    void sendIN3Switch() { this->sendINSwitch(3); }
    void sendIN4Switch() { this->sendINSwitch(4); }
    void sendIN1Volume() { this->sendINVolume(1); }
    void sendIN2Volume() { this->sendINVolume(2); }
    void sendIN3Volume() { this->sendINVolume(3); }
    void sendIN4Volume() { this->sendINVolume(4); }
    void sendOUT1() { this->sendOUT(1); }
    void sendOUT2() { this->sendOUT(2); }
    void sendOUT3() { this->sendOUT(3); }
    void sendOUT4() { this->sendOUT(4); }
    void sendOUT5() { this->sendOUT(5); }
    void sendMixA_Source1() { this->sendMix(0, 1); }
    void sendMixA_Source2() { this->sendMix(0, 2); }
    void sendMixA_Source3() { this->sendMix(0, 3); }
    void sendMixA_Source4() { this->sendMix(0, 4); }
    void sendMixA_Source5() { this->sendMix(0, 5); }
    void sendMixA_Source6() { this->sendMix(0, 6); }
    void sendMixA_Source7() { this->sendMix(0, 7); }
    void sendMixA_Source8() { this->sendMix(0, 8); }
    void sendMixA_Source9() { this->sendMix(0, 9); }
    void sendMixA_Source10() { this->sendMix(0, 10); }
    void sendMixA_Source11() { this->sendMix(0, 11); }
    void sendMixA_Source12() { this->sendMix(0, 12); }
    void sendMixB_Source1() { this->sendMix(1, 1); }
    void sendMixB_Source2() { this->sendMix(1, 2); }
    void sendMixB_Source3() { this->sendMix(1, 3); }
    void sendMixB_Source4() { this->sendMix(1, 4); }
    void sendMixB_Source5() { this->sendMix(1, 5); }
    void sendMixB_Source6() { this->sendMix(1, 6); }
    void sendMixB_Source7() { this->sendMix(1, 7); }
    void sendMixB_Source8() { this->sendMix(1, 8); }
    void sendMixB_Source9() { this->sendMix(1, 9); }
    void sendMixB_Source10() { this->sendMix(1, 10); }
    void sendMixB_Source11() { this->sendMix(1, 11); }
    void sendMixB_Source12() { this->sendMix(1, 12); }
    void sendMixC_Source1() { this->sendMix(2, 1); }
    void sendMixC_Source2() { this->sendMix(2, 2); }
    void sendMixC_Source3() { this->sendMix(2, 3); }
    void sendMixC_Source4() { this->sendMix(2, 4); }
    void sendMixC_Source5() { this->sendMix(2, 5); }
    void sendMixC_Source6() { this->sendMix(2, 6); }
    void sendMixC_Source7() { this->sendMix(2, 7); }
    void sendMixC_Source8() { this->sendMix(2, 8); }
    void sendMixC_Source9() { this->sendMix(2, 9); }
    void sendMixC_Source10() { this->sendMix(2, 10); }
    void sendMixC_Source11() { this->sendMix(2, 11); }
    void sendMixC_Source12() { this->sendMix(2, 12); }
    void sendMixD_Source1() { this->sendMix(3, 1); }
    void sendMixD_Source2() { this->sendMix(3, 2); }
    void sendMixD_Source3() { this->sendMix(3, 3); }
    void sendMixD_Source4() { this->sendMix(3, 4); }
    void sendMixD_Source5() { this->sendMix(3, 5); }
    void sendMixD_Source6() { this->sendMix(3, 6); }
    void sendMixD_Source7() { this->sendMix(3, 7); }
    void sendMixD_Source8() { this->sendMix(3, 8); }
    void sendMixD_Source9() { this->sendMix(3, 9); }
    void sendMixD_Source10() { this->sendMix(3, 10); }
    void sendMixD_Source11() { this->sendMix(3, 11); }
    void sendMixD_Source12() { this->sendMix(3, 12); }

    // Connect request (0x1101) and the device's store command (0x1105).
    void Sendconnect();
    void sendStore();

protected:
    explicit ParmeterIntegrationNewSet(const ParmeterModelLayout &layout);

    // Clears the root fields and applies the factory state.
    void applyNewSetDefaults(const ParmeterDefaults &defaults);

    void sendWord(uint16_t code, int32_t value) override;
};
