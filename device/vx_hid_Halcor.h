#pragma once

#include <QMetaType>
#include <cstdint>

// Sender of the Halcor command set; same layout and writer as vx_hid_new.
class vx_hid_Halcor
{
public:
    struct CustomHidFrameInfo
    {
        int32_t cmd = 0;
        int32_t value = 0;
        uint8_t lastIndex = 1;
        uint8_t index = 1;
        int32_t type = 0x20;
    };

    int sendFrame(const CustomHidFrameInfo &frame);
    static CustomHidFrameInfo frame(int cmd, int32_t value);
};

Q_DECLARE_METATYPE(vx_hid_Halcor::CustomHidFrameInfo)
