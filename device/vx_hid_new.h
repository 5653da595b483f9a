#pragma once

#include <QMetaType>
#include <cstdint>

// Sender of the command set shared by Bravik, Fennic and Gorvan.
class vx_hid_new
{
public:
    struct CustomHidFrameInfo
    {
        int32_t cmd = 0;        // 16-bit command code, zero-extended
        int32_t value = 0;      // signed 32-bit value
        uint8_t lastIndex = 1;
        uint8_t index = 1;
        int32_t type = 0x20;
    };

    // Writes the frame as one 16-byte output report to the open device.
    // Returns what the HID write returns (16 or -1); -1 without a device.
    int sendFrame(const CustomHidFrameInfo &frame);

    // Convenience: a frame with the fixed type/index bytes every sender uses.
    static CustomHidFrameInfo frame(int cmd, int32_t value);
};

Q_DECLARE_METATYPE(vx_hid_new::CustomHidFrameInfo)
