/*
 * Builds and sends frames of the shared newer command set through the common vx_hid frame helpers.
 */
#include "device/vx_hid_new.h"

#include "device/vx_hid.h"

int vx_hid_new::sendFrame(const CustomHidFrameInfo &frame)
{
    return vx_hid::writeFrame(frame);
}

vx_hid_new::CustomHidFrameInfo vx_hid_new::frame(int cmd, int32_t value)
{
    return vx_hid::makeFrame<CustomHidFrameInfo>(cmd, value);
}
