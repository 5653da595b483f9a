// MainWindow_Halcor: control slots of the strips, the mix-source step of the
// solo engines, link switching, banks, monitor outputs and the ADAT output.
#include "consoles/MainWindow_Halcor.h"

#include "consoles/BravikGorvanConsoleParts.h"
#include "consoles/LinkMerge.h"
#include "consoles/MixerSection.h"
#include "consoles/SoloEngine.h"
#include "device/ParmeterIntegration_Halcor.h"
#include "strips/Digital.h"
#include "strips/Digital_L.h"
#include "strips/Input.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "strips/StyleSheets.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace {

const char *const kInputNames[8] = {"IN1", "IN2", "IN3", "IN4", "IN5", "IN6", "IN7", "IN8"};
const char *const kMixerNames[8] = {"IN1+2", "IN3+4", "IN5+6", "IN7+8",
                                    "Playback 1/2", "Playback 3/4", "Playback 5/6", "Playback 7/8"};
const char *const kPairNames[8] = {"Output 1+2", "Output 3+4", "Output 5+6", "Output 7+8",
                                   "Loopback 1+2", "Loopback 3+4", "Loopback 5+6", "S/PDIF OUT"};

// Any nonzero flag becomes 0, and 0 becomes 1.
uint8_t toggled(uint8_t flag)
{
    return flag == 0 ? 1 : 0;
}

// The strip setters that the consoles of this form share.
using BravikGorvanParts::InputSwitch;
using BravikGorvanParts::kInputSwitches;
using BravikGorvanParts::setLinkedVolume;
using BravikGorvanParts::setOutputEnables;
using BravikGorvanParts::setUnlinkedVolumes;

} // namespace

// ---- helpers ------------------------------------------------------------------------

void MainWindow_Halcor::sendInput(int n)
{
    // The model's input word is re-derived before the volume send, so the send carries the current
    // flags.
    parmeterint->updateINState(n);
    parmeterint->sendINVolume(n);
}

void MainWindow_Halcor::sendPair(int p)
{
    // The pair word is derived first; pairs 2 and 3 have their own senders and the rest share
    // sendOUT(p).
    parmeterint->updateOUTState(p);
    if (p == 2)
        parmeterint->sendOUT2();
    else if (p == 3)
        parmeterint->sendOUT3();
    else
        parmeterint->sendOUT(p);
}

OUTParmeter *MainWindow_Halcor::pairRecord(int p) const
{
    return parmeterint->pair(p);
}

// A pair counts as an output when the form lays it out as an Output strip; otherwise it is treated
// as a loopback here.
bool MainWindow_Halcor::pairIsOutput(int p) const
{
    return ui->pairs[p - 1].kind == PairStripKind::Output;
}

void MainWindow_Halcor::showPairSource(int p)
{
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    const int mode = parmeterint->pair(p)->ChannelOUT_mode;
    // Both twins show the same source mode, so flipping the link page shows no change.
    w.linked->setOutChannel_Halcor(mode);
    w.unlinked->setOutChannel_Halcor(mode);
}

void MainWindow_Halcor::showPairMutes(int p)
{
    ui->pairs[p - 1].showMutes(*parmeterint->pair(p));
}

void MainWindow_Halcor::showPairVolumes(int p)
{
    const OUTParmeter &o = *parmeterint->pair(p);
    const int left = o.OUT_volume_L, right = o.OUT_volume_R;
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    // Only the page in use may echo its change into the model: the hidden
    // twin shows the same values without rewriting them.
    const QSignalBlocker quiet(o.LinkEnable == 1 ? static_cast<QObject *>(w.unlinked) : w.linked);
    // Each twin gets its values, and the blocker silences the hidden one. For example, with
    // LinkEnable 1, the unlinked strip takes L and R without emitting VolumeChanged.
    setLinkedVolume(w.linked, left);
    setUnlinkedVolumes(w.unlinked, left, right);
}

void MainWindow_Halcor::showAdatSource()
{
    // The ADAT source shows on both layouts.
    ui->ADAT->setOutChannel_Halcor(parmeterint->ADAT_ChannelOUT_mode);
    ui->ADAT_L->setOutChannel_Halcor(parmeterint->ADAT_ChannelOUT_mode);
}

// ---- inputs ----------------------------------------------------------------------------

