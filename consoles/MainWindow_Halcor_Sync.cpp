// MainWindow_Halcor: the whole state at once. Full sync to the device
// (sendAllToDevice), strip refresh from the model, meter and lamp resets, the
// analog/digital output pages with the ADAT layout, and the bank buttons.
#include "consoles/MainWindow_Halcor.h"

#include "app/Globals.h"
#include "consoles/MixerSection.h"
#include "consoles/SoloEngine.h"
#include "device/AudioDeviceRecord.h"
#include "device/ParmeterIntegration_Halcor.h"
#include "strips/Balance_big.h"
#include "strips/Digital.h"
#include "strips/Digital_L.h"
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

constexpr int kInputs = 8;
constexpr int kMixers = 8;
constexpr int kPairs = 8;
constexpr uint32_t kFourChannelRate = 88200;   // ADAT carries four channels from here on

} // namespace

// ---- full sync ----------------------------------------------------------------------------

void MainWindow_Halcor::syncToDevice()
{
    qDebug() << "同步的数据到设备";
    parmeterint->sendOUT1Enable();
    parmeterint->sendOUT2Enable();
    sendMonitorGain(1);
    sendMonitorGain(2);
    // A knob that moves echoes through its slot, which sends once more.
    ui->widget_OM[0]->setValue(int(parmeterint->mix_percentage_om1));
    ui->widget_OM[1]->setValue(int(parmeterint->mix_percentage_om2));
    parmeterint->sendOM1Mix();
    qDebug() << "value1 :" << parmeterint->mix_percentage_om1 + 50;
    parmeterint->sendOM2Mix();
    qDebug() << "value2 :" << parmeterint->mix_percentage_om2 + 50;
    for (int p = 1; p <= kPairs; ++p) {
        if (p == 2 || p == 3)
            qDebug() << QStringLiteral("deal_OUT%1_OutChannel").arg(p);
        parmeterint->sendOUTSource(p, parmeterint->pair(p)->ChannelOUT_mode);
        showPairSource(p);
    }
    parmeterint->sendADATSource(parmeterint->ADAT_ChannelOUT_mode);
    showAdatSource();
    for (int p = 1; p <= kPairs; ++p)
        sendPair(p);
    parmeterint->updateADATState();
    parmeterint->sendADAT();
    parmeterint->sendBanksAndInputs();
}

// ---- refresh ------------------------------------------------------------------------------

void MainWindow_Halcor::refreshAllStrips()
{
    const StripSilence silence = silenceStripsUntilConnected(*ui, kInputs, kMixers, {ui->ADAT, ui->ADAT_L});

    // Inputs
    for (int n = 1; n <= kInputs; ++n) {
        const INParmeter in = *parmeterint->input(n);
        InputStripBase *s = ui->input(n);
        s->setMONIEnable(in.MONIEnable == 1);
        s->setP48VEnable(in.P48VEnable == 1);
        s->setINSTEnable(in.INSTEnable == 1);
        s->setANTIEnable(in.ANTIEnable == 1);
        s->setGain(in.IN_volume);
    }
    for (int n = 1; n <= kInputs; ++n)
        ui->input(n)->setSOLOEnable(parmeterint->input(n)->SOLOEnable == 1);
    for (int n = 1; n <= kInputs; ++n) {
        const bool muted = m_inputSolo->soloOn() ? !m_inputSolo->inSet(n - 1)
                                                 : parmeterint->input(n)->MUTEEnable == 1;
        ui->input(n)->setMUTEEnable(muted);
    }
    for (int n = 1; n <= kInputs; ++n)
        ui->input(n)->setName(parmeterint->input(n)->INParmeter_text);

    // Mixers
    m_mixers->refresh();

    // Output-side pairs
    for (int p = 1; p <= kPairs; ++p)
        ui->pairs[p - 1].stack->setCurrentIndex(parmeterint->pair(p)->LinkEnable == 1 ? 1 : 0);
    for (int p = 1; p <= kPairs; ++p)
        showPairSource(p);
    for (int p = 1; p <= kPairs; ++p) {
        const OUTParmeter &o = *parmeterint->pair(p);
        if (pairIsOutput(p)) {
            for (OutputSideStrip *s : {ui->pairs[p - 1].linked, ui->pairs[p - 1].unlinked}) {
                static_cast<OutputStripBase *>(s)->setHPEnable(o.HPEnable == 1);
                static_cast<OutputStripBase *>(s)->setLINEOUTEnable(o.LINEOUTEnable == 1);
            }
        } else {
            showPairMutes(p);
        }
    }
    for (int p = 1; p <= kPairs; ++p)
        showPairVolumes(p);
    for (int p = 1; p <= kPairs; ++p) {
        const QString name = parmeterint->pair(p)->OUTParmeter_text;
        ui->pairs[p - 1].linked->setName(name);
        ui->pairs[p - 1].unlinked->setName(name);
    }

    UISet_MixerRouting(parmeterint->Mixer_main);
    UISet_DigitalAnalogSelect(parmeterint->AD_main);

    // ADAT: the fader echo moves the twin strip through the ADAT slot.
    showAdatSource();
    const int adatVolume = parmeterint->ADAT_ChannelOUT_volume;
    ui->ADAT->setVolume(adatVolume);
    ui->ADAT_L->setVolume(adatVolume);
    ui->ADAT->setName(parmeterint->ADAT_Parmeter_text);
    ui->ADAT_L->setName(parmeterint->ADAT_Parmeter_text);

    clearOverloadLamps();
}

