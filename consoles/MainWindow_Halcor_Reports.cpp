// MainWindow_Halcor: device reports (deal_vx_hid_Halcor_recv_update) and the
// mirroring of level reports onto the output-side and ADAT meters.
#include "consoles/MainWindow_Halcor.h"

#include "consoles/MixerSection.h"

#include "app/Globals.h"
#include "device/DbTables.h"
#include "device/ParmeterIntegration_Halcor.h"
#include "strips/Digital.h"
#include "strips/Digital_L.h"
#include "strips/Input.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/OutputSideStrip.h"

#include <QDebug>

namespace {

constexpr int kChannels = 8;   // inputs, playback channels and mix-bus channels

// Mirroring passes: the pairs in the order LOOP1, LOOP2, LOOP3, OUT1..OUT4, SP1.
constexpr int kMirrorOrder[8] = {5, 6, 7, 1, 2, 3, 4, 8};

// Source code ranges of the output-side pairs (OUTmode_type_Halcor).
struct SourceBlock
{
    int first, last;
    ReportKind kind;
    bool single;   // one channel on both sides, else a stereo pair of channels
};
const SourceBlock kSourceBlocks[] = {
    {1, 8, ReportKind::InputMeter, true},        // "IN 1" .. "IN 8"
    {9, 12, ReportKind::InputMeter, false},      // "IN1+2" .. "IN7+8"
    {13, 16, ReportKind::PlaybackMeter, false},  // "Playback 1/2" .. "Playback 7/8"
    {17, 20, ReportKind::ExtraMeter, false},     // "Mix A" .. "Mix D"
};

// ADAT sources: 9 inputs 1-8 (1-4 on the four-channel strip), 11 inputs 5-8,
// 13 playback 1-8 (1-4), 15 playback 5-8.
struct AdatBlock
{
    int source;
    ReportKind kind;
    int firstChannel;
};
const AdatBlock kAdatBlocks[] = {
    {9, ReportKind::InputMeter, 1},
    {11, ReportKind::InputMeter, 5},
    {13, ReportKind::PlaybackMeter, 1},
    {15, ReportKind::PlaybackMeter, 5},
};

void setAdatMeter(Digital *d, int meter, int level)
{
    switch (meter) {
    case 1: d->setVUMeter_ADAT1(level); break;
    case 2: d->setVUMeter_ADAT2(level); break;
    case 3: d->setVUMeter_ADAT3(level); break;
    case 4: d->setVUMeter_ADAT4(level); break;
    case 5: d->setVUMeter_ADAT5(level); break;
    case 6: d->setVUMeter_ADAT6(level); break;
    case 7: d->setVUMeter_ADAT7(level); break;
    case 8: d->setVUMeter_ADAT8(level); break;
    default: break;
    }
}

void setAdatMeter(Digital_L *d, int meter, int level)
{
    switch (meter) {
    case 1: d->setVUMeter_ADAT1(level); break;
    case 2: d->setVUMeter_ADAT2(level); break;
    case 3: d->setVUMeter_ADAT3(level); break;
    case 4: d->setVUMeter_ADAT4(level); break;
    default: break;
    }
}

} // namespace

void MainWindow_Halcor::dispatchHalcorFrame(const vx_hid_Halcor::CustomHidFrameInfo &chfi)
{
    const ReportEvent e = decodeReport(CommandSet::Halcor, chfi.cmd, chfi.value, chfi.index, chfi.lastIndex);
    switch (e.kind) {
    case ReportKind::System: deal_recv_update_SYSTEM(e); break;
    case ReportKind::InputSwitch:
    case ReportKind::InputMeter: deal_recv_update_IN(e); break;
    case ReportKind::MonitorGain: deal_recv_update_OUT(e); break;
    case ReportKind::PlaybackMeter: deal_recv_update_PB(e); break;
    case ReportKind::ExtraMeter: deal_recv_update_MixBus(e); break;
    // The outputs, S/PDIF and ADAT meters show the levels of their sources
    // instead (mirroring); their own reports are not shown.
    default: break;
    }
}

void MainWindow_Halcor::deal_recv_update_SYSTEM(const ReportEvent &e)
{
    applyDeviceSettingReport(e);
    // Any report of system channel 1 or 2 answers the connect request (the
    // model's first-answer rule); other system reports count once the device
    // has answered.
    if (deviceModelInfo(DeviceModel::Halcor).isFirstAnswer(e.code) || gDeviceConnected == 1)
        handleFirstAnswer();
}

void MainWindow_Halcor::deal_recv_update_IN(const ReportEvent &e)
{
    const int n = e.channel;
    INParmeter *in = parmeterint->input(n);
    if (!in)
        return;
    if (e.kind == ReportKind::InputSwitch) {
        const bool on = e.value == 1;
        switch (e.param) {
        case 1: in->MONIEnable = on; ui->input(n)->setMONIEnable(on); break;
        case 2: in->P48VEnable = on; ui->input(n)->setP48VEnable(on); break;
        case 3: in->INSTEnable = on; ui->input(n)->setINSTEnable(on); break;
        default: break;
        }
        return;
    }
    const int level = levelToDB_new(e.value);
    ui->input(n)->setVUMeter(level);
    m_mixers->setInputMeter((n + 1) / 2, n % 2 == 0, level);
    VUoptimize_DataRotationTraining(e.kind, n, level);
}

