// The Dalvo console's whole-state operations: the full sync to the device,
// the refresh of every strip from the parameter model, the mix-bus switch and
// the workspace load.
#include "consoles/MainWindow_Dalvo.h"

#include "app/Globals.h"
#include "consoles/MixerSection.h"
#include "consoles/SoloEngine.h"
#include "consoles/Ui_MainWindow_Dalvo.h"
#include "device/ParmeterIntegration_Dalvo.h"
#include "strips/Input.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/OutputStripBase.h"

#include <QDebug>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <memory>
#include <vector>

namespace {

// Builds the style sheet for one mix-bus button with the colour put in for %1. The selected bus
// keeps a 2px grey border at all times, while the others show no border until hovered.
QString busButtonStyle(bool bright, const char *colour)
{
    // Selected bus: bordered at rest and on hover.
    if (bright)
        return QStringLiteral("  QPushButton  {       color: %1;       border: 2px solid gray;       "
                              "border-radius: 3px;       font-size: 11px;    }   QPushButton:hover   {       "
                              "border: 2px solid gray;       border-radius: 3px;   }")
            .arg(QLatin1String(colour));
    // Unselected bus: borderless, and the grey border appears only on hover.
    return QStringLiteral("  QPushButton{       color: %1;       border:none;       font-size: 11px;    }   "
                          "QPushButton:hover  {       border: 2px solid gray;       border-radius: 3px;   }")
        .arg(QLatin1String(colour));
}

} // namespace

// Pushes the stored model to the device in a fixed order: input switches and volumes first, then
// the mix sends, the pair sources and words, and finally the gain and the OUT1 enable.
void MainWindow_Dalvo::syncToDevice()
{
    qDebug() << "同步的数据到设备";
    // Both input switch words go out before either input volume.
    parmeterint->sendIN1Switch();
    parmeterint->sendIN2Switch();
    parmeterint->sendIN1Volume();
    parmeterint->sendIN2Volume();
    // All three buses from their stored banks, source by source.
    for (int bus = 0; bus < 3; ++bus)
        for (int source = 1; source <= 8; ++source)
            parmeterint->sendMix(bus, source);
    // Each pair's source is sent and also shown on its strips, so the console matches what the
    // device was told.
    for (int p = 1; p <= 3; ++p) {
        parmeterint->sendOUTSource(p);
        showPairSource(p);
    }
    // The pair words go out only after all three sources have been sent.
    for (int p = 1; p <= 3; ++p)
        sendPair(p);
    // The gain is shown from Gain_Enable before its value is sent.
    showGain(parmeterint->Gain_Enable == 1);
    parmeterint->sendGain();
    parmeterint->sendOUT1Enable();
}