void MainWindow_Halcor::clearOverloadLamps()
{
    for (int n = 1; n <= kInputs; ++n)
        ui->input(n)->setOverload_IN(false);
    m_mixers->clearOverloadLamps();
    for (const ConsolePairWidgets &p : ui->pairs)
        p.clearOverloadLamps();
    ui->ADAT->setOverload_ADAT1(false);
    ui->ADAT->setOverload_ADAT2(false);
    ui->ADAT->setOverload_ADAT3(false);
    ui->ADAT->setOverload_ADAT4(false);
    ui->ADAT->setOverload_ADAT5(false);
    ui->ADAT->setOverload_ADAT6(false);
    ui->ADAT->setOverload_ADAT7(false);
    ui->ADAT->setOverload_ADAT8(false);
    ui->ADAT_L->setOverload_ADAT1(false);
    ui->ADAT_L->setOverload_ADAT2(false);
    ui->ADAT_L->setOverload_ADAT3(false);
    ui->ADAT_L->setOverload_ADAT4(false);
}

void MainWindow_Halcor::resetAllMeters()
{
    // The S/PDIF and ADAT meters keep their last values until their next report.
    for (int n = 1; n <= kInputs; ++n)
        ui->input(n)->resetVUMeter();
    m_mixers->resetMeters();
    for (int p = 1; p < kPairs; ++p)
        ui->pairs[p - 1].resetMeters();
}

// ---- workspace loaded -------------------------------------------------------------------------

// ---- pages and banks ----------------------------------------------------------------------------

void MainWindow_Halcor::UISet_DigitalAnalogSelect(int index)
{
    if (index != 0 && index != 1)
        return;
    const bool digital = index == 1;
    ui->AnalogButton->setStyleSheet(ConsoleForm::pageButtonStyle(!digital, digital ? "#5ea25e" : "#75CB75"));
    ui->DigitalButton->setStyleSheet(ConsoleForm::pageButtonStyle(digital, digital ? "#309BE8" : "#267cba"));
    for (QStackedWidget *s : {ui->stackedWidget_OUT12, ui->stackedWidget_OUT34, ui->stackedWidget_OUT56,
                              ui->stackedWidget_OUT78})
        s->setVisible(!digital);
    ui->stackedWidget_SPDIF1->setVisible(digital);
    if (!digital) {
        ui->ADAT->hide();
        ui->ADAT_L->hide();
        return;
    }
    // The layout last chosen, then the one of the rate the driver reports.
    ui->ADAT->setVisible(!m_adatFourChannels);
    ui->ADAT_L->setVisible(m_adatFourChannels);
    setAdatLayoutForRate(selectedAudioDevice().currentSampleRate);
}

void MainWindow_Halcor::setAdatLayoutForRate(uint32_t rate)
{
    // Only the digital page shows the ADAT strips, and a rate of 0 (the
    // driver has not answered) says nothing about the layout.
    if (parmeterint->AD_main != 1 || rate == 0)
        return;
    m_adatLayoutRate = rate;
    m_adatFourChannels = rate >= kFourChannelRate;
    ui->ADAT->setVisible(!m_adatFourChannels);
    ui->ADAT_L->setVisible(m_adatFourChannels);
    if (m_adatFourChannels)
        return;
    // "Input 5-8" and "Playback 5-8" exist only in the four-channel layout:
    // they fall back to "Input 1-8" and "Playback 1-8", and the device hears
    // of it so that it plays what the strips show.
    int &source = parmeterint->ADAT_ChannelOUT_mode;
    const int fallback = source == 11 ? 9 : source == 15 ? 13 : source;
    if (fallback == source)
        return;
    source = fallback;
    showAdatSource();
    parmeterint->sendADATSource(source);
}

void MainWindow_Halcor::UISet_MixerRouting(int index)
{
    if (index < 0 || index > 3)
        return;
    QPushButton *buttons[4] = {ui->MixerRoutingA, ui->MixerRoutingB, ui->MixerRoutingC, ui->MixerRoutingD};
    const char *chosen[4] = {"#75CB75", "#309BE8", "#EBCD29", "#ffa500"};
    const char *other[4] = {"#5ea25e", "#267cba", "#bca421", "#cc8400"};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setStyleSheet(ConsoleForm::pageButtonStyle(i == index, i == index ? chosen[i] : other[i]));
}
