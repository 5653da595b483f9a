/*
 * Builds and sends frames of the Halcor command set by handing both jobs to the shared vx_hid
 * frame helpers.
 */
#include "device/vx_hid_Halcor.h"

#include "device/vx_hid.h"

int vx_hid_Halcor::sendFrame(const CustomHidFrameInfo &frame)
{
    return vx_hid::writeFrame(frame);
}

vx_hid_Halcor::CustomHidFrameInfo vx_hid_Halcor::frame(int cmd, int32_t value)
{
    return vx_hid::makeFrame<CustomHidFrameInfo>(cmd, value);
}