void MainWindow_Dalvo::refreshAllStrips()
{
    // The returned guard stays alive until the function returns, so it spans every strip update
    // below.
    const StripSilence silence = silenceStripsUntilConnected(*ui, 2, 4);

    // Inputs: switches, gain, SOLO; MUTE as the solo engine sees it; names.
    for (int n = 1; n <= 2; ++n) {
        // A copy of input n's record is read once for the five setters that follow.
        const INParmeter in = *parmeterint->input(n);
        Input *s = ui->input(n);
        s->setMONIEnable(in.MONIEnable == 1);
        s->setP48VEnable(in.P48VEnable == 1);
        s->setINSTEnable(in.INSTEnable == 1);
        s->setANTIEnable(in.ANTIEnable == 1);
        s->setGain(in.IN_volume);
    }
    // SOLO is set on both inputs before MUTE is worked out from the solo engine.
    for (int n = 1; n <= 2; ++n)
        ui->input(n)->setSOLOEnable(parmeterint->input(n)->SOLOEnable == 1);
    // MUTE shows solo membership while solo is on. For example, with solo on and only input 1 in
    // the set, input 2 (bit index 1) shows muted whatever its MUTEEnable holds.
    for (int n = 1; n <= 2; ++n) {
        // An input outside the solo set sounds muted.
        const bool muted =
            m_inputSolo->soloOn() ? !m_inputSolo->inSet(n - 1) : parmeterint->input(n)->MUTEEnable == 1;
        ui->input(n)->setMUTEEnable(muted);
    }
    for (int n = 1; n <= 2; ++n)
        ui->input(n)->setName(parmeterint->input(n)->INParmeter_text);

    // Mixer strips, then the output pages
    m_mixers->refresh();
    // Page 1 of each pair's stack is the linked strip and page 0 the unlinked one, chosen by
    // LinkEnable.
    for (int p = 1; p <= 3; ++p)
        ui->pairs[p - 1].stack->setCurrentIndex(parmeterint->pair(p)->LinkEnable == 1 ? 1 : 0);

    // Output pairs: sources, buttons, faders, names.
    for (int p = 1; p <= 3; ++p)
        showPairSource(p);
    const OUTParmeter &out12 = *parmeterint->pair(1);
    // Only pair 1's HP and LINEOUT flags are shown here. Both twins are set, so either page agrees
    // when shown.
    for (OutputSideStrip *s : {ui->pairs[0].linked, ui->pairs[0].unlinked}) {
        static_cast<OutputStripBase *>(s)->setHPEnable(out12.HPEnable == 1);
        static_cast<OutputStripBase *>(s)->setLINEOUTEnable(out12.LINEOUTEnable == 1);
    }
    // Mutes and volumes are shown per pair after the stack pages are chosen.
    for (int p = 1; p <= 3; ++p) {
        showPairMutes(p);
        showPairVolumes(p);
    }
    // One name serves both twins of a pair.
    for (int p = 1; p <= 3; ++p) {
        const QString name = parmeterint->pair(p)->OUTParmeter_text;
        ui->pairs[p - 1].linked->setName(name);
        ui->pairs[p - 1].unlinked->setName(name);
    }

    // The bus buttons are restyled last, and the overload lamps are cleared after all values are
    // shown.
    UISet_MixerRouting(parmeterint->Mixer_main);
    clearOverloadLamps();
}

void MainWindow_Dalvo::clearOverloadLamps()
{
    // Clears the input lamps first, then the mixer section's, then each pair's.
    for (int n = 1; n <= 2; ++n)
        ui->input(n)->setOverload_IN(false);
    m_mixers->clearOverloadLamps();
    for (const ConsolePairWidgets &p : ui->pairs)
        p.clearOverloadLamps();
}

// The switch itself sends nothing: each bus lives on the device under its own codes.
void MainWindow_Dalvo::onComboxSelect(int index)
{
    // Only buses 0 to 2 exist here, so any other index is ignored with no save or load.
    if (index < 0 || index > 2)
        return;
    qDebug() << "onComboxSelect  combobox上一次:  " << parmeterint->Mixer_main;
    // The live mix is stored into the bank being left only if that bus number is valid; an
    // out-of-range previous value skips the save.
    if (parmeterint->Mixer_main >= 0 && parmeterint->Mixer_main <= 2)
        parmeterint->saveMixSave(parmeterint->Mixer_main);
    parmeterint->Mixer_main = index;
    // The chosen bank replaces the live mix, and the full refresh then redraws every strip from
    // it.
    parmeterint->loadMixSave(index);
    refreshAllStrips();
}

// An index outside 0 to 2 leaves all three button styles as they are.
void MainWindow_Dalvo::UISet_MixerRouting(int index)
{
    if (index < 0 || index > 2)
        return;
    QPushButton *buttons[3] = {ui->MixerRoutingA, ui->MixerRoutingB, ui->MixerRoutingC};
    const char *bright[3] = {"#75CB75", "#309BE8", "#EBCD29"};
    const char *dim[3] = {"#5ea25e", "#267cba", "#bca421"};
    // Index 1, for example, gives A the dim #5ea25e with no border, B the bright #309BE8 with a
    // border, and C the dim #bca421.
    for (int i = 0; i < 3; ++i)
        buttons[i]->setStyleSheet(busButtonStyle(i == index, i == index ? bright[i] : dim[i]));
}
