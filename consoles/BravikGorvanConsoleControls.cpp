// BravikGorvanConsole, control slots: each control's change goes to the model, is sent and shown.
// The class and its seams are described in BravikGorvanConsole.h.

#include "consoles/BravikGorvanConsole.h"
#include "consoles/BravikGorvanConsoleParts.h"

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "consoles/LinkMerge.h"
#include "consoles/MixerSection.h"
#include "consoles/SoloEngine.h"
#include "device/DbTables.h"
#include "device/NewSetModel.h"
#include "strips/Balance_big.h"
#include "strips/Input.h"
#include "strips/InputMobile.h"
#include "strips/InputStripBase.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/NoContextMenuScrollBar.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "strips/StyleSheets.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleHints>

#include <memory>
#include <vector>

using namespace BravikGorvanParts;

// ---- inputs ----------------------------------------------------------------------

void BravikGorvanConsole::deal_IN_PButtonClicked(int n, int id)
{
    // n is 1-based; a channel above kInputs is rejected even when the model returns a record for
    // it.
    INParmeter *in = parmeterint->input(n);
    if (!in || n > kInputs)
        return;
    // Log prefix, e.g. "Input2::".
    const QString input = QStringLiteral("Input%1::").arg(n);
    // Maps 0 to 1 and any nonzero value to 0.
    auto toggle = [](uint8_t &flag) { flag = flag == 0 ? 1 : 0; };
    switch (id) {
    case 1: // MONI
    case 2: // P48V
    case 3: { // INST
        // Ids 1..3 index entries 0..2 of kInputSwitches; each entry names the record's flag
        // member, the strip's show method and the log text, so one path toggles, shows and sends
        // just that switch.
        const InputSwitch &sw = kInputSwitches[id - 1];
        toggle(in->*sw.flag);
        (ui->input(n)->*sw.show)(in->*sw.flag == 1);
        parmeterint->sendINSwitchOne(n, id);
        qDebug() << input + sw.log;
        break;
    }
    case 4: // SOLO
        // The engine takes 0-based channels and sends the affected inputs through its host, which
        // calls sendInput.
        m_inputSolo->soloPressed(n - 1);
        qDebug() << input + "PButtonID_SOLO";
        break;
    case 5: // MUTE
        m_inputSolo->mutePressed(n - 1);
        qDebug() << input + "PButtonID_MUTE";
        break;
    case 6: // ANTI
        // ANTI has no switch command; it is part of the input's level word, so the whole input is
        // resent.
        toggle(in->ANTIEnable);
        ui->input(n)->setANTIEnable(in->ANTIEnable == 1);
        qDebug() << input + "PButtonID_ANTI";
        sendInput(n);
        break;
    default:
        break;
    }
}

void BravikGorvanConsole::inputSoloMute(int bit, int id)
{
    // Only ids 4 (solo) and 5 (mute) act; any other id is ignored.
    if (id == 4 || id == 5)
        m_inputSolo->bitPressed(uint16_t(bit), id == 4);
}

void BravikGorvanConsole::deal_IN_VolumeChanged(int n, int volume)
{
    INParmeter *in = parmeterint->input(n);
    if (!in || n > kInputs)
        return;
    // The volume is stored as given; sendInput derives the level word from it.
    in->IN_volume = volume;
    qDebug() << QStringLiteral("INParmeter_%1.IN_volume = ").arg(n) << volume;
    sendInput(n);
}

void BravikGorvanConsole::deal_IN_TextClicked(int n, QString Text)
{
    INParmeter *in = parmeterint->input(n);
    if (!in || n > kInputs)
        return;
    // An emptied name falls back to the profile default, e.g. Gorvan input 2 becomes "IN2".
    if (Text.isEmpty())
        Text = m_profile.inputNames.value(n - 1);
    in->INParmeter_text = Text;
    ui->input(n)->setName(Text);
}

// ---- mixers ----------------------------------------------------------------------

void BravikGorvanConsole::sendMixSource(int bit)
{
    // channelOfBit gives the 0-based mix channel; a negative result is dropped by sendMixChannel.
    sendMixChannel(m_mixSolo->channelOfBit(uint16_t(bit)));
}

