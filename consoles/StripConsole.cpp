/*
 * Hands the mixer slots to the shared MixerSection. It stores an output-side pair's fader in the
 * pair's record before sending the pair, and turns the three bus buttons into onComboxSelect calls
 * with index 0, 1 or 2.
 */
#include "consoles/StripConsole.h"

#include "consoles/ConsoleForm.h"
#include "consoles/MixerSection.h"
#include "consoles/SoloEngine.h"
#include "consoles/SoloHosts.h"
#include "device/ParmeterRecords.h"

StripConsole::StripConsole(const ConsoleProfile &profile, QWidget *parent) : ConsoleBase(profile, parent) {}

StripConsole::~StripConsole() = default;

void StripConsole::deal_Mixer_PButtonClicked(int k, PButton_ID id)
{
    m_mixers->buttonClicked(k, id);
}

void StripConsole::deal_Mixer_VolumeChanged(int k, Pusgbar_ID id, int volume)
{
    m_mixers->volumeChanged(k, id, volume);
}

void StripConsole::Interface_SwitchMixer(int k)
{
    m_mixers->switchLink(k);
}

void StripConsole::deal_OUT_VolumeChanged(int p, Pusgbar_ID id, int volume)
{
    OUTParmeter *o = pairRecord(p);
    // pairRecord is null for a pair number this console lacks, and the fader change is then
    // dropped.
    if (!o)
        return;
    ConsolePairWidgets::storeFader(*o, id, volume);
    sendPair(p);
}

void StripConsole::on_MixerRoutingA_clicked()
{
    onComboxSelect(0);
}

void StripConsole::on_MixerRoutingB_clicked()
{
    onComboxSelect(1);
}

void StripConsole::on_MixerRoutingC_clicked()
{
    onComboxSelect(2);
}
