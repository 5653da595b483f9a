// BravikGorvanConsole, view set-up (strip wiring, fonts, language texts) and the display helpers.
// The class and its seams are described in BravikGorvanConsole.h.

#include "consoles/BravikGorvanConsole.h"
#include "consoles/BravikGorvanConsoleParts.h"

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "consoles/LinkMerge.h"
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

// ---- view set-up and texts ----------------------------------------------------

void BravikGorvanConsole::wireStrips()
{
    // Inputs: strip n feeds the input slots with its number.
    for (int n = 1; n <= kInputs; ++n) {
        // On profiles with a mobile strip, input 2 is an InputMobile, whose signals have their own
        // types. The continue skips the plain Input wiring for it, and its slots receive the fixed
        // number 2.
        if (n == 2 && ui->widget_IN2_Mobile) {
            InputMobile *s = ui->widget_IN2_Mobile;
            connect(s, &InputMobile::PButtonClicked, this,
                    [this](InputMobile::PButton_ID id) { deal_IN_PButtonClicked(2, int(id)); });
            connect(s, &InputMobile::VolumeChanged, this, [this](int v) { deal_IN_VolumeChanged(2, v); });
            connect(s, &InputMobile::savelineEdit, this, [this](QString t) { deal_IN_TextClicked(2, t); });
            continue;
        }
        // The plain strip is picked for n; on profiles without a mobile strip, input 2 is
        // widget_IN2_Input.
        Input *s = n == 1 ? ui->widget_IN1 : n == 2 ? ui->widget_IN2_Input : n == 3 ? ui->widget_IN3 : ui->widget_IN4;
        // n is captured by value, so each lambda keeps the number of the strip it was made for.
        connect(s, &Input::PButtonClicked, this, [this, n](Input::PButton_ID id) { deal_IN_PButtonClicked(n, int(id)); });
        connect(s, &Input::VolumeChanged, this, [this, n](int v) { deal_IN_VolumeChanged(n, v); });
        connect(s, &Input::savelineEdit, this, [this, n](QString t) { deal_IN_TextClicked(n, t); });
    }
    // Inputs listed in noInstInputs lose their INST button. Inputs listed in hiddenInputs are
    // hidden but stay wired.
    for (int n : m_profile.noInstInputs)
        static_cast<Input *>(ui->input(n))->hideINST();
    for (int n : m_profile.hiddenInputs)
        ui->input(n)->hide();

    // Mixers: both twins of mixer k feed the same slots.
    for (int k = 1; k <= kMixers; ++k) {
        // The plain and the linked widget of mixer k both report to the same handlers with k, so
        // whichever is shown drives the same model entry.
        for (MixerStripBase *s : {static_cast<MixerStripBase *>(ui->widget_Mixer[k - 1]),
                                  static_cast<MixerStripBase *>(ui->widget_Mixerlink[k - 1])}) {
            connect(s, &MixerStripBase::PButtonClicked, this, [this, k](PButton_ID id) { deal_Mixer_PButtonClicked(k, id); });
            connect(s, &MixerStripBase::VolumeChanged, this,
                    [this, k](Pusgbar_ID id, int v) { deal_Mixer_VolumeChanged(k, id, v); });
            // The link button of either twin asks the console to switch mixer k's view.
            connect(s, &MixerStripBase::LinkSignal, this, [this, k]() { Interface_SwitchMixer(k); });
            connect(s, &MixerStripBase::savelineEdit, this, [this, k](QString t) { deal_MIX_TextClicked(k, t); });
        }
    }

    // Source menus with the model's entries.
    for (int p = 1; p <= pairCount(); ++p) {
        for (OutputSideStrip *s : {ui->pairs[p - 1].linked, ui->pairs[p - 1].unlinked}) {
            // Bravik and Fennic get their own menus. Every other model gets the Gorvan menu.
            if (m_profile.model == DeviceModel::Bravik)
                s->buildOutChannelMenu_Bravik();
            else if (m_profile.model == DeviceModel::Fennic)
                s->buildOutChannelMenu_Fennic();   // pair 1 also shows AUX and "TRS"
            else
                s->buildOutChannelMenu_Gorvan();
        }
    }

    // Output-side pairs: both pages of pair p feed the same slots.
    for (int p = 1; p <= pairCount(); ++p) {
        for (OutputSideStrip *s : {ui->pairs[p - 1].linked, ui->pairs[p - 1].unlinked}) {
            connect(s, &OutputSideStrip::PButtonClicked, this, [this, p](PButton_ID id) { deal_OUT_PButtonClicked(p, id); });
            connect(s, &OutputSideStrip::VolumeChanged, this,
                    [this, p](Pusgbar_ID id, int v) { deal_OUT_VolumeChanged(p, id, v); });
            // Only the Gorvan-typed source signal is connected. Its mode is passed on as an int
            // for every model.
            connect(s, &OutputSideStrip::OutChannelClicked_Gorvan, this,
                    [this, p](OUTmode_type_Gorvan mode) { deal_OUT_OutChannel(p, int(mode)); });
            // The link button of either page asks the console to switch pair p between its pages.
            connect(s, &OutputSideStrip::LinkSignal, this, [this, p]() { Interface_SwitchOut(p); });
            connect(s, &OutputSideStrip::savelineEdit, this, [this, p](QString t) { deal_OUT_TextClicked(p, t); });
        }
    }

    // The knobs start at the model's positions, so that only a real change
    // moves them (and, on Gorvan, sends).
    ui->widget_OM[0]->setValue(parmeterint->mix_percentage_om1);
    // The knobs are positioned before their slots are connected, so this initial move sends
    // nothing.
    ui->widget_OM[1]->setValue(parmeterint->mix_percentage_om2);
    // On profiles whose knobs follow the device, the knobs are never connected, and turning one
    // changes no model value.
    if (!m_profile.knobsFollowDevice) {
        connect(ui->widget_OM[0], &Balance_big::valueChanged, this, &BravikGorvanConsole::deal_OM1_valueChanged);
        connect(ui->widget_OM[1], &Balance_big::valueChanged, this, &BravikGorvanConsole::deal_OM2_valueChanged);
    }

    // Save and save-as requests raised by the console are handled by the workspace selector.
    connect(this, &ConsoleBase::control_SaveasSignal, ui->Widget_Workspace, &Workspace::control_Saveas);
    connect(this, &ConsoleBase::control_SaveSignal, ui->Widget_Workspace, &Workspace::control_Save);
}

