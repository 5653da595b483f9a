// The Dalvo console's device reports. Each receive-thread signal has its
// slot; every slot decodes its record into a typed report event and the one
// dispatcher switches on the event's kind. A report for an input, pair or
// strip the console does not have is ignored.
#include "consoles/MainWindow_Dalvo.h"

#include "app/Globals.h"
#include "consoles/MixerSection.h"
#include "consoles/Ui_MainWindow_Dalvo.h"
#include "device/DbTables.h"
#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ReportEvent.h"
#include "strips/Balance_big.h"
#include "strips/Input.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/OutputSideStrip.h"

#include <QDebug>

namespace {

ReportEvent decoded(const vx_hid::cmd_data &d)
{
    return decodeReport(CommandSet::Dalvo, d.id, d.value, d.index, d.lastIndex);
}

} // namespace

void MainWindow_Dalvo::deal_SYSTEM_param_changed(vx_hid::cmd_data cmddata) { handleReport(decoded(cmddata)); }
void MainWindow_Dalvo::deal_Parameter1_param_changed(vx_hid::cmd_data cmddata) { handleReport(decoded(cmddata)); }
void MainWindow_Dalvo::deal_I1_param_changed(vx_hid::cmd_data cmddata) { handleReport(decoded(cmddata)); }
void MainWindow_Dalvo::deal_I2_param_changed(vx_hid::cmd_data cmddata) { handleReport(decoded(cmddata)); }
void MainWindow_Dalvo::deal_O_12_param_changed(vx_hid::cmd_data cmddata) { handleReport(decoded(cmddata)); }
void MainWindow_Dalvo::deal_O_34_param_changed(vx_hid::cmd_data cmddata) { handleReport(decoded(cmddata)); }
void MainWindow_Dalvo::deal_O_56_param_changed(vx_hid::cmd_data cmddata) { handleReport(decoded(cmddata)); }
void MainWindow_Dalvo::deal_PB12_param_changed(vx_hid::cmd_data cmddata) { handleReport(decoded(cmddata)); }
void MainWindow_Dalvo::deal_PB34_param_changed(vx_hid::cmd_data cmddata) { handleReport(decoded(cmddata)); }
void MainWindow_Dalvo::deal_PB56_param_changed(vx_hid::cmd_data cmddata) { handleReport(decoded(cmddata)); }

// The stored-parameter dump: words only from the dump's own reports (the
// thread also routes the monitor-mix report here, which is no dump word).
void MainWindow_Dalvo::deal_ParameterSave_param_changed(vx_hid::cmd_data cmddata)
{
    const ReportEvent e = decoded(cmddata);
    if (e.kind != ReportKind::StoredWord)
        return;
    if (!parmeterint->storeParameterSave(e.index, e.lastIndex, e.value))
        return;
    // The completed dump is kept in the model and logged. It is not applied:
    // resetting to the factory defaults here would silently overwrite the
    // workspace the user has loaded, so neither the model nor the device changes.
    qDebug() << "接收到存储的数据";
    parmeterint->parseParameterSave();
}

void MainWindow_Dalvo::handleReport(const ReportEvent &e)
{
    switch (e.kind) {
    case ReportKind::System:
        handleSystemReport(e);
        break;
    case ReportKind::MonitorMix:
    case ReportKind::MonitorGain:
        handleSettingReport(e);
        break;
    case ReportKind::InputSwitch:
    case ReportKind::InputMeter:
    case ReportKind::InputOther:
        handleInputReport(e);
        break;
    case ReportKind::OutputMeter: {
        // Channels 1..6: output 1+2, loopback 1+2, loopback 3+4, odd left.
        const int p = (e.channel + 1) / 2;
        if (p < 1 || p > 3)
            break;
        const int level = levelToDB(e.value);
        for (OutputSideStrip *s : {ui->pairs[p - 1].linked, ui->pairs[p - 1].unlinked})
            e.channel % 2 ? s->setVUMeter_L(level) : s->setVUMeter_R(level);
        break;
    }
    case ReportKind::PlaybackMeter: {
        // Playback pairs 1/2, 3/4, 5/6 feed mixer strips 2, 3, 4.
        const int k = 2 + (e.channel - 1) / 2;
        if (e.channel < 1 || k > 4)
            break;
        m_mixers->setInputMeter(k, e.channel % 2 == 0, levelToDB(e.value));
        break;
    }
    default:
        break;
    }
}

void MainWindow_Dalvo::handleSystemReport(const ReportEvent &e)
{
    applyDeviceSettingReport(e);
    // The answer codes mark the device connected; any system report then
    // completes a handshake that is still due.
    if (isFirstAnswer(e.code) || gDeviceConnected == 1)
        handleFirstAnswer();
}

void MainWindow_Dalvo::handleSettingReport(const ReportEvent &e)
{
    if (e.kind == ReportKind::MonitorMix) {
        // Monitor mix 0 (input) .. 100 (playback); the knob runs from -50 to 50.
        if (uint32_t(e.value) <= 100)
            ui->widget_10->setValue(int(e.value) - 50);
        else
            qDebug() << "Monitor_Mix 数据错误 一次 ： " << e.value;
    } else {
        parmeterint->Gain_Enable = e.value == 1 ? 1 : 0;
        showGain(parmeterint->Gain_Enable == 1);
    }
}

void MainWindow_Dalvo::handleInputReport(const ReportEvent &e)
{
    INParmeter *in = parmeterint->input(e.channel);
    if (!in)
        return;
    Input *strip = ui->input(e.channel);
    if (e.kind == ReportKind::InputOther) {
        // Acknowledged in the log, nothing else.
        qDebug() << (e.channel == 1 ? "接收到 返回 " : "接收到 返回2 ");
        return;
    }
    if (e.kind == ReportKind::InputMeter) {
        // Both inputs feed mixer strip 1 ("IN1+2"): IN1 its left, IN2 its right.
        const int level = levelToDB(e.value);
        strip->setVUMeter(level);
        m_mixers->setInputMeter(1, e.channel == 2, level);
        return;
    }
    const bool on = e.value == 1;
    switch (e.param) {
    case 1:
        in->MONIEnable = on ? 1 : 0;
        strip->setMONIEnable(on);
        qDebug() << "接收到 I_MONI ";
        break;
    case 2:
        in->P48VEnable = on ? 1 : 0;
        strip->setP48VEnable(on);
        qDebug() << "接收到 I_P48V ";
        break;
    case 3:
        in->INSTEnable = on ? 1 : 0;
        strip->setINSTEnable(on);
        qDebug() << "接收到 I_INST ";
        break;
    default:
        break;
    }
}
