// The Dalvo console's controls: input buttons and gains, mixer buttons,
// faders and pans with the two solo engines, names, link switching, output
// pairs and the phone-out level button.
#include "consoles/MainWindow_Dalvo.h"

#include "consoles/LinkMerge.h"
#include "consoles/MixerSection.h"
#include "consoles/SoloHosts.h"
#include "consoles/Ui_MainWindow_Dalvo.h"
#include "device/ParmeterIntegration_Dalvo.h"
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

// Flips a stored flag: zero becomes 1 and any nonzero value becomes 0, so a stray 2 toggles to 0,
// not 1.
void toggle(uint8_t &flag)
{
    flag = flag == 0 ? 1 : 0;
}

} // namespace

// ---- send steps ----------------------------------------------------------------------

void MainWindow_Dalvo::sendInput(int n)
{
    // The input's state word is rebuilt from the model first, so the following volume send carries
    // the current MONI, P48V, INST and ANTI flags along with IN_volume.
    parmeterint->updateINState(n);
    parmeterint->sendINVolume(n);
}

// Returns the model's record for pair p (1 output 1+2, 2 loopback 1+2, 3 loopback 3+4), the record
// StripConsole reads through its indexed slots.
OUTParmeter *MainWindow_Dalvo::pairRecord(int p) const
{
    return parmeterint->pair(p);
}

// Same order as sendInput: the pair's state word is derived from the record before the pair is
// sent.
void MainWindow_Dalvo::sendPair(int p)
{
    parmeterint->updateOUTState(p);
    parmeterint->sendOUT(p);
}

void MainWindow_Dalvo::sendMixSource(int bit)
{
    // Values outside 1..0xFFFF are dropped before the narrowing cast to uint16_t.
    if (bit <= 0 || bit > 0xFFFF)
        return;
    // The mix solo engine maps the bit back to its source, e.g. bit 0x1000 gives ch 3 under the
    // 0x8000 >> ch layout; a bit that is not exactly one source gives a negative ch.
    const int ch = m_mixSolo->channelOfBit(uint16_t(bit));
    if (ch < 0)
        return;
    // The device's coefficients are sent from the stored bus, so the live
    // mix goes into the bus shown first.
    const int bus = parmeterint->Mixer_main == 0 ? 0 : parmeterint->Mixer_main == 1 ? 1 : 2;
    // Two sources share one strip, so ch 3 refreshes strip 3/2+1 = 2, then bus Mixer_main (0, 1,
    // or 2 for any other value) is saved and source ch+1 = 4 is sent.
    parmeterint->updateMixState(ch / 2 + 1);
    parmeterint->saveMixSave(bus);
    parmeterint->sendMix(bus, ch + 1);
}

// ---- inputs ------------------------------------------------------------------------

void MainWindow_Dalvo::deal_IN_PButtonClicked(int n, int id)
{
    INParmeter *in = parmeterint->input(n);
    if (!in)
        return;
    Input *strip = ui->input(n);
    const QString input = QStringLiteral("Input%1::").arg(n);
    // MONI, P48V and INST each have their own sender; ANTI has none and goes out through the full
    // input word and volume in sendInput.
    switch (id) {
    case 1: // MONI
        toggle(in->MONIEnable);
        strip->setMONIEnable(in->MONIEnable == 1);
        parmeterint->sendINMONI(n);
        qDebug() << input + "PButtonID_MONI";
        break;
    case 2: // P48V
        toggle(in->P48VEnable);
        strip->setP48VEnable(in->P48VEnable == 1);
        parmeterint->sendINP48V(n);
        qDebug() << input + "PButtonID_P48V";
        break;
    case 3: // INST
        toggle(in->INSTEnable);
        strip->setINSTEnable(in->INSTEnable == 1);
        parmeterint->sendININST(n);
        qDebug() << input + "PButtonID_INST";
        break;
    case 4: // SOLO
        // SOLO and MUTE do not touch the model here; they press the input's bit in the input solo
        // engine, which owns both states.
        inputSoloMute(m_inputSolo->bit(n - 1), 4);
        qDebug() << input + "PButtonID_SOLO";
        break;
    case 5: // MUTE
        inputSoloMute(m_inputSolo->bit(n - 1), 5);
        qDebug() << input + "PButtonID_MUTE";
        break;
    case 6: // ANTI
        toggle(in->ANTIEnable);
        strip->setANTIEnable(in->ANTIEnable == 1);
        qDebug() << input + "PButtonID_ANTI";
        sendInput(n);
        break;
    default:
        break;
    }
}

void MainWindow_Dalvo::inputSoloMute(int bit, int kind)
{
    // Kind 4 presses the bit as a solo and kind 5 as a mute; any other kind or a bit beyond 16
    // bits is ignored.
    if (bit > 0 && bit <= 0xFFFF && (kind == 4 || kind == 5))
        m_inputSolo->bitPressed(uint16_t(bit), kind == 4);
}

