#include "device/vx_hid_Halcor_recv.h"

vx_hid_Halcor_recv::vx_hid_Halcor_recv() = default;

// Levels of the Halcor set: inputs 0x2n04, playback channels 0x4n01, mix
// buses 0xBn01.
bool vx_hid_Halcor_recv::isMeterLevel(uint16_t code) const
{
    const int group = code >> 12;
    const int param = code & 0xFF;
    return (group == 2 && param == 0x04) || (group == 4 && param == 0x01) || (group == 0xB && param == 0x01);
}

void vx_hid_Halcor_recv::handleReport(const vx_hid::Report &report)
{
    emit vx_hid_Halcor_recv_update(vx_hid::frameFromReport<CustomHidFrameInfo>(report));
}

void vx_hid_Halcor_recv::handleDisconnect()
{
    emit HidDeviceDisconnected();
}