void BravikGorvanConsole::sendMixChannel(int ch)
{
    // The model counts mix sources from 1, hence ch + 1; negative channels send nothing.
    if (ch >= 0)
        parmeterint->sendLiveMixSource(ch + 1);
}

void BravikGorvanConsole::mixSoloMute(int bit, int kind)
{
    // Kinds 0 and 1 are solo; 2 and above are mute.
    m_mixSolo->bitPressed(uint16_t(bit), kind <= 1);
}

void BravikGorvanConsole::deal_MIX_TextClicked(int k, QString Text)
{
    MixParmeter *m = parmeterint->strip(k);
    if (!m || k > kMixers)
        return;
    if (Text.isEmpty())
        Text = m_profile.mixerNames.value(k - 1);
    // The name is set on both the unlinked and the linked mixer widget, so either page shows it
    // after a link switch.
    parmeterint->setStripName(k, Text);
    ui->widget_Mixer[k - 1]->setName(Text);
    ui->widget_Mixerlink[k - 1]->setName(Text);
}

// ---- output-side pairs -------------------------------------------------------------

void BravikGorvanConsole::deal_OUT_PButtonClicked(int p, PButton_ID id)
{
    OUTParmeter *o = pairRecord(p);
    if (!o)
        return;
    auto toggle = [](uint8_t &flag) { flag = flag == 0 ? 1 : 0; };
    // Only pairs 1 and 2 carry HP and LINEOUT enables; on other pairs those clicks change nothing
    // but still resend the pair.
    const bool hasEnables = p <= 2;
    // AUX exists only on pair 1 of a profile with auxSwitch; elsewhere aux is null and AUX clicks
    // do nothing.
    uint8_t *aux = m_profile.auxSwitch && p == 1 ? parmeterint->pairAux(p) : nullptr;
    // Decides whether the enable buttons are redrawn and whether an enable command is sent below.
    const bool enableButton = id == PButtonID_HP || id == PButtonID_LINEOUT || (id == PButtonID_AUX && aux);
    switch (id) {
    case PButtonID_MUTE_L: toggle(o->MUTEEnable_L); break;
    case PButtonID_MUTE_R: toggle(o->MUTEEnable_R); break;
    case PButtonID_MUTE: {
        // Both sides follow the left mute inverted: L=1, R=0 gives both 0; L=0 gives both 1.
        const uint8_t muted = o->MUTEEnable_L == 0 ? 1 : 0;
        o->MUTEEnable_L = muted;
        o->MUTEEnable_R = muted;
        break;
    }
    case PButtonID_ANTI: toggle(o->ANTIEnable); break;
    case PButtonID_HP: if (hasEnables) toggle(o->HPEnable); break;
    case PButtonID_LINEOUT: if (hasEnables) toggle(o->LINEOUTEnable); break;
    case PButtonID_AUX: if (aux) toggle(*aux); break;
    default: break;
    }

    const ConsolePairWidgets &w = ui->pairs[p - 1];
    // Output pairs redraw only their enable buttons; loopback pairs redraw the mute on the widget
    // that holds it, unlinked for L or R and linked for MUTE.
    if (pairIsOutput(p)) {
        if (enableButton)
            showOutputEnables(p);
    } else if (id == PButtonID_MUTE_L) {
        static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_L(o->MUTEEnable_L == 1);
    } else if (id == PButtonID_MUTE_R) {
        static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_R(o->MUTEEnable_R == 1);
    } else if (id == PButtonID_MUTE) {
        static_cast<Loopback *>(w.linked)->setMUTEEnable(o->MUTEEnable_L == 1);
    }

    // The enable command goes out before the pair itself, OUT1 for pair 1 and OUT2 for pair 2; AUX
    // on pair 1 also sends OUT1.
    if (hasEnables && enableButton) {
        if (p == 1)
            parmeterint->sendOUT1Enable();
        else
            parmeterint->sendOUT2Enable();
    }
    // Every click ends with a resend of the pair, including ids that changed nothing.
    sendPair(p);
}

