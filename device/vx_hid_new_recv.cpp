/*
 * Turns each report of the newer command set into one update signal with a decoded frame, and
 * passes disconnects on.
 */
#include "device/vx_hid_new_recv.h"

vx_hid_new_recv::vx_hid_new_recv() : HidReceiveThread(CommandSet::Newer) {}

void vx_hid_new_recv::handleReport(const vx_hid::Report &report)
{
    emit vx_hid_new_recv_update(vx_hid::frameFromReport<CustomHidFrameInfo>(report));
}

void vx_hid_new_recv::handleDisconnect()
{
    emit HidDeviceDisconnected();
}