void MainWindow_Halcor::deal_IN_PButtonClicked(int n, int id)
{
    // Inputs the model has no record for are ignored.
    INParmeter *in = parmeterint->input(n);
    if (!in)
        return;
    const QString input = QStringLiteral("Input%1::").arg(n);
    // Only inputs 4 to 8 write debug lines.
    const bool logged = n >= 4;
    switch (id) {
    case 1: // MONI
    case 2: // P48V
    case 3: { // INST
        // Ids 1 to 3 index the shared switch table, which supplies the record flag and the strip
        // setter; for example, id 2 uses entry 1.
        const InputSwitch &sw = kInputSwitches[id - 1];
        in->*sw.flag = toggled(in->*sw.flag);
        (ui->input(n)->*sw.show)(in->*sw.flag == 1);
        // A single switch goes out through sendINSwitchOne, while ANTI resends the whole input
        // through sendInput.
        parmeterint->sendINSwitchOne(n, id);
        if (logged)
            qDebug() << input + sw.log;
        break;
    }
    case 4: // SOLO
        // The solo engine counts inputs from 0, so input n is n - 1.
        m_inputSolo->soloPressed(n - 1);
        if (logged)
            qDebug() << input + "PButtonID_SOLO";
        break;
    case 5: // MUTE
        m_inputSolo->mutePressed(n - 1);
        if (logged)
            qDebug() << input + "PButtonID_MUTE";
        break;
    case 6: // ANTI, also during solo
        in->ANTIEnable = toggled(in->ANTIEnable);
        ui->input(n)->setANTIEnable(in->ANTIEnable == 1);
        sendInput(n);
        if (logged)
            qDebug() << input + "PButtonID_ANTI";
        break;
    default:
        break;
    }
}

void MainWindow_Halcor::deal_IN_VolumeChanged(int n, int volume)
{
    INParmeter *in = parmeterint->input(n);
    if (!in)
        return;
    // The fader value is stored and then sent with the rest of the input word.
    in->IN_volume = volume;
    sendInput(n);
}

void MainWindow_Halcor::deal_IN_TextClicked(int n, QString Text)
{
    INParmeter *in = parmeterint->input(n);
    if (!in)
        return;
    // An empty name falls back to the default, for example IN3 for input 3.
    if (Text.isEmpty())
        Text = QString::fromLatin1(kInputNames[n - 1]);
    in->INParmeter_text = Text;
    ui->input(n)->setName(Text);
}

// ---- mixers -----------------------------------------------------------------------------

void MainWindow_Halcor::applyMixSource(int bit)
{
    // The solo engine maps the bit to a mix-source channel, which becomes mixer strip ch / 2 + 1.
    // For example, bit 1 << 5 gives ch 5, strip 3, source 6. Nothing is sent for an unknown bit or
    // a bus outside 0 to 3.
    const int ch = m_mixSolo->channelOfBit(uint16_t(bit));
    const int bus = parmeterint->Mixer_main;
    if (ch < 0 || bus < 0 || bus > 3)
        return;
    parmeterint->updateMixState(ch / 2 + 1);
    parmeterint->saveMixSave(bus);   // the senders read the stored bank
    parmeterint->sendMix(bus, ch + 1);
}

void MainWindow_Halcor::mixSoloOrMute(int bit, int id)
{
    // Ids 0 and 1 are SOLO presses; any larger id is MUTE.
    m_mixSolo->bitPressed(uint16_t(bit), id <= 1);
}

void MainWindow_Halcor::deal_MIX_TextClicked(int k, QString Text)
{
    MixParmeter *m = parmeterint->strip(k);
    if (!m)
        return;
    if (Text.isEmpty())
        Text = QString::fromLatin1(kMixerNames[k - 1]);
    // A name belongs to the mixer, not to a bank.
    m->MIXParmeter_text = Text;
    // Each of the four banks gets the name, so switching buses keeps it.
    for (int b = 0; b < 4; ++b)
        parmeterint->bank(b)->entry(k)->MIXParmeter_text = Text;
    // Both mixer variants show the name.
    ui->widget_Mixer[k - 1]->setName(Text);
    ui->widget_Mixerlink[k - 1]->setName(Text);
}

// ---- mix banks --------------------------------------------------------------------------

