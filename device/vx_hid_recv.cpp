/*
 * Receives reports from the Dalvo console and fans each one out to per-channel signals.
 * handleReport copies a report's code, value and index bytes into a cmd_data and hands it to
 * dispatch. dispatch reads the top nibble of the id as a group and the next nibble as a channel.
 * Groups 1 to 4 emit signals, group 5 mix reports are only written to the debug log, and any other
 * group is dropped.
 */
#include "device/vx_hid_recv.h"

#include <QDebug>

vx_hid_recv::vx_hid_recv() : HidReceiveThread(CommandSet::Dalvo) {}

void vx_hid_recv::handleReport(const vx_hid::Report &report)
{
    cmd_data cmddata;
    // The report's code becomes the id whose nibbles dispatch decodes.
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
    using Signal = void (vx_hid_recv::*)(vx_hid::cmd_data);
    // Channels 1 to 3 of the inputs (group 2), output pairs (3) and playback pairs (4).
    static const Signal kChannelSignals[3][3] = {
        {&vx_hid_recv::I1_param_changed, &vx_hid_recv::I2_param_changed, nullptr},
        {&vx_hid_recv::O12_param_changed, &vx_hid_recv::O34_param_changed,
         &vx_hid_recv::O56_param_changed},
        {&vx_hid_recv::PB12_param_changed, &vx_hid_recv::PB34_param_changed,
         &vx_hid_recv::PB56_param_changed},
    };

    // Example: id 0x3205 gives group 3 and channel 2, so row 1, column 1 of the table emits
    // O34_param_changed.
    const int group = (cmddata.id & 0xF000) >> 12;
    const int channel = (cmddata.id & 0x0F00) >> 8;
    switch (group) {
    case 1:
        if (channel == 0x0) {
            emit SYSTEM_param_changed(cmddata);
        } else if (channel == 0x1) {
            // Channel 1 of group 1 reaches two signals, Parameter1 first and then ParameterSave;
            // channel 0xA reaches only ParameterSave, and other channels emit nothing.
            emit Parameter1_param_changed(cmddata);
            emit ParameterSave_param_changed(cmddata);
        } else if (channel == 0xA) {
            emit ParameterSave_param_changed(cmddata);
        }
        break;
    case 2:
    case 3:
    case 4:
        // Channels 0 and 4 to 15 are ignored, which keeps the table index in range; the null slot
        // (group 2, channel 3) emits nothing.
        if (channel >= 1 && channel <= 3) {
            if (const Signal signal = kChannelSignals[group - 2][channel - 1])
                emit(this->*signal)(cmddata);
        }
        break;
    case 5:
        qDebug().noquote() << QStringLiteral("接收到数据 cmd_MIX");
        if (channel >= 1 && channel <= 3)
            logMixCoefficient(char('A' + channel - 1), cmddata);
        break;
    default:
        break;
    }
}

// Parameter 0x11..0x18 is the left coefficient of source 1..8, 0x21..0x28 the right.
void vx_hid_recv::logMixCoefficient(char bus, const vx_hid::cmd_data &cmddata)
{
    // Example: id 0x5213 has parameter 0x13, giving side 'L', source 3 and bus B; parameters such
    // as 0x10 or 0x29 fall outside both ranges and log nothing.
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