void BravikGorvanConsole::setConsoleFonts()
{
    // The first list is set at 12 px and the second at 11 px.
    setLabelFonts({ui->Label_Workspace, ui->Label_SampleRate, ui->Label_BufferSize, ui->ComboBox_SampleRate,
                   ui->ComboBox_BufferSize, ui->Widget_Workspace, ui->Label_Input, ui->Label_Mixer,
                   ui->Label_Loopback, ui->Label_Output, ui->label_Head_OM[0], ui->label_Monitor_OM[0],
                   ui->label_Head_OM[1], ui->label_Monitor_OM[1]},
                  {ui->label_Input_OM[0], ui->label_playback_OM[0], ui->label_OUT_Level_OM[0],
                   ui->label_Input_OM[1], ui->label_playback_OM[1], ui->label_OUT_Level_OM[1]});
}

void BravikGorvanConsole::setLanguageTexts()
{
    setHeadBarTexts(*ui);
    // Each entry names a label and its Chinese and English texts; setLabelTexts picks one by the
    // language setting.
    setLabelTexts({
        {ui->label_Monitor_OM[0], "监听比例", "Monitor Mix"},
        {ui->label_Monitor_OM[1], "监听比例", "Monitor Mix"},
        {ui->label_Head_OM[1], "耳机输出2", "Phone Out2"},
    });
    // The Phone Out 1 heading comes from the profile, so each model can name it differently.
    ui->label_Head_OM[0]->setText(gSystemSetting.isChinese() ? m_profile.headOM1Chinese : m_profile.headOM1English);
}

// ---- display helpers ---------------------------------------------------------

bool BravikGorvanConsole::pairIsOutput(int p) const
{
    // p is 1-based: pair 1 is ui->pairs[0].
    return ui->pairs[p - 1].kind == PairStripKind::Output;
}

int BravikGorvanConsole::pairCount() const
{
    // The pair count comes from the parameter model, so every pair loop follows the model; for
    // example, it runs to 6 only where pair 6 exists.
    return parmeterint->pairCount();
}

void BravikGorvanConsole::showOutputEnables(int p)
{
    const OUTParmeter &o = *parmeterint->pair(p);
    // Only pair 1 on profiles with auxSwitch gets the AUX flag. A non-null pointer switches
    // setOutputEnables to the TRS LINEOUT look and lights AUX when the flag is 1.
    const uint8_t *aux = m_profile.auxSwitch && p == 1 ? parmeterint->pairAux(p) : nullptr;
    // Both pages get the same lamps, so switching pages shows no stale state.
    setOutputEnables(ui->pairs[p - 1].linked, o.HPEnable == 1, o.LINEOUTEnable == 1, aux);
    setOutputEnables(ui->pairs[p - 1].unlinked, o.HPEnable == 1, o.LINEOUTEnable == 1, aux);
}

