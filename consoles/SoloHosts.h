#pragma once

// SoloEngine hosts for the usual console shape: a row of input strips, and
// mixer strips k = 1..N each with an unlinked (Mixer) and a linked
// (Mixer_link) twin whose two sides are engine channels 2(k-1) and 2(k-1)+1.
//
// The console names its records, strips and send steps; the hosts do the
// rest. A console type C provides (they may be private if the host is a friend):
//     INParmeter &soloInputRecord(int n);        InputStripBase *soloInputStrip(int n);
//     void sendInput(int n);                     int soloInputCount() const;
//     MixParmeter &soloMixRecord(int k);         Mixer *soloMixer(int k);
//     Mixer_link *soloMixerLink(int k);          void sendMixChannel(int ch);
//     int soloMixerCount() const;
// Usage:
//     m_inputHost = std::make_unique<InputSoloHost<MainWindow_Dalvo>>(*this);
//     m_inputSolo = std::make_unique<SoloEngine>("IN", SoloEngine::descendingBits(2), mode, mask, *m_inputHost);

#include "consoles/SoloEngine.h"
#include "device/ParmeterRecords.h"
#include "strips/InputStripBase.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"

template <class C>
class InputSoloHost : public SoloEngine::Host
{
public:
    explicit InputSoloHost(C &c) : c(c) {}
    uint8_t &muteFlag(int ch) override { return c.soloInputRecord(ch + 1).MUTEEnable; }
    uint8_t &soloFlag(int ch) override { return c.soloInputRecord(ch + 1).SOLOEnable; }
    void showSolo(int ch, bool on) override { c.soloInputStrip(ch + 1)->setSOLOEnable(on); }
    void showMute(int ch, bool on) override { c.soloInputStrip(ch + 1)->setMUTEEnable(on); }
    void showStoredMutes() override
    {
        for (int ch = 0; ch < c.soloInputCount(); ++ch)
            showMute(ch, muteFlag(ch) == 1);
    }
    void sendChannel(int ch) override { c.sendInput(ch + 1); }

private:
    C &c;
};

template <class C>
class MixSoloHost : public SoloEngine::Host
{
public:
    explicit MixSoloHost(C &c) : c(c) {}
    MixParmeter &rec(int ch) { return c.soloMixRecord(ch / 2 + 1); }
    uint8_t &muteFlag(int ch) override { return ch % 2 ? rec(ch).MUTEEnable_R : rec(ch).MUTEEnable_L; }
    uint8_t &soloFlag(int ch) override { return ch % 2 ? rec(ch).SOLOEnable_R : rec(ch).SOLOEnable_L; }
    void showSolo(int ch, bool on) override
    {
        Mixer *m = c.soloMixer(ch / 2 + 1);
        ch % 2 ? m->setSOLOEnable_R(on) : m->setSOLOEnable_L(on);
        c.soloMixerLink(ch / 2 + 1)->setSOLOEnable(on);
    }
    void showMute(int ch, bool on) override
    {
        Mixer *m = c.soloMixer(ch / 2 + 1);
        ch % 2 ? m->setMUTEEnable_R(on) : m->setMUTEEnable_L(on);
        c.soloMixerLink(ch / 2 + 1)->setMUTEEnable(on);
    }
    // As a refresh shows them outside solo: the linked twin follows the left side.
    void showStoredMutes() override
    {
        for (int k = 1; k <= c.soloMixerCount(); ++k) {
            const MixParmeter &m = c.soloMixRecord(k);
            c.soloMixer(k)->setMUTEEnable_L(m.MUTEEnable_L == 1);
            c.soloMixer(k)->setMUTEEnable_R(m.MUTEEnable_R == 1);
            c.soloMixerLink(k)->setMUTEEnable(m.MUTEEnable_L == 1);
        }
    }
    void sendChannel(int ch) override { c.sendMixChannel(ch); }

private:
    C &c;
};
