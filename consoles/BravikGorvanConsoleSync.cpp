// BravikGorvanConsole, full sync to the device, refresh of every strip from the model, mix-bus selection.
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

// ---- whole state ---------------------------------------------------------------------

void BravikGorvanConsole::syncToDevice()
{
    // Data goes to the device in a fixed order: output enables, monitor gains, monitor mixes,
    // every pair's source, every pair's settings, and finally banks and inputs.
    qDebug() << "同步的数据到设备";
    parmeterint->sendOUT1Enable();
    parmeterint->sendOUT2Enable();
    sendMonitorGain(0);
    sendMonitorGain(1);
    // Profiles whose knobs follow the device never push the monitor mix from here.
    if (!m_profile.knobsFollowDevice) {
        // Moving a knob echoes through its slot, which sends once more.
        ui->widget_OM[0]->setValue(parmeterint->mix_percentage_om1);
        ui->widget_OM[1]->setValue(parmeterint->mix_percentage_om2);
        parmeterint->sendMonitorMix(1);
        // The log adds 50 to the knob value, the same offset by which mix reports map device
        // values onto the knob's -50..50 range.
        qDebug() << "value1 :" << parmeterint->mix_percentage_om1 + 50;
        parmeterint->sendMonitorMix(2);
        qDebug() << "value2 :" << parmeterint->mix_percentage_om2 + 50;
    }
    // Every pair's source is sent and shown before the settings of any pair are sent.
    for (int p = 1; p <= pairCount(); ++p) {
        parmeterint->sendOUTSource(p);
        showPairSource(p);
    }
    for (int p = 1; p <= pairCount(); ++p) {
        sendPair(p);
    }
    // Banks and inputs go last, after all output-side state.
    parmeterint->sendBanksAndInputs();
}

void BravikGorvanConsole::refreshAllStrips()
{
    // The returned value lives in this local until the function returns, so it spans all the
    // setters below.
    const StripSilence silence = silenceStripsUntilConnected(*ui, kInputs, kMixers);

    // Inputs
    for (int n = 1; n <= kInputs; ++n) {
        // The input record is copied once, and the five setters below read that copy.
        const INParmeter in = *parmeterint->input(n);
        InputStripBase *s = ui->input(n);
        s->setMONIEnable(in.MONIEnable == 1);
        s->setP48VEnable(in.P48VEnable == 1);
        s->setINSTEnable(in.INSTEnable == 1);
        s->setANTIEnable(in.ANTIEnable == 1);
        s->setGain(in.IN_volume);
    }
    for (int n = 1; n <= kInputs; ++n) {
        const bool solo = parmeterint->input(n)->SOLOEnable == 1;
        ui->input(n)->setSOLOEnable(solo);
    }
    for (int n = 1; n <= kInputs; ++n) {
        // While solo is on, the mute lamps show which inputs are outside the solo set, not the
        // stored MUTEEnable. inSet takes a zero-based index. Example: with a solo set of {0},
        // input 1 shows unmuted and inputs 2..4 show muted.
        const bool muted = m_inputSolo->soloOn() ? !m_inputSolo->inSet(n - 1) : parmeterint->input(n)->MUTEEnable == 1;
        ui->input(n)->setMUTEEnable(muted);
    }
    for (int n = 1; n <= kInputs; ++n) {
        const QString name = parmeterint->input(n)->INParmeter_text;
        ui->input(n)->setName(name);
    }

    // Mixers
    m_mixers->refresh();

    // Output-side pairs
    for (int p = 1; p <= pairCount(); ++p)
        ui->pairs[p - 1].stack->setCurrentIndex(parmeterint->pair(p)->LinkEnable == 1 ? 1 : 0);
    // The link page of every pair is chosen first. showPairVolumes below relies on LinkEnable to
    // pick which page to silence.
    for (int p = 1; p <= pairCount(); ++p)
        showPairSource(p);
    // Output pairs show their HP and LINEOUT lamps; the other pairs show their mutes.
    for (int p = 1; p <= pairCount(); ++p) {
        if (pairIsOutput(p))
            showOutputEnables(p);
        else
            showPairMutes(p);
    }
    for (int p = 1; p <= pairCount(); ++p)
        showPairVolumes(p);
    for (int p = 1; p <= pairCount(); ++p) {
        const QString name = parmeterint->pair(p)->OUTParmeter_text;
        ui->pairs[p - 1].linked->setName(name);
        ui->pairs[p - 1].unlinked->setName(name);
    }

    // The mobile port's strips show "Disconnected" while nothing is attached.
    if (m_profile.mobilePort && MobileConnect_Flag == 0)
        showMobileNames();

    // The routing buttons follow the selected mix bus. The overload lamps are cleared because a
    // refresh shows model state, not past peaks.
    UISet_MixerRouting(parmeterint->Mixer_main);
    clearOverloadLamps();
}

void BravikGorvanConsole::clearOverloadLamps()
{
    for (int n = 1; n <= kInputs; ++n)
        ui->input(n)->setOverload_IN(0);
    if (ui->widget_IN2_Mobile)
        ui->widget_IN2_Mobile->setOverload_IN_2(0);
    m_mixers->clearOverloadLamps();
    for (const ConsolePairWidgets &p : ui->pairs)
        p.clearOverloadLamps();
}

void BravikGorvanConsole::onComboxSelect(int index)
{
    // Indexes 0..3 are buttons A..D; any other index leaves everything as it is.
    if (index < 0 || index > 3)
        return;
    qDebug() << "onComboxSelect  combobox上一次:  " << parmeterint->Mixer_main;
    // The outgoing bus is saved only if Mixer_main holds a valid bus. The new bus is then loaded
    // into the model before the strips redraw from it.
    if (parmeterint->Mixer_main >= 0 && parmeterint->Mixer_main <= 3)
        parmeterint->saveMixSave(parmeterint->Mixer_main);
    parmeterint->Mixer_main = index;
    parmeterint->loadMixSave(index);
    refreshAllStrips();
}

// Button D takes the same save, load and refresh path as a combo choice of 3.
void BravikGorvanConsole::on_MixerRoutingD_clicked() { onComboxSelect(3); }