void MainWindow_Halcor::onComboxSelect(int index)
{
    qDebug() << "onComboxSelect  combobox上一次:  " << parmeterint->Mixer_main;
    qDebug() << "onComboxSelect  combobox这一次:  " << index;
    // Bus 3 (D) is accepted here even though its button is hidden.
    if (index < 0 || index > 3)
        return;
    // The bank being left is saved only when Mixer_main holds a valid bus.
    if (parmeterint->Mixer_main >= 0 && parmeterint->Mixer_main <= 3)
        parmeterint->saveMixSave(parmeterint->Mixer_main);
    parmeterint->Mixer_main = index;
    parmeterint->loadMixSave(index);
    qDebug() << "刷新界面  ";
    refreshAllStrips();
}

// The D button selects bus 3 through the common path.
void MainWindow_Halcor::on_MixerRoutingD_clicked() { onComboxSelect(3); }

// ---- output-side pairs ------------------------------------------------------------------

void MainWindow_Halcor::deal_OUT_PButtonClicked(int p, PButton_ID id)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o)
        return;
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    // Output pairs handle HP and LINEOUT only; loopback pairs handle the three MUTE ids.
    if (pairIsOutput(p)) {
        if (id == PButtonID_HP || id == PButtonID_LINEOUT) {
            uint8_t &flag = id == PButtonID_HP ? o->HPEnable : o->LINEOUTEnable;
            flag = toggled(flag);
            // Both twins show the flags, so the link page in use does not matter.
            setOutputEnables(w.unlinked, o->HPEnable == 1, o->LINEOUTEnable == 1);
            setOutputEnables(w.linked, o->HPEnable == 1, o->LINEOUTEnable == 1);
            // Pair 1 uses the OUT1 enable sender, and any other output pair uses OUT2's.
            if (p == 1)
                parmeterint->sendOUT1Enable();
            else
                parmeterint->sendOUT2Enable();
        }
    } else {
        switch (id) {
        case PButtonID_MUTE_L:
            o->MUTEEnable_L = toggled(o->MUTEEnable_L);
            static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_L(o->MUTEEnable_L == 1);
            break;
        case PButtonID_MUTE_R:
            o->MUTEEnable_R = toggled(o->MUTEEnable_R);
            static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_R(o->MUTEEnable_R == 1);
            break;
        // The linked MUTE toggles L and copies it to R, so the pair stays in step.
        case PButtonID_MUTE:
            o->MUTEEnable_L = toggled(o->MUTEEnable_L);
            o->MUTEEnable_R = o->MUTEEnable_L;
            static_cast<Loopback *>(w.linked)->setMUTEEnable(o->MUTEEnable_L == 1);
            break;
        default:
            break;
        }
    }
    // The pair word is sent for any id, including ones this slot does not handle.
    sendPair(p);
}

void MainWindow_Halcor::deal_OUT_OutChannel(int p, int mode)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o)
        return;
    if (p == 2 || p == 3)
        qDebug() << QStringLiteral("deal_OUT%1_OutChannel").arg(p);
    // The device hears of the choice before the strips show it.
    parmeterint->sendOUTSource(p, mode);
    // The record is updated only after the send.
    o->ChannelOUT_mode = mode;
    showPairSource(p);
}

void MainWindow_Halcor::deal_OUT_TextClicked(int p, QString Text)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o)
        return;
    if (Text.isEmpty())
        Text = QString::fromLatin1(kPairNames[p - 1]);
    o->OUTParmeter_text = Text;
    ui->pairs[p - 1].linked->setName(Text);
    ui->pairs[p - 1].unlinked->setName(Text);
}

void MainWindow_Halcor::Interface_SwitchOut(int p)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o)
        return;
    // switchOutput receives the pair's link, mute and volume fields and returns whether the pair
    // is now linked.
    const bool linked =
        LinkMerge::switchOutput({o->LinkEnable, o->MUTEEnable_L, o->MUTEEnable_R, o->OUT_volume_L, o->OUT_volume_R});
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    {
        // Both twins are blocked while the page flips and the faders are set, so no fader echoes a
        // change into the model.
        const QSignalBlocker b1(w.linked), b2(w.unlinked);
        w.stack->setCurrentIndex(linked ? 1 : 0);
        if (linked)
            setLinkedVolume(w.linked, o->OUT_volume_L);
        else
            setUnlinkedVolumes(w.unlinked, o->OUT_volume_L, o->OUT_volume_R);
        // Every pair with MUTE buttons shows its merged flags.
        showPairMutes(p);
    }
    // The word is sent once, after the strips show the new state.
    sendPair(p);
}

