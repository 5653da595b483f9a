#include "device/vx_hid_Halcor_recv.h"

vx_hid_Halcor_recv::vx_hid_Halcor_recv() = default;

void vx_hid_Halcor_recv::handleReport(const vx_hid::Report &report)
{
    CustomHidFrameInfo chfi;
    chfi.cmd = report.code;
    chfi.value = report.value;
    chfi.lastIndex = report.lastIndex;
    chfi.index = report.index;
    chfi.type = report.type;
    emit vx_hid_Halcor_recv_update(chfi);
}

void vx_hid_Halcor_recv::handleDisconnect()
{
    emit HidDeviceDisconnected();
}
