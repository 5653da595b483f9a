/*
 * Turns each report the Halcor receive thread reads into one update signal carrying a decoded
 * frame, and passes disconnects on.
 */
#include "device/vx_hid_Halcor_recv.h"

vx_hid_Halcor_recv::vx_hid_Halcor_recv() : HidReceiveThread(CommandSet::Halcor) {}

void vx_hid_Halcor_recv::handleReport(const vx_hid::Report &report)
{
    emit vx_hid_Halcor_recv_update(vx_hid::frameFromReport<CustomHidFrameInfo>(report));
}

void vx_hid_Halcor_recv::handleDisconnect()
{
    emit HidDeviceDisconnected();
}
