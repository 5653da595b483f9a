// BravikGorvanConsole, device reports: the dispatch of the newer command set's reports.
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
#include "device/ReportEvent.h"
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

// ---- device reports ------------------------------------------------------------------

void BravikGorvanConsole::dispatchNewFrame(const vx_hid_new::CustomHidFrameInfo &chfi)
{
    // Decoding with the newer command set turns the raw command and value into a kind, channel,
    // param and value. Each kind goes to exactly one handler; any kind not listed falls into the
    // default branch and is dropped.
    const ReportEvent e = decodeReport(CommandSet::Newer, chfi.cmd, chfi.value);
    switch (e.kind) {
    case ReportKind::System: handleSystemReport(e); break;
    case ReportKind::InputMeter:
    case ReportKind::InputSwitch: handleInputReport(e); break;
    case ReportKind::OutputMeter:
    case ReportKind::MonitorGain:
    case ReportKind::MonitorMix: handleOutputReport(e); break;
    case ReportKind::MixerMeter: handleMixerMeterReport(e); break;
    case ReportKind::LoopbackMeter:
    case ReportKind::SpdifMeter: handleLoopbackReport(e); break;
    default: break;
    }
}

void BravikGorvanConsole::handleSystemReport(const ReportEvent &e)
{
    // Device settings such as standby, brightness and versions are stored first, whatever else the
    // report means.
    applyDeviceSettingReport(e);
    // Only profiles with a mobile port track the mobile connection. Any nonzero value counts as
    // connected, and the port's strips are relabelled at once.
    if (e.system == SystemReport::MobileConnected && m_profile.mobilePort) {
        MobileConnect_Flag = e.value != 0 ? 1 : 0;
        showMobileNames();
    }
    // The model's first-answer rule completes the handshake. On a model whose
    // every device-part report answers (Bravik), the other system reports
    // count too once the device has answered.
    const DeviceModelInfo &info = deviceModelInfo(m_profile.model);
    // handleFirstAnswer syncs and shows the window only while gNeedSync is 1. A later answer that
    // passes this test only sets gDeviceConnected again.
    if (info.isFirstAnswer(e.code) || (info.firstAnswerAnySystemReport && gDeviceConnected == 1))
        handleFirstAnswer();
}

void BravikGorvanConsole::handleInputReport(const ReportEvent &e)
{
    // The profile's route says which strip, mixer sides and switches channel c serves.
    const int c = e.channel;
    // Only input channels 1..4 have a route; any other channel returns before inputRoutes is
    // indexed.
    if (c < 1 || c > 4)
        return;
    const InputReportRoute &r = m_profile.inputRoutes[c - 1];
    if (e.kind == ReportKind::InputMeter) {
        const int level = levelToDB_new(e.value);
        // A route with secondMeter drives the mobile strip's second meter instead of a strip's own
        // meter, and only if the mobile strip exists.
        if (r.secondMeter && ui->widget_IN2_Mobile)
            ui->widget_IN2_Mobile->setVUMeter_2(level);
        else if (r.strip)
            ui->input(r.strip)->setVUMeter(level);
        // One level can feed the left input meter, the right one or both of the same mixer, as the
        // route's left and right flags say.
        if (r.mixer && r.left)
            m_mixers->setInputMeter(r.mixer, false, level);
        if (r.mixer && r.right)
            m_mixers->setInputMeter(r.mixer, true, level);
        return;
    }
    // The model flag is written before the lamp, so a later refreshAllStrips shows the same state.
    // Value 1 is on and anything else is off. Example: param 2 with value 1 sets P48VEnable to 1
    // and lights P48V.
    if (r.switches && r.strip) {
        const InputSwitch &sw = kInputSwitches[e.param - 1];
        parmeterint->input(r.strip)->*sw.flag = e.value == 1 ? 1 : 0;
        (ui->input(r.strip)->*sw.show)(e.value == 1);
    }
}

void BravikGorvanConsole::handleOutputReport(const ReportEvent &e)
{
    switch (e.kind) {
    case ReportKind::OutputMeter: {
        // Channels 1, 2: pair 1 left, right; 3, 4: pair 2.
        const ConsolePairWidgets &w = ui->pairs[(e.channel - 1) / 2];
        const bool right = e.channel % 2 == 0;
        const int level = levelToDB_new(e.value);
        // Both pages of the pair get the level, so the page switched to next already shows it.
        for (OutputSideStrip *s : {w.linked, w.unlinked})
            right ? s->setVUMeter_R(level) : s->setVUMeter_L(level);
        break;
    }
    case ReportKind::MonitorGain:
        (e.channel == 1 ? parmeterint->Gain1_Enable : parmeterint->Gain2_Enable) = e.value == 1 ? 1 : 0;
        showMonitorGain(e.channel - 1);
        break;
    case ReportKind::MonitorMix:
        // This applies only where the knob follows the device. The unsigned cast also rejects
        // negative values. Device values 0..100 map to knob positions -50..50; for example, 75
        // sets the knob to 25.
        if (e.channel == 1 && m_profile.knobsFollowDevice && uint32_t(e.value) <= 100)
            ui->widget_OM[0]->setValue(e.value - 50);
        break;
    default:
        break;
    }
}

void BravikGorvanConsole::handleMixerMeterReport(const ReportEvent &e)
{
    // Mixer meter channels 1..8 feed mixers 3..6, two channels per mixer.
    if (e.channel < 1 || e.channel > 8)
        return;
    // Example: channel 5 gives mixer 3 + 2 = 5, left side; channel 8 gives mixer 3 + 3 = 6, right
    // side.
    m_mixers->setInputMeter(3 + (e.channel - 1) / 2, e.channel % 2 == 0, levelToDB_new(e.value));
}

void BravikGorvanConsole::handleLoopbackReport(const ReportEvent &e)
{
    // Loopback channels 1..6 are pairs 3..5; the S/PDIF meters (channel 1
    // left, 2 right) pair 6 of the consoles that have it.
    const bool spdif = e.kind == ReportKind::SpdifMeter;
    // S/PDIF reports are dropped on consoles with fewer than six pairs, because pair 6 does not
    // exist there.
    if (spdif ? (e.channel < 1 || e.channel > 2 || pairCount() < 6) : (e.channel < 1 || e.channel > 6))
        return;
    // Example: loopback channel 4 gives index 2 + 1 = 3, which is pair 4, and its even number
    // makes it the right side. Both S/PDIF channels use index 5.
    const ConsolePairWidgets &w = ui->pairs[spdif ? 5 : 2 + (e.channel - 1) / 2];
    const int level = levelToDB_new(e.value);
    for (OutputSideStrip *s : {w.linked, w.unlinked})
        e.channel % 2 == 0 ? s->setVUMeter_R(level) : s->setVUMeter_L(level);
}