void MainWindow_Dalvo::deal_IN_VolumeChanged(int n, int volume)
{
    INParmeter *in = parmeterint->input(n);
    if (!in)
        return;
    // The volume is stored before sendInput, which reads it back from the model.
    in->IN_volume = volume;
    qDebug() << QStringLiteral("INParmeter_%1.IN_volume = ").arg(n) << volume;
    sendInput(n);
}

// ---- mixers ------------------------------------------------------------------------

void MainWindow_Dalvo::mixSoloMute(int bit, int kind)
{
    // Kinds 0 and 1 (and any lower value) count as solo; every higher kind counts as mute.
    if (bit > 0 && bit <= 0xFFFF)
        m_mixSolo->bitPressed(uint16_t(bit), kind <= 1);
}

// ---- names -------------------------------------------------------------------------

// The flag of input n, mixer k and pair p: Parmeter_text_IN1 * n,
// Parmeter_text_MIX1 * k, Parmeter_text_OUT12 * p.
void MainWindow_Dalvo::deal_IN_TextClicked(int n, QString Text)
{
    // Flags are multiples of the first member, e.g. input 2 gives 4096 * 2 = 8192
    // (Parmeter_text_IN2); an out-of-range index emits nothing.
    if (n >= 1 && n <= 2)
        emit TextModification(Parmeter_text(Parmeter_text_IN1 * n), Text);
}

void MainWindow_Dalvo::deal_MIX_TextClicked(int k, QString Text)
{
    if (k >= 1 && k <= 4)
        emit TextModification(Parmeter_text(Parmeter_text_MIX1 * k), Text);
}

void MainWindow_Dalvo::deal_OUT_TextClicked(int p, QString Text)
{
    if (p >= 1 && p <= 3)
        emit TextModification(Parmeter_text(Parmeter_text_OUT12 * p), Text);
}

// Applies a finished name edit. An empty name falls back to the model's default name for that
// strip, and a flag matching no case changes nothing.
void MainWindow_Dalvo::deal_control_Text(Parmeter_text flag, QString Text)
{
    switch (flag) {
    case Parmeter_text_IN1:
    case Parmeter_text_IN2: {
        const int n = flag == Parmeter_text_IN1 ? 1 : 2;
        if (Text.isEmpty())
            Text = ParmeterIntegration_Dalvo::defaultInputName(n);
        parmeterint->input(n)->INParmeter_text = Text;
        ui->input(n)->setName(Text);
        break;
    }
    case Parmeter_text_MIX1:
    case Parmeter_text_MIX2:
    case Parmeter_text_MIX3:
    case Parmeter_text_MIX4: {
        // The mixer flags are multiples of 256, e.g. Parmeter_text_MIX3 = 768 gives k = 3.
        const int k = int(flag) / 256;
        if (Text.isEmpty())
            Text = ParmeterIntegration_Dalvo::defaultStripName(k);
        parmeterint->strip(k)->MIXParmeter_text = Text;
        // The name is also written into all three stored buses, so switching bus A to C does not
        // bring back an older name.
        for (int b = 0; b < 3; ++b)
            parmeterint->bank(b)->entry(k)->MIXParmeter_text = Text;
        // Both the unlinked and the linked page of the strip show the name.
        ui->widget_Mixer[k - 1]->setName(Text);
        ui->widget_Mixerlink[k - 1]->setName(Text);
        break;
    }
    case Parmeter_text_OUT12:
    case Parmeter_text_Loopback12:
    case Parmeter_text_Loopback34: {
        // The pair flags are multiples of 16, e.g. Parmeter_text_Loopback34 = 48 gives p = 3.
        const int p = int(flag) / 16;
        if (Text.isEmpty())
            Text = ParmeterIntegration_Dalvo::defaultPairName(p);
        parmeterint->pair(p)->OUTParmeter_text = Text;
        ui->pairs[p - 1].linked->setName(Text);
        ui->pairs[p - 1].unlinked->setName(Text);
        break;
    }
    }
}

// ---- output pairs --------------------------------------------------------------------

void MainWindow_Dalvo::showPairSource(int p)
{
    // Both pages get the source so the stack can switch without a refresh.
    const int mode = parmeterint->pair(p)->ChannelOUT_mode;
    ui->pairs[p - 1].linked->setOutChannel(mode);
    ui->pairs[p - 1].unlinked->setOutChannel(mode);
}

// Output 1+2 applies no mute, so only the loopback pairs show their mutes.
void MainWindow_Dalvo::showPairMutes(int p)
{
    ui->pairs[p - 1].showMutes(*parmeterint->pair(p));
}