void BravikGorvanConsole::deal_OUT_OutChannel(int p, int mode)
{
    OUTParmeter *o = pairRecord(p);
    if (!o)
        return;
    // Only the source command is sent for a mode change, then the view shows it.
    o->ChannelOUT_mode = mode;
    parmeterint->sendOUTSource(p);
    showPairSource(p);
}

void BravikGorvanConsole::deal_OUT_TextClicked(int p, QString Text)
{
    OUTParmeter *o = pairRecord(p);
    if (!o)
        return;
    if (Text.isEmpty())
        Text = m_profile.pairNames.value(p - 1);
    // Both the linked and the unlinked widget get the name, so either page of the stack shows it.
    o->OUTParmeter_text = Text;
    ui->pairs[p - 1].linked->setName(Text);
    ui->pairs[p - 1].unlinked->setName(Text);
}

void BravikGorvanConsole::Interface_SwitchOut(int p)
{
    OUTParmeter *o = pairRecord(p);
    if (!o)
        return;
    // LinkMerge is passed the pair's link flag, mutes and volumes, and its result is taken as the
    // pair's new linked state.
    const bool linked =
        LinkMerge::switchOutput({o->LinkEnable, o->MUTEEnable_L, o->MUTEEnable_R, o->OUT_volume_L, o->OUT_volume_R});
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    {
        // Blocking both widgets keeps the volume and mute setters below from re-entering the pair
        // slots; the blockers end before sendPair.
        const QSignalBlocker b1(w.linked), b2(w.unlinked);
        // Page 1 is the linked widget, page 0 the unlinked one.
        w.stack->setCurrentIndex(linked ? 1 : 0);
        if (linked) {
            // The linked widget shows the left volume for both sides.
            setLinkedVolume(w.linked, o->OUT_volume_L);
            if (!pairIsOutput(p))
                static_cast<Loopback *>(w.linked)->setMUTEEnable(o->MUTEEnable_L == 1);
        } else {
            setUnlinkedVolumes(w.unlinked, o->OUT_volume_L, o->OUT_volume_R);
            if (!pairIsOutput(p)) {
                static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_L(o->MUTEEnable_L == 1);
                static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_R(o->MUTEEnable_R == 1);
            }
        }
    }
    // The pair is sent once, after the view matches the record.
    sendPair(p);
}

// ---- monitor outputs ---------------------------------------------------------------

void BravikGorvanConsole::sendMonitorGain(int i)
{
    const uint8_t gain = i == 0 ? parmeterint->Gain1_Enable : parmeterint->Gain2_Enable;
    // The button is shown before the command is sent.
    showMonitorGain(i);
    qDebug() << (i == 0 ? " parmeterint->Gain1_Enable " : " parmeterint->Gain2_Enable ") << gain;
    // The model counts monitor outputs from 1.
    parmeterint->sendMonitorGain(i + 1);
}

void BravikGorvanConsole::on_pushButton_OM1_GAIN_clicked()
{
    // Toggles 1 to 0 and any other value to 1.
    parmeterint->Gain1_Enable = parmeterint->Gain1_Enable == 1 ? 0 : 1;
    sendMonitorGain(0);
}

void BravikGorvanConsole::on_pushButton_OM2_GAIN_clicked()
{
    parmeterint->Gain2_Enable = parmeterint->Gain2_Enable == 1 ? 0 : 1;
    sendMonitorGain(1);
}

void BravikGorvanConsole::deal_pushButton_OM1_GAIN_clicked()
{
    // Resends monitor 1's gain without toggling it, showing and sending the value already in the
    // model.
    sendMonitorGain(0);
}

void BravikGorvanConsole::deal_pushButton_OM2_GAIN_clicked()
{
    sendMonitorGain(1);
}

void BravikGorvanConsole::deal_OM1_valueChanged(int value)
{
    // The knob value is stored unchanged and sent to monitor output 1.
    parmeterint->mix_percentage_om1 = value;
    parmeterint->sendMonitorMix(1);
    qDebug() << "value1 :" << value + 50;
}

void BravikGorvanConsole::deal_OM2_valueChanged(int value)
{
    // Same for monitor output 2, through mix_percentage_om2.
    parmeterint->mix_percentage_om2 = value;
    parmeterint->sendMonitorMix(2);
    qDebug() << "value2 :" << value + 50;
}
