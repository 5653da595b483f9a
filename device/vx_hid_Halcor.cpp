#include "device/vx_hid_Halcor.h"

#include "device/vx_hid.h"

int vx_hid_Halcor::sendFrame(const CustomHidFrameInfo &frame)
{
    return vx_hid::writeFrame(uint8_t(frame.type), frame.lastIndex, frame.index,
                              uint16_t(frame.cmd), frame.value);
}

vx_hid_Halcor::CustomHidFrameInfo vx_hid_Halcor::frame(int cmd, int32_t value)
{
    CustomHidFrameInfo f;
    f.cmd = cmd & 0xFFFF;
    f.value = value;
    return f;
}
