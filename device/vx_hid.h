#pragma once

#include <QMetaType>
#include <cstdint>

// Sender of the older Dalvo command set.
class vx_hid
{
public:
    struct cmd_data
    {
        int32_t id = 0;         // 16-bit parameter id
        int32_t value = 0;
        uint8_t lastIndex = 0;
        uint8_t index = 0;
    };

    // type: every caller passes 0x20. Returns the HID write result, -1 without a device.
    int sendCmd(uint8_t type, uint16_t id, int32_t value);
};

Q_DECLARE_METATYPE(vx_hid::cmd_data)