void MainWindow_Halcor::deal_recv_update_OUT(const ReportEvent &e)
{
    // The monitor outputs' +17 dBu switches; nothing else of group 3 is shown.
    if (e.channel != 1 && e.channel != 2)
        return;
    uint8_t &gain = e.channel == 1 ? parmeterint->Gain1_Enable : parmeterint->Gain2_Enable;
    gain = e.value == 1 ? 1 : 0;
    showMonitorGain(e.channel);
}

void MainWindow_Halcor::deal_recv_update_PB(const ReportEvent &e)
{
    const int c = e.channel;
    if (c < 1 || c > kChannels)
        return;
    const int level = levelToDB_new(e.value);
    m_mixers->setInputMeter(5 + (c - 1) / 2, c % 2 == 0, level);
    VUoptimize_DataRotationTraining(e.kind, c, level);
}

void MainWindow_Halcor::deal_recv_update_MixBus(const ReportEvent &e)
{
    const int c = e.channel;
    if (c < 1 || c > kChannels)
        return;
    VUoptimize_DataRotationTraining(e.kind, c, levelToDB_new(e.value));
}

// ---- mirroring ---------------------------------------------------------------------------

namespace {

// Row of a meter kind in the mirroring routes; -1: never mirrored.
int mirrorKindRow(ReportKind kind)
{
    switch (kind) {
    case ReportKind::InputMeter: return 0;
    case ReportKind::PlaybackMeter: return 1;
    case ReportKind::ExtraMeter: return 2;
    default: return -1;
    }
}

constexpr ReportKind kMirrorKinds[] = {ReportKind::InputMeter, ReportKind::PlaybackMeter, ReportKind::ExtraMeter};

} // namespace

void MainWindow_Halcor::VUoptimize_DataRotationTraining(ReportKind kind, int channel, int level)
{
    const int row = mirrorKindRow(kind);
    if (row < 0 || channel < 1 || channel > MirrorChannels)
        return;
    bool current = m_mirrorWorkedOut && parmeterint->ADAT_ChannelOUT_mode == m_mirrorSources[8];
    for (size_t i = 0; current && i < m_mirrorRecords.size(); ++i)
        current = !m_mirrorRecords[i] || m_mirrorRecords[i]->ChannelOUT_mode == m_mirrorSources[i];
    if (!current)
        workOutMirrorRoutes();
    const MirrorRoute &route = m_mirrorRoutes[size_t(row * MirrorChannels + channel - 1)];
    for (const MirrorSide &side : route.sides) {
        if (side.right)
            side.strip->setVUMeter_R(level);
        else
            side.strip->setVUMeter_L(level);
    }
    if (route.adatMeter) {
        setAdatMeter(ui->ADAT, route.adatMeter, level);
        setAdatMeter(ui->ADAT_L, route.adatMeter, level);
    }
}

void MainWindow_Halcor::workOutMirrorRoutes()
{
    for (int p = 1; p <= 8; ++p) {
        const OUTParmeter *o = parmeterint->pair(p);
        m_mirrorRecords[size_t(p - 1)] = o;
        m_mirrorSources[size_t(p - 1)] = o ? o->ChannelOUT_mode : -1;
    }
    m_mirrorSources[8] = parmeterint->ADAT_ChannelOUT_mode;
    for (int row = 0; row < MirrorKinds; ++row) {
        for (int channel = 1; channel <= MirrorChannels; ++channel) {
            MirrorRoute &route = m_mirrorRoutes[size_t(row * MirrorChannels + channel - 1)];
            route = MirrorRoute();
            for (int p : kMirrorOrder)
                mirrorPair(p, kMirrorKinds[row], channel, route);
            VUoptimize_ADAT(kMirrorKinds[row], channel, route);
        }
    }
    m_mirrorWorkedOut = true;
}

void MainWindow_Halcor::mirrorPair(int p, ReportKind kind, int channel, MirrorRoute &route) const
{
    const OUTParmeter *o = parmeterint->pair(p);
    if (!o)
        return;
    const int s = o->ChannelOUT_mode;
    bool left = false, right = false;
    for (const SourceBlock &b : kSourceBlocks) {
        if (s < b.first || s > b.last || b.kind != kind)
            continue;
        const int j = s - b.first + 1;
        if (b.single) {
            left = right = channel == j;
        } else {
            left = channel == 2 * j - 1;
            right = channel == 2 * j;
        }
    }
    if (!left && !right)
        return;
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    for (OutputSideStrip *strip : {w.unlinked, w.linked}) {
        if (left)
            route.sides.push_back({strip, false});
        if (right)
            route.sides.push_back({strip, true});
    }
}

void MainWindow_Halcor::VUoptimize_ADAT(ReportKind kind, int channel, MirrorRoute &route) const
{
    for (const AdatBlock &b : kAdatBlocks) {
        if (b.source != parmeterint->ADAT_ChannelOUT_mode || b.kind != kind)
            continue;
        const int meter = channel - b.firstChannel + 1;
        // Blocks starting at channel 5 fill meters 1 to 4 of both strips;
        // the eight-channel blocks give meters 5 to 8 to Digital only.
        const int meters = b.firstChannel == 1 ? 8 : 4;
        if (meter >= 1 && meter <= meters)
            route.adatMeter = meter;
        return;
    }
}
