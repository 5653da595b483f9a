#pragma once

// StripConsole: what the consoles with input, mixer and output-side strips
// share above ConsoleBase. MainWindow_Dalvo, MainWindow_Halcor and
// BravikGorvanConsole (Bravik, Fennic, Gorvan) derive from it.
//
// It declares the strips' control slots once, as indexed slots: input n,
// mixer k and output-side pair p, counted from 1 as each console counts its
// strips (see the console's header). Each indexed slot stands for the
// per-strip slots listed above it. The mixer slots and a pair's faders work
// alike on every console and are handled here (MixerSection, the pair's
// record and the console's sendPair); the rest is the console's. It also
// holds the two solo engines with their hosts and the mixer section, which
// each console makes in its constructor.

#include "consoles/ConsoleBase.h"
#include "strips/StripIdentifiers.h"

#include <QString>

#include <memory>

class InputSoloHost;
class MixerSection;
class MixSoloHost;
class SoloEngine;
struct OUTParmeter;

class StripConsole : public ConsoleBase
{
    Q_OBJECT

public:
    ~StripConsole() override;

    SoloEngine &inputSolo() const { return *m_inputSolo; }
    SoloEngine &mixSolo() const { return *m_mixSolo; }

public slots:
    // Inputs (id: the strip's PButton_ID)
    // deal_IN1_PButtonClicked deal_IN2_PButtonClicked deal_IN3_PButtonClicked deal_IN4_PButtonClicked deal_IN5_PButtonClicked deal_IN6_PButtonClicked deal_IN7_PButtonClicked deal_IN8_PButtonClicked
    virtual void deal_IN_PButtonClicked(int n, int id) = 0;
    // deal_IN1_VolumeChanged deal_IN2_VolumeChanged deal_IN3_VolumeChanged deal_IN4_VolumeChanged deal_IN5_VolumeChanged deal_IN6_VolumeChanged deal_IN7_VolumeChanged deal_IN8_VolumeChanged
    virtual void deal_IN_VolumeChanged(int n, int volume) = 0;
    // deal_IN1_TextClicked deal_IN2_TextClicked deal_IN3_TextClicked deal_IN4_TextClicked deal_IN5_TextClicked deal_IN6_TextClicked deal_IN7_TextClicked deal_IN8_TextClicked
    virtual void deal_IN_TextClicked(int n, QString Text) = 0;

    // Mixers
    // deal_Mixer1_PButtonClicked deal_Mixer2_PButtonClicked deal_Mixer3_PButtonClicked deal_Mixer4_PButtonClicked deal_Mixer5_PButtonClicked deal_Mixer6_PButtonClicked deal_Mixer7_PButtonClicked deal_Mixer8_PButtonClicked
    void deal_Mixer_PButtonClicked(int k, PButton_ID id);
    // deal_Mixer1_VolumeChanged deal_Mixer2_VolumeChanged deal_Mixer3_VolumeChanged deal_Mixer4_VolumeChanged deal_Mixer5_VolumeChanged deal_Mixer6_VolumeChanged deal_Mixer7_VolumeChanged deal_Mixer8_VolumeChanged
    void deal_Mixer_VolumeChanged(int k, Pusgbar_ID id, int volume);
    // deal_MIX1_TextClicked deal_MIX2_TextClicked deal_MIX3_TextClicked deal_MIX4_TextClicked deal_MIX5_TextClicked deal_MIX6_TextClicked deal_MIX7_TextClicked deal_MIX8_TextClicked
    virtual void deal_MIX_TextClicked(int k, QString Text) = 0;
    // Interface_SwitchMixer1 Interface_SwitchMixer2 Interface_SwitchMixer3 Interface_SwitchMixer4 Interface_SwitchMixer5 Interface_SwitchMixer6 Interface_SwitchMixer7 Interface_SwitchMixer8
    void Interface_SwitchMixer(int k);

    // Output-side pairs (mode: the strip's OUTmode_type of the model)
    // deal_OUT1_PButtonClicked deal_OUT2_PButtonClicked deal_OUT3_PButtonClicked deal_OUT4_PButtonClicked deal_OUT5_PButtonClicked deal_OUT6_PButtonClicked deal_OUT7_PButtonClicked deal_OUTSPDIF1_PButtonClicked
    virtual void deal_OUT_PButtonClicked(int p, PButton_ID id) = 0;
    // deal_OUT1_VolumeChanged deal_OUT2_VolumeChanged deal_OUT3_VolumeChanged deal_OUT4_VolumeChanged deal_OUT5_VolumeChanged deal_OUT6_VolumeChanged deal_OUT7_VolumeChanged deal_OUTSPDIF1_VolumeChanged
    void deal_OUT_VolumeChanged(int p, Pusgbar_ID id, int volume);
    // deal_OUT1_OutChannel deal_OUT2_OutChannel deal_OUT3_OutChannel deal_OUT4_OutChannel deal_OUT5_OutChannel deal_OUT6_OutChannel deal_OUT7_OutChannel deal_OUTSPDIF1_OutChannel
    virtual void deal_OUT_OutChannel(int p, int mode) = 0;
    // deal_OUT12_TextClicked deal_OUT34_TextClicked deal_OUT56_TextClicked deal_OUT78_TextClicked deal_loopback12_TextClicked deal_loopback34_TextClicked deal_loopback56_TextClicked deal_OUTSPDIF1_TextClicked
    virtual void deal_OUT_TextClicked(int p, QString Text) = 0;
    // Interface_SwitchOut1 Interface_SwitchOut2 Interface_SwitchOut3 Interface_SwitchOut4 Interface_SwitchOut5 Interface_SwitchOut6 Interface_SwitchOut7 Interface_SwitchSPDIF1
    virtual void Interface_SwitchOut(int p) = 0;

    // Mix buses: the bus chosen (index 0 = A), and the bus buttons shown for it.
    virtual void onComboxSelect(int index) = 0;
    virtual void UISet_MixerRouting(int index) = 0;

private slots:
    void on_MixerRoutingA_clicked();
    void on_MixerRoutingB_clicked();
    void on_MixerRoutingC_clicked();

protected:
    StripConsole(const ConsoleProfile &profile, QWidget *parent);

    // The record of pair p; null when the console has no pair p.
    virtual OUTParmeter *pairRecord(int p) const = 0;
    // Derives pair p's two level words from its record and sends them.
    virtual void sendPair(int p) = 0;

    std::unique_ptr<InputSoloHost> m_inputHost;
    std::unique_ptr<MixSoloHost> m_mixHost;
    std::unique_ptr<SoloEngine> m_inputSolo;
    std::unique_ptr<SoloEngine> m_mixSolo;
    std::unique_ptr<MixerSection> m_mixers;   // mixer slots, link switch, refresh, meters
};
