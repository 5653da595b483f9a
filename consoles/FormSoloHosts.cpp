/*
 * Adapts ConsoleForm strips and their parameter records to SoloEngine's Host interface. The engine
 * works with 0-based channels, and each host turns them into the 1-based record numbers, widget
 * indexes and send arguments that the console's callbacks expect. Input channel ch is input ch +
 * 1. The mix host folds two channels into one mixer column and uses the channel's parity to pick
 * the left or right flag and widget.
 */
#include "consoles/FormSoloHosts.h"

#include "consoles/ConsoleForm.h"
#include "device/ParmeterRecords.h"
#include "strips/InputStripBase.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"

FormInputSoloHost::FormInputSoloHost(ConsoleForm &ui, int inputs, std::function<INParmeter *(int)> record,
                                     std::function<void(int)> send)
    : m_ui(ui), m_inputs(inputs), m_record(std::move(record)), m_send(std::move(send))
{
}

uint8_t &FormInputSoloHost::muteFlag(int ch) { return m_record(ch + 1)->MUTEEnable; }
uint8_t &FormInputSoloHost::soloFlag(int ch) { return m_record(ch + 1)->SOLOEnable; }
void FormInputSoloHost::showSolo(int ch, bool on) { m_ui.input(ch + 1)->setSOLOEnable(on); }
void FormInputSoloHost::showMute(int ch, bool on) { m_ui.input(ch + 1)->setMUTEEnable(on); }

void FormInputSoloHost::showStoredMutes()
{
    for (int ch = 0; ch < m_inputs; ++ch)
        showMute(ch, muteFlag(ch) == 1);
}

void FormInputSoloHost::sendChannel(int ch) { m_send(ch + 1); }

FormMixSoloHost::FormMixSoloHost(ConsoleForm &ui, int mixers, std::function<MixParmeter *(int)> record,
                                 std::function<void(int)> send)
    : m_ui(ui), m_mixers(mixers), m_record(std::move(record)), m_send(std::move(send))
{
}

uint8_t &FormMixSoloHost::muteFlag(int ch)
{
    // Example: ch 5 gives record 3 (5 / 2 + 1) and, being odd, its right-side flag; ch 4 gives the
    // left side of the same record.
    MixParmeter &m = *m_record(ch / 2 + 1);
    return ch % 2 ? m.MUTEEnable_R : m.MUTEEnable_L;
}

uint8_t &FormMixSoloHost::soloFlag(int ch)
{
    MixParmeter &m = *m_record(ch / 2 + 1);
    return ch % 2 ? m.SOLOEnable_R : m.SOLOEnable_L;
}

void FormMixSoloHost::showSolo(int ch, bool on)
{
    Mixer *m = m_ui.widget_Mixer[ch / 2];
    ch % 2 ? m->setSOLOEnable_R(on) : m->setSOLOEnable_L(on);
    // The linked twin has one solo button, so it shows the value of whichever side was set last.
    m_ui.widget_Mixerlink[ch / 2]->setSOLOEnable(on);
}

void FormMixSoloHost::showMute(int ch, bool on)
{
    Mixer *m = m_ui.widget_Mixer[ch / 2];
    ch % 2 ? m->setMUTEEnable_R(on) : m->setMUTEEnable_L(on);
    m_ui.widget_Mixerlink[ch / 2]->setMUTEEnable(on);
}

void FormMixSoloHost::showStoredMutes()
{
    for (int k = 1; k <= m_mixers; ++k) {
        const MixParmeter &m = *m_record(k);
        m_ui.widget_Mixer[k - 1]->setMUTEEnable_L(m.MUTEEnable_L == 1);
        m_ui.widget_Mixer[k - 1]->setMUTEEnable_R(m.MUTEEnable_R == 1);
        // The linked twin shows the left side's mute.
        m_ui.widget_Mixerlink[k - 1]->setMUTEEnable(m.MUTEEnable_L == 1);
    }
}

void FormMixSoloHost::sendChannel(int ch) { m_send(ch + 1); }
