#include "device/vx_hid_new_recv.h"

vx_hid_new_recv::vx_hid_new_recv() = default;

// Levels of the Bravik, Fennic and Gorvan set: inputs 0x2n04, outputs
// 0x3102..0x3402 (0x3502 and 0x3602 are the monitor level switches),
// playback channels 0x4n01, loopbacks and S/PDIF 0x5n02.
bool vx_hid_new_recv::isMeterLevel(uint16_t code) const
{
    const int group = code >> 12;
    const int channel = (code >> 8) & 0xF;
    const int param = code & 0xFF;
    switch (group) {
    case 2: return param == 0x04;
    case 3: return param == 0x02 && channel >= 1 && channel <= 4;
    case 4: return param == 0x01;
    case 5: return param == 0x02;
    default: return false;
    }
}

void vx_hid_new_recv::handleReport(const vx_hid::Report &report)
{
    emit vx_hid_new_recv_update(vx_hid::frameFromReport<CustomHidFrameInfo>(report));
}

void vx_hid_new_recv::handleDisconnect()
{
    emit HidDeviceDisconnected();
}