void BravikGorvanConsole::showPairSource(int p)
{
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    // One stored mode is shown on both pages through the setter of the profile's model, with the
    // same three-way choice as the menus built in wireStrips.
    const int mode = parmeterint->pair(p)->ChannelOUT_mode;
    for (OutputSideStrip *s : {w.linked, w.unlinked}) {
        if (m_profile.model == DeviceModel::Bravik)
            s->setOutChannel_Bravik(mode);
        else if (m_profile.model == DeviceModel::Fennic)
            s->setOutChannel_Fennic(mode);
        else
            s->setOutChannel_Gorvan(mode);
    }
}

void BravikGorvanConsole::showPairMutes(int p)
{
    // The pair's mute lamps are drawn from its stored record.
    ui->pairs[p - 1].showMutes(*parmeterint->pair(p));
}

void BravikGorvanConsole::showPairVolumes(int p)
{
    const OUTParmeter &o = *parmeterint->pair(p);
    // The linked page shows only the left volume; the unlinked page shows both.
    const int left = o.OUT_volume_L, right = o.OUT_volume_R;
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    // Only the page in use may echo its change into the model: the hidden
    // twin shows the same values without rewriting them.
    const bool linked = o.LinkEnable == 1;
    {
        // The blocker silences only the page not in use and lifts at the closing brace. Example:
        // with LinkEnable 1 the unlinked page is blocked, so setting its left and right values
        // emits nothing.
        const QSignalBlocker quiet(linked ? static_cast<QObject *>(w.unlinked) : w.linked);
        setLinkedVolume(w.linked, left);
        setUnlinkedVolumes(w.unlinked, left, right);
    }
}

void BravikGorvanConsole::showMonitorGain(int i)
{
    // Index 0 reads Gain1_Enable and index 1 reads Gain2_Enable.
    const uint8_t gain = i == 0 ? parmeterint->Gain1_Enable : parmeterint->Gain2_Enable;
    ui->pushButton_OM_GAIN[i]->setStyleSheet(gain == 1 ? StyleSheet_GAIN_on : StyleSheet_GAIN_off);
    // A gain of 1 lights the button and labels the level +17 dBu; any other value shows 0 dBu.
    ui->label_OUT_Level_OM[i]->setText(gain == 1 ? QStringLiteral("Level: +17dBu") : QStringLiteral("Level:  0dBu"));
}

QString BravikGorvanConsole::disconnectedText() const
{
    // The text follows the language setting at each call.
    return gSystemSetting.isChinese() ? QStringLiteral("未连接") : QStringLiteral("Disconnected");
}

void BravikGorvanConsole::showMobileNames()
{
    // Profiles without a mobile port return before any mobile widget is touched.
    if (!m_profile.mobilePort)
        return;
    // Index 1 of each list is the port's strips: mixer 2 and pair 2. MobileConnect_Flag 1 enables
    // name editing and shows the stored names; otherwise editing is off and every strip reads as
    // disconnected.
    const bool on = MobileConnect_Flag == 1;
    InputMobile *in = ui->widget_IN2_Mobile;
    Mixer *mixer = ui->widget_Mixer[1];
    Mixer_link *mixerLink = ui->widget_Mixerlink[1];
    OutputSideStrip *outLinked = ui->pairs[1].linked, *outUnlinked = ui->pairs[1].unlinked;
    in->setNameEditEnabled(on);
    mixer->setNameEditEnabled(on);
    mixerLink->setNameEditEnabled(on);
    outLinked->setNameEditEnabled(on);
    outUnlinked->setNameEditEnabled(on);
    const QString off = disconnectedText();
    // Only the shown names change; the names stored in the model stay untouched while
    // disconnected.
    in->setName(on ? parmeterint->INParmeter_2.INParmeter_text : off);
    mixer->setName(on ? parmeterint->MixParmeter_2.MIXParmeter_text : off);
    mixerLink->setName(on ? parmeterint->MixParmeter_2.MIXParmeter_text : off);
    outLinked->setName(on ? parmeterint->pair(2)->OUTParmeter_text : off);
    outUnlinked->setName(on ? parmeterint->pair(2)->OUTParmeter_text : off);
}

void BravikGorvanConsole::UISet_MixerRouting(int index)
{
    // Indexes outside 0..3 leave the button styles unchanged.
    if (index < 0 || index > 3)
        return;
    QPushButton *buttons[4] = {ui->MixerRoutingA, ui->MixerRoutingB, ui->MixerRoutingC, ui->MixerRoutingD};
    // Each button has a bright and a dim shade of its own colour. The selected button gets its
    // bright shade, and every other button its dim one.
    const char *bright[4] = {"#75CB75", "#309BE8", "#EBCD29", "#ffa500"};
    const char *dim[4] = {"#5ea25e", "#267cba", "#bca421", "#cc8400"};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setStyleSheet(ConsoleForm::pageButtonStyle(i == index, i == index ? bright[i] : dim[i]));
}