void MainWindow_Dalvo::showPairVolumes(int p)
{
    const OUTParmeter &o = *parmeterint->pair(p);
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    // Only the page in use may echo its change into the model.
    const QSignalBlocker quiet(o.LinkEnable == 1 ? static_cast<QObject *>(w.unlinked) : w.linked);
    // The pages are cast by the pair's kind; the linked page takes only the left volume, the
    // unlinked page both sides.
    if (w.kind == PairStripKind::Output) {
        static_cast<Output *>(w.linked)->setVolume(o.OUT_volume_L);
        static_cast<Output_un *>(w.unlinked)->setVolume_L(o.OUT_volume_L);
        static_cast<Output_un *>(w.unlinked)->setVolume_R(o.OUT_volume_R);
    } else {
        static_cast<Loopback *>(w.linked)->setVolume(o.OUT_volume_L);
        static_cast<Loopback_un *>(w.unlinked)->setVolume_L(o.OUT_volume_L);
        static_cast<Loopback_un *>(w.unlinked)->setVolume_R(o.OUT_volume_R);
    }
}

void MainWindow_Dalvo::Interface_SwitchOut(int p)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o)
        return;
    // LinkMerge decides the new link state from the record's link flag, mutes and volumes; the
    // stack shows page 1 when linked and page 0 otherwise.
    const bool linked =
        LinkMerge::switchOutput({o->LinkEnable, o->MUTEEnable_L, o->MUTEEnable_R, o->OUT_volume_L, o->OUT_volume_R});
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    {
        // Both pages stay silent while the new page is shown and refilled, so setting their values
        // cannot echo back into the record; the pair is sent once afterwards.
        const QSignalBlocker b1(w.linked), b2(w.unlinked);
        w.stack->setCurrentIndex(linked ? 1 : 0);
        showPairVolumes(p);
        showPairMutes(p);
    }
    sendPair(p);
}

// Every case falls through to the final sendPair, including the default case and HP or LINEOUT on
// a loopback pair, which change nothing but still resend the pair.
void MainWindow_Dalvo::deal_OUT_PButtonClicked(int p, PButton_ID id)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o)
        return;
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    const bool output = w.kind == PairStripKind::Output;
    switch (id) {
    case PButtonID_MUTE_L:
        toggle(o->MUTEEnable_L);
        // Only the loopback pairs show mute buttons; on output 1+2 the record still toggles but no
        // widget changes.
        if (!output)
            static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_L(o->MUTEEnable_L == 1);
        break;
    case PButtonID_MUTE_R:
        toggle(o->MUTEEnable_R);
        if (!output)
            static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_R(o->MUTEEnable_R == 1);
        break;
    case PButtonID_MUTE: {
        // The joint mute follows the left side: L 1 and R 0 gives both 0; L 0 gives both 1.
        const uint8_t muted = o->MUTEEnable_L == 0 ? 1 : 0;
        o->MUTEEnable_L = muted;
        o->MUTEEnable_R = muted;
        if (!output)
            static_cast<Loopback *>(w.linked)->setMUTEEnable(muted == 1);
        break;
    }
    case PButtonID_ANTI:
        toggle(o->ANTIEnable);
        break;
    case PButtonID_HP:
    case PButtonID_LINEOUT:
        if (!output)
            break;
        // HP and LINEOUT exist only on output 1+2; both pages are refreshed, and the output enable
        // goes out on its own sender before the pair word.
        toggle(id == PButtonID_HP ? o->HPEnable : o->LINEOUTEnable);
        for (OutputSideStrip *s : {w.unlinked, w.linked}) {
            auto *strip = static_cast<OutputStripBase *>(s);
            strip->setHPEnable(o->HPEnable == 1);
            strip->setLINEOUTEnable(o->LINEOUTEnable == 1);
        }
        parmeterint->sendOUT1Enable();
        break;
    default:
        break;
    }
    sendPair(p);
}

void MainWindow_Dalvo::deal_OUT_OutChannel(int p, int mode)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o)
        return;
    // The mode is stored before sendOUTSource, which reads it from the record, and then both pages
    // are updated.
    o->ChannelOUT_mode = mode;
    parmeterint->sendOUTSource(p);
    showPairSource(p);
}

// ---- phone-out level -----------------------------------------------------------------

void MainWindow_Dalvo::showGain(bool on)
{
    // The button style and the level label (+17 dBu on, 0 dBu off) always change together.
    ui->pushButton->setStyleSheet(on ? StyleSheet_GAIN_on : StyleSheet_GAIN_off);
    ui->label_OUT_Level->setText(on ? QStringLiteral("Level: +17dBu") : QStringLiteral("Level:  0dBu"));
}

void MainWindow_Dalvo::on_pushButton_clicked()
{
    // The stored flag flips first, since both the display and sendGain read it.
    parmeterint->Gain_Enable = parmeterint->Gain_Enable == 1 ? 0 : 1;
    showGain(parmeterint->Gain_Enable == 1);
    parmeterint->sendGain();
}

// Shows Enable and resends through sendGain; Gain_Enable itself is left as it is.
void MainWindow_Dalvo::deal_pushButton_clicked(bool Enable)
{
    showGain(Enable);
    parmeterint->sendGain();
}
