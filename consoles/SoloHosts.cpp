/*
 * Adapts input strips and mixer strips to the SoloEngine Host interface, mapping each engine
 * channel to a record field and to strip buttons, and handing sends back to the console's
 * callback. Input channels map one to one, with ch being input ch + 1. Mix channels map two to a
 * strip: ch / 2 picks the strip and ch % 2 the side.
 */
#include "consoles/SoloHosts.h"

#include "device/ParmeterRecords.h"
#include "strips/InputStripBase.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"

InputSoloHost::InputSoloHost(QVector<Channel> channels, std::function<void(int)> sendInput)
    : m_channels(std::move(channels)), m_send(std::move(sendInput))
{
}

uint8_t &InputSoloHost::muteFlag(int ch) { return m_channels[ch].record->MUTEEnable; }
uint8_t &InputSoloHost::soloFlag(int ch) { return m_channels[ch].record->SOLOEnable; }
void InputSoloHost::showSolo(int ch, bool on) { m_channels[ch].strip->setSOLOEnable(on); }
void InputSoloHost::showMute(int ch, bool on) { m_channels[ch].strip->setMUTEEnable(on); }

void InputSoloHost::showStoredMutes()
{
    for (int ch = 0; ch < m_channels.size(); ++ch)
        showMute(ch, muteFlag(ch) == 1);
}

// Turns the engine's 0-based channel into the 1-based input number the callback takes.
void InputSoloHost::sendChannel(int ch) { m_send(ch + 1); }

MixSoloHost::MixSoloHost(QVector<MixerSection::Strip> strips, std::function<void(int)> sendChannel)
    : m_strips(std::move(strips)), m_send(std::move(sendChannel))
{
}

// Channel 5 is the right side of strip index 2, since 5 / 2 = 2 and 5 % 2 = 1.
uint8_t &MixSoloHost::muteFlag(int ch)
{
    MixParmeter &m = *m_strips[ch / 2].record;
    return ch % 2 ? m.MUTEEnable_R : m.MUTEEnable_L;
}

uint8_t &MixSoloHost::soloFlag(int ch)
{
    MixParmeter &m = *m_strips[ch / 2].record;
    return ch % 2 ? m.SOLOEnable_R : m.SOLOEnable_L;
}

void MixSoloHost::showSolo(int ch, bool on)
{
    const MixerSection::Strip &s = m_strips[ch / 2];
    ch % 2 ? s.unlinked->setSOLOEnable_R(on) : s.unlinked->setSOLOEnable_L(on);
    // The linked twin has one SOLO lamp for both sides, so it shows whichever side was drawn last.
    s.linked->setSOLOEnable(on);
}

void MixSoloHost::showMute(int ch, bool on)
{
    const MixerSection::Strip &s = m_strips[ch / 2];
    ch % 2 ? s.unlinked->setMUTEEnable_R(on) : s.unlinked->setMUTEEnable_L(on);
    s.linked->setMUTEEnable(on);
}

void MixSoloHost::showStoredMutes()
{
    for (const MixerSection::Strip &s : m_strips) {
        const MixParmeter &m = *s.record;
        s.unlinked->setMUTEEnable_L(m.MUTEEnable_L == 1);
        s.unlinked->setMUTEEnable_R(m.MUTEEnable_R == 1);
        s.linked->setMUTEEnable(m.MUTEEnable_L == 1);
    }
}

void MixSoloHost::sendChannel(int ch) { m_send(ch); }
