#pragma once

// The part of the Bravik, Fennic and Gorvan models that their one command set
// and their common shape (four inputs, six mixer strips, four stored mix
// buses, output pairs 1 to 5) make identical. Out is the output-pair record.

#include "device/NewSetModel.h"
#include "device/ParmeterIntegrationBase.h"

#include <cstdint>

template <class Out>
class ParmeterIntegrationNewSet : public NewSetModel, public ParmeterIntegrationBase<Out, MixSave_Gorvan>
{
    using Base = ParmeterIntegrationBase<Out, MixSave_Gorvan>;

public:
    // The state shared with the other models of the set is in NewSetModel.
    Out OUTParmeter_1;
    Out OUTParmeter_2;
    Out OUTParmeter_3;
    Out OUTParmeter_4;
    Out OUTParmeter_5;

    // The generated named operations (each a thin wrapper over the indexed one):
    //   updateINState1 updateINState2 updateINState3 updateINState4
    //   sendIN1Switch sendIN2Switch sendIN3Switch sendIN4Switch
    //   sendIN1Volume sendIN2Volume sendIN3Volume sendIN4Volume
    //   updateMixState1 updateMixState2 updateMixState3 updateMixState4 updateMixState5 updateMixState6
    //   updateOUTState1 updateOUTState2 updateOUTState3 updateOUTState4 updateOUTState5
    //   sendOUT1 sendOUT2 sendOUT3 sendOUT4 sendOUT5
    //   saveMixSaveA saveMixSaveB saveMixSaveC saveMixSaveD
    //   loadMixSaveA loadMixSaveB loadMixSaveC loadMixSaveD
    //   sendMixA_Source1 sendMixA_Source2 sendMixA_Source3 sendMixA_Source4 sendMixA_Source5 sendMixA_Source6
    //   sendMixA_Source7 sendMixA_Source8 sendMixA_Source9 sendMixA_Source10 sendMixA_Source11 sendMixA_Source12
    //   sendMixB_Source1 sendMixB_Source2 sendMixB_Source3 sendMixB_Source4 sendMixB_Source5 sendMixB_Source6
    //   sendMixB_Source7 sendMixB_Source8 sendMixB_Source9 sendMixB_Source10 sendMixB_Source11 sendMixB_Source12
    //   sendMixC_Source1 sendMixC_Source2 sendMixC_Source3 sendMixC_Source4 sendMixC_Source5 sendMixC_Source6
    //   sendMixC_Source7 sendMixC_Source8 sendMixC_Source9 sendMixC_Source10 sendMixC_Source11 sendMixC_Source12
    //   sendMixD_Source1 sendMixD_Source2 sendMixD_Source3 sendMixD_Source4 sendMixD_Source5 sendMixD_Source6
    //   sendMixD_Source7 sendMixD_Source8 sendMixD_Source9 sendMixD_Source10 sendMixD_Source11 sendMixD_Source12
    PARMETER_INPUTS_1_TO_4
    PARMETER_STRIPS_1_TO_6
    PARMETER_PAIR(1) PARMETER_PAIR(2) PARMETER_PAIR(3) PARMETER_PAIR(4) PARMETER_PAIR(5)
    PARMETER_BANK(A, 0) PARMETER_BANK(B, 1) PARMETER_BANK(C, 2) PARMETER_BANK(D, 3)
    PARMETER_MIX_SOURCES_1_TO_12(A, 0)
    PARMETER_MIX_SOURCES_1_TO_12(B, 1)
    PARMETER_MIX_SOURCES_1_TO_12(C, 2)
    PARMETER_MIX_SOURCES_1_TO_12(D, 3)

    // NewSetModel, served by the shared operations.
    INParmeter *input(int n) const override { return Base::input(n); }
    Out *pair(int p) const override { return Base::pair(p); }
    MixParmeter *strip(int k) const override { return Base::strip(k); }
    MixSave_Gorvan *bank(int b) const override { return Base::bank(b); }
    int pairCount() const override { return this->layout().pairCount; }
    void updateINState(int n) override { Base::updateINState(n); }
    void updateMixState(int k) override { Base::updateMixState(k); }
    void updateOUTState(int p) override { Base::updateOUTState(p); }
    void saveMixSave(int b) override { Base::saveMixSave(b); }
    void loadMixSave(int b) override { Base::loadMixSave(b); }
    void sendINSwitch(int n) override { Base::sendINSwitch(n); }
    void sendINSwitchOne(int n, int which) override { Base::sendINSwitchOne(n, which); }
    void sendINVolume(int n) override { Base::sendINVolume(n); }
    void sendOUT(int p) override { Base::sendOUT(p); }
    void sendMix(int b, int source) override { Base::sendMix(b, source); }
    void sendBanksAndInputs() override { Base::sendBanksAndInputs(); }

    // Connect request (0x1101) and the device's store command (0x1105).
    void Sendconnect() override;
    void sendStore();

    // Monitor outputs 1 and 2: level (Gain1_Enable/Gain2_Enable to 0x3502/0x3602)
    // and monitor-mix knob (mix_percentage_om1/om2 + 50 to 0x3503/0x3603).
    void sendMonitorGain(int monitor) override;
    void sendMonitorMix(int monitor) override;

    // Sends mix source s (1..2*strips) of the shown bus Mixer_main from the
    // live strip: derives the strip, copies the live mix into that bus's
    // stored bank (the mix senders read the bank) and sends the source's two
    // words. Nothing for a bus outside A..D or a source outside the model.
    void sendLiveMixSource(int source) override;

    // Names mixer strip k in the live mix and in every stored bank.
    void setStripName(int k, const QString &text) override;

protected:
    explicit ParmeterIntegrationNewSet(const ParmeterModelLayout &layout);

    // Clears the root fields and applies the factory state.
    void applyNewSetDefaults(const ParmeterDefaults &defaults);

    void sendWord(uint16_t code, int32_t value) override;
};
