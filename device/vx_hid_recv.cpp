#include "device/vx_hid_recv.h"

#include <QDebug>

vx_hid_recv::vx_hid_recv() = default;

void vx_hid_recv::handleReport(const vx_hid::Report &report)
{
    cmd_data cmddata;
    cmddata.id = report.code;
    cmddata.value = report.value;
    cmddata.lastIndex = report.lastIndex;
    cmddata.index = report.index;
    dispatch(cmddata);
}

void vx_hid_recv::handleDisconnect()
{
    emit HidDeviceDisconnected();
}

void vx_hid_recv::dispatch(const vx_hid::cmd_data &cmddata)
{
    const int channel = cmddata.id & 0x0F00;
    switch (cmddata.id & 0xF000) {
    case 0x1000:
        if (channel == 0x000) {
            emit SYSTEM_param_changed(cmddata);
        } else if (channel == 0x100) {
            emit Parameter1_param_changed(cmddata);
            emit ParameterSave_param_changed(cmddata);
        } else if (channel == 0xA00) {
            emit ParameterSave_param_changed(cmddata);
        }
        break;
    case 0x2000:
        if (channel == 0x100)
            emit I1_param_changed(cmddata);
        else if (channel == 0x200)
            emit I2_param_changed(cmddata);
        break;
    case 0x3000:
        if (channel == 0x100)
            emit O12_param_changed(cmddata);
        else if (channel == 0x200)
            emit O34_param_changed(cmddata);
        else if (channel == 0x300)
            emit O56_param_changed(cmddata);
        break;
    case 0x4000:
        if (channel == 0x100)
            emit PB12_param_changed(cmddata);
        else if (channel == 0x200)
            emit PB34_param_changed(cmddata);
        else if (channel == 0x300)
            emit PB56_param_changed(cmddata);
        break;
    case 0x5000:
        qDebug().noquote() << QStringLiteral("接收到数据 cmd_MIX");
        if (channel >= 0x100 && channel <= 0x300)
            logMixCoefficient(char('A' + (channel >> 8) - 1), cmddata);
        break;
    default:
        break;
    }
}

// Parameter 0x11..0x18 is the left coefficient of source 1..8, 0x21..0x28 the right.
void vx_hid_recv::logMixCoefficient(char bus, const vx_hid::cmd_data &cmddata)
{
    const int parameter = cmddata.id & 0xFF;
    char side;
    int source;
    if (parameter >= 0x11 && parameter <= 0x18) {
        side = 'L';
        source = parameter - 0x10;
    } else if (parameter >= 0x21 && parameter <= 0x28) {
        side = 'R';
        source = parameter - 0x20;
    } else {
        return;
    }
    qDebug().noquote() << QStringLiteral("%1 O_MIX_CONSTANT_%2%3  = ")
                              .arg(QLatin1Char(bus)).arg(QLatin1Char(side)).arg(source)
                       << cmddata.value;
}
