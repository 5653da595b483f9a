#pragma once

// NewSetModel: the face of the Bravik, Fennic and Gorvan parameter models
// that the shared console of the newer command set works on. The three
// models share their state except for the output-pair record (Fennic's adds
// an AUX enable), so that state lives here and the record-typed operations
// are reached through these virtuals.
//
//   NewSetModel *m = ...;                  // a ParmeterIntegration_Gorvan or _Fennic
//   m->pair(p)->OUT_volume_L = 90;         // the common part of pair p's record
//   m->updateOUTState(p); m->sendOUT(p);   // derive and send its two level words
//   if (uint8_t *aux = m->pairAux(1)) ...  // models with an AUX enable on pair p

#include "device/ParmeterRecords.h"

#include <QString>
#include <cstdint>

class NewSetModel
{
public:
    virtual ~NewSetModel() = default;

    int32_t Mixer_main = 0;           // mix bus shown: 0 = Mix A .. 3 = Mix D
    uint8_t Gain1_Enable = 0;         // monitor output 1 level: 1 = +17 dBu, 0 = 0 dBu
    uint8_t Gain2_Enable = 0;
    int32_t mix_percentage_om1 = 0;   // monitor-mix knobs, -50 to 50
    int32_t mix_percentage_om2 = 0;
    INParmeter INParmeter_1;
    INParmeter INParmeter_2;
    INParmeter INParmeter_3;
    INParmeter INParmeter_4;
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

    // Records by number (1-based; banks 0 = A); null outside the model's range.
    virtual INParmeter *input(int n) const = 0;
    virtual OUTParmeter *pair(int p) const = 0;
    virtual MixParmeter *strip(int k) const = 0;
    virtual MixSave_Gorvan *bank(int b) const = 0;
    virtual int pairCount() const = 0;
    // The AUX enable of pair p; null where the model has none.
    virtual uint8_t *pairAux(int p) const
    {
        (void)p;
        return nullptr;
    }

    // Derivations (no frame) and senders, as in ParmeterIntegrationBase and
    // ParmeterIntegrationNewSet.
    virtual void updateINState(int n) = 0;
    virtual void updateMixState(int k) = 0;
    virtual void updateOUTState(int p) = 0;
    virtual void saveMixSave(int b) = 0;
    virtual void loadMixSave(int b) = 0;
    virtual void sendINSwitch(int n) = 0;
    virtual void sendINSwitchOne(int n, int which) = 0;   // 1 MONI, 2 P48V, 3 INST
    virtual void sendINVolume(int n) = 0;
    virtual void sendOUT(int p) = 0;
    virtual void sendMix(int b, int source) = 0;
    virtual void sendBanksAndInputs() = 0;
    // The output enables of pairs 1 and 2 (headphone, line and, Fennic, AUX).
    virtual void sendOUT1Enable() = 0;
    virtual void sendOUT2Enable() = 0;
    // The source (ChannelOUT_mode) of pair p.
    virtual void sendOUTSource(int p) = 0;
    // Monitor output 1 or 2: level switch and monitor-mix knob.
    virtual void sendMonitorGain(int monitor) = 0;
    virtual void sendMonitorMix(int monitor) = 0;
    // Mix source s of the shown bus from the live strip (derive, store the
    // live mix in that bus's bank, send the source's two words).
    virtual void sendLiveMixSource(int source) = 0;
    // Names mixer strip k in the live mix and in every stored bank.
    virtual void setStripName(int k, const QString &text) = 0;
    virtual void Sendconnect() = 0;
};