// ---- ADAT output ------------------------------------------------------------------------

void MainWindow_Halcor::deal_OUTADAT_VolumeChanged(int volume)
{
    parmeterint->ADAT_ChannelOUT_volume = volume;
    parmeterint->updateADATState();
    parmeterint->sendADAT();
    // Both ADAT strips show one fader; the one that was not touched reports
    // the move in turn and this slot sends the same word once more.
    ui->ADAT->syncVolume(volume);
    ui->ADAT_L->syncVolume(volume);
}

void MainWindow_Halcor::deal_OUTADAT_OutChannel(int mode)
{
    // As with the pairs, the source is sent before it is stored and shown.
    parmeterint->sendADATSource(mode);
    parmeterint->ADAT_ChannelOUT_mode = mode;
    showAdatSource();
}

void MainWindow_Halcor::deal_OUTADAT_TextClicked(QString Text)
{
    // An empty name becomes ADAT on both strips.
    if (Text.isEmpty())
        Text = QStringLiteral("ADAT");
    parmeterint->ADAT_Parmeter_text = Text;
    ui->ADAT->setName(Text);
    ui->ADAT_L->setName(Text);
}

// ---- monitor outputs and pages ------------------------------------------------------------

void MainWindow_Halcor::showMonitorGain(int monitor)
{
    // A flag of 1 shows the on style and +17 dBu; any other value shows off and 0 dBu.
    const uint8_t gain = monitor == 1 ? parmeterint->Gain1_Enable : parmeterint->Gain2_Enable;
    ui->pushButton_OM_GAIN[monitor - 1]->setStyleSheet(gain == 1 ? StyleSheet_GAIN_on : StyleSheet_GAIN_off);
    ui->label_OUT_Level_OM[monitor - 1]->setText(gain == 1 ? QStringLiteral("Level: +17dBu")
                                                           : QStringLiteral("Level:  0dBu"));
}

void MainWindow_Halcor::sendMonitorGain(int monitor)
{
    // The button and label are updated before the send.
    showMonitorGain(monitor);
    qDebug() << (monitor == 1 ? " parmeterint->Gain1_Enable " : " parmeterint->Gain2_Enable ")
             << (monitor == 1 ? parmeterint->Gain1_Enable : parmeterint->Gain2_Enable);
    parmeterint->sendMonitorGain(monitor);
}

void MainWindow_Halcor::on_pushButton_OM1_GAIN_clicked()
{
    // Toggles between 0 and 1 (any value other than 1 becomes 1), then shows and sends the result.
    parmeterint->Gain1_Enable = parmeterint->Gain1_Enable == 1 ? 0 : 1;
    sendMonitorGain(1);
}

void MainWindow_Halcor::on_pushButton_OM2_GAIN_clicked()
{
    parmeterint->Gain2_Enable = parmeterint->Gain2_Enable == 1 ? 0 : 1;
    sendMonitorGain(2);
}

// These send the stored flag without toggling it.
void MainWindow_Halcor::deal_pushButton_OM1_GAIN_clicked() { sendMonitorGain(1); }
void MainWindow_Halcor::deal_pushButton_OM2_GAIN_clicked() { sendMonitorGain(2); }

void MainWindow_Halcor::deal_OM1_valueChanged(int value)
{
    parmeterint->mix_percentage_om1 = value;
    parmeterint->sendOM1Mix();
    // The log adds 50 to the knob value; the model stores the raw value.
    qDebug() << "value1 :" << value + 50;
}

void MainWindow_Halcor::deal_OM2_valueChanged(int value)
{
    parmeterint->mix_percentage_om2 = value;
    parmeterint->sendOM2Mix();
    qDebug() << "value2 :" << value + 50;
}

void MainWindow_Halcor::on_AnalogButton_clicked()
{
    // AD_main records the page chosen (0 analog, 1 digital) before the page is shown.
    parmeterint->AD_main = 0;
    UISet_DigitalAnalogSelect(0);
}

void MainWindow_Halcor::on_DigitalButton_clicked()
{
    parmeterint->AD_main = 1;
    UISet_DigitalAnalogSelect(1);
}

void MainWindow_Halcor::DigitalAnalogSelect(int index)
{
    // Stores the page index and shows it, like the two buttons, for an index given by a caller.
    parmeterint->AD_main = index;
    UISet_DigitalAnalogSelect(index);
}
