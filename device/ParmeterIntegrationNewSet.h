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

    // updateINState1..4, sendIN1Switch..sendIN4Switch, sendIN1Volume..sendIN4Volume,
    // updateMixState1..6, updateOUTState1..5, sendOUT1..5, saveMixSaveA..D,
    // loadMixSaveA..D, sendMixA_Source1..sendMixD_Source12.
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

protected:
    explicit ParmeterIntegrationNewSet(const ParmeterModelLayout &layout);

    // Clears the root fields and applies the factory state.
    void applyNewSetDefaults(const ParmeterDefaults &defaults);

    void sendWord(uint16_t code, int32_t value) override;
};
