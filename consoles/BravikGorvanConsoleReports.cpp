// BravikGorvanConsole, device reports: the dispatch of the newer command set's reports.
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

// ---- device reports ------------------------------------------------------------------

void BravikGorvanConsole::dispatchNewFrame(const vx_hid_new::CustomHidFrameInfo &chfi)
{
    const int cmd = chfi.cmd & 0xFFFF;
    switch (cmd & 0xF000) {
    case 0x1000: handleSystemReport(cmd, chfi.value); break;
    case 0x2000: handleInputReport(cmd, chfi.value); break;
    case 0x3000: handleOutputReport(cmd, chfi.value); break;
    case 0x4000: handleMixerMeterReport(cmd, chfi.value); break;
    case 0x5000: handleLoopbackReport(cmd, chfi.value); break;
    default: break;
    }
}

void BravikGorvanConsole::handleSystemReport(int cmd, int value)
{
    auto version = [value](uint16_t &major, uint16_t &minor) {
        major = uint16_t(value >> 16);
        minor = uint16_t(value & 0xFFFF);
    };
    switch (cmd) {
    case 0x1101:
        qDebug() << "软件接收到连接指令 关闭发送连接指令定时器  发送给设备的连接信号";
        if (!m_profile.firstAnswerAnySystemReport)
            handleFirstAnswer();
        break;
    case 0x1102:
        gAutoStandby = value == 1 ? 1 : 0;
        qDebug() << (gAutoStandby ? "接收到 自动待机 功能开启" : "接收到 自动待机 功能关闭");
        break;
    case 0x1103:
        gMobileAppMode = value == 1 ? 1 : 0;
        qDebug() << (gMobileAppMode ? "接收到 移动端应用 功能开启" : "接收到 移动端应用  功能关闭");
        break;
    case 0x1104:
        gBrightness = value;
        qDebug() << "接收到 亮度等级 " << value;
        break;
    case 0x1106:
        if (m_profile.mobilePort) {
            MobileConnect_Flag = value != 0 ? 1 : 0;
            showMobileNames();
        }
        break;
    case 0x1201:
        version(gSystemSetting.HardwareVersion_major, gSystemSetting.HardwareVersion_minor);
        qDebug() << "接收到 设备硬件版本V" << gSystemSetting.HardwareVersion_major << "."
                 << gSystemSetting.HardwareVersion_minor;
        break;
    case 0x1202:
        version(gSystemSetting.SoftwareVersion_major, gSystemSetting.SoftwareVersion_minor);
        qDebug() << "接收到 设备软件版本V" << gSystemSetting.SoftwareVersion_major << "."
                 << gSystemSetting.SoftwareVersion_minor;
        break;
    default:
        break;
    }
    if (!m_profile.firstAnswerAnySystemReport)
        return;
    // Any report of the device's own part (channel 1 or 2) answers the connect
    // request; other system reports count only once the device has answered.
    const int channel = (cmd >> 8) & 0xF;
    if (channel == 1 || channel == 2 || gDeviceConnected == 1)
        handleFirstAnswer();
}

void BravikGorvanConsole::handleInputReport(int cmd, int value)
{
    // The profile's route says which strip, mixer sides and switches channel c serves.
    const int c = (cmd >> 8) & 0xF;
    const int param = cmd & 0xFF;
    if (c < 1 || c > 4)
        return;
    const InputReportRoute &r = m_profile.inputRoutes[c - 1];
    if (param == 4) {
        const int level = levelToDB_new(value);
        if (r.secondMeter && ui->widget_IN2_Mobile)
            ui->widget_IN2_Mobile->setVUMeter_2(level);
        else if (r.strip)
            ui->input(r.strip)->setVUMeter(level);
        if (r.mixer && r.left)
            setMixerInputMeter(r.mixer, false, level);
        if (r.mixer && r.right)
            setMixerInputMeter(r.mixer, true, level);
        return;
    }
    if (param >= 1 && param <= 3 && r.switches && r.strip) {
        const InputSwitch &sw = kInputSwitches[param - 1];
        parmeterint->input(r.strip)->*sw.flag = value == 1 ? 1 : 0;
        (ui->input(r.strip)->*sw.show)(value == 1);
    }
}

void BravikGorvanConsole::handleOutputReport(int cmd, int value)
{
    switch (cmd) {
    case 0x3102: case 0x3202: case 0x3302: case 0x3402: {
        const ConsolePairWidgets &w = ui->pairs[cmd < 0x3302 ? 0 : 1];
        const bool right = cmd == 0x3202 || cmd == 0x3402;
        const int level = levelToDB_new(value);
        for (OutputSideStrip *s : {w.linked, w.unlinked})
            right ? s->setVUMeter_R(level) : s->setVUMeter_L(level);
        break;
    }
    case 0x3502:
        parmeterint->Gain1_Enable = value == 1 ? 1 : 0;
        showMonitorGain(0);
        break;
    case 0x3602:
        parmeterint->Gain2_Enable = value == 1 ? 1 : 0;
        showMonitorGain(1);
        break;
    case 0x3503:
        if (m_profile.knobsFollowDevice && uint32_t(value) <= 100)
            ui->widget_OM[0]->setValue(value - 50);
        break;
    default:
        break;
    }
}

void BravikGorvanConsole::handleMixerMeterReport(int cmd, int value)
{
    const int channel = (cmd >> 8) & 0xF;
    if ((cmd & 0xFF) != 0x01 || channel < 1 || channel > 8)
        return;
    setMixerInputMeter(3 + (channel - 1) / 2, channel % 2 == 0, levelToDB_new(value));
}

void BravikGorvanConsole::handleLoopbackReport(int cmd, int value)
{
    // Loopback channels 1..6 are pairs 3..5; channels 10 and 11 (0x5A02,
    // 0x5B02) the S/PDIF pair 6 of the consoles that have it.
    const int channel = (cmd >> 8) & 0xF;
    const bool spdif = (channel == 10 || channel == 11) && pairCount() >= 6;
    if ((cmd & 0xFF) != 0x02 || ((channel < 1 || channel > 6) && !spdif))
        return;
    const ConsolePairWidgets &w = ui->pairs[spdif ? 5 : 2 + (channel - 1) / 2];
    const int level = levelToDB_new(value);
    const bool right = spdif ? channel == 11 : channel % 2 == 0;
    for (OutputSideStrip *s : {w.linked, w.unlinked})
        right ? s->setVUMeter_R(level) : s->setVUMeter_L(level);
}
