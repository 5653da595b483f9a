/*
 * Builds, writes and parses the 16-byte HID reports of the device command sets: fixed marker bytes
 * around a type byte, two index bytes, a big-endian 16-bit code and a big-endian 32-bit value.
 * Writes go to the device held in gHidHandle.
 */
#include "device/vx_hid.h"

#include "device/HidDeviceHolder.h"
#include "device/HidPort.h"
#include "device/vx_hid_Halcor.h"
#include "device/vx_hid_new.h"

int vx_hid::sendCmd(uint8_t type, uint16_t id, int32_t value)
{
    // Both index bytes are 1, the same values makeFrame sets.
    return writeFrame(type, 1, 1, id, value);
}

void vx_hid::encodeFrame(uint8_t out[FrameSize], uint8_t type, uint8_t lastIndex,
                         uint8_t index, uint16_t code, int32_t value)
{
    // Cast to unsigned so the shifts copy the two's-complement bytes; -2 goes out as FF FF FF FE.
    const uint32_t v = static_cast<uint32_t>(value);
    // The leading 0 puts every field one byte later than in decodeReport, which sees reports
    // without it; code 0x1234 lands as 12 34 in bytes 6 and 7.
    out[0] = 0x00;
    out[1] = 0x22;
    out[2] = 0x33;
    out[3] = type;
    out[4] = lastIndex;
    out[5] = index;
    out[6] = uint8_t(code >> 8);
    out[7] = uint8_t(code);
    out[8] = uint8_t(v >> 24);
    out[9] = uint8_t(v >> 16);
    out[10] = uint8_t(v >> 8);
    out[11] = uint8_t(v);
    out[12] = 0x00;
    out[13] = 0x00;
    out[14] = 0x66;
    out[15] = 0x77;
}

int vx_hid::writeFrame(uint8_t type, uint8_t lastIndex, uint8_t index, uint16_t code,
                       int32_t value)
{
    if (!gHidHandle || !gHidHandle->dev)
        return -1;
    uint8_t frame[FrameSize];
    encodeFrame(frame, type, lastIndex, index, code, value);
    return HidPort::write(gHidHandle->dev, frame, FrameSize);
}

bool vx_hid::decodeReport(const uint8_t *data, int length, Report *out)
{
    if (length != FrameSize || data[0] != 0x22 || data[1] != 0x33 || data[13] != 0x66
        || data[14] != 0x77)
        return false;
    out->type = data[2];
    out->lastIndex = data[3];
    out->index = data[4];
    out->code = uint16_t(data[5] << 8 | data[6]);
    // Rebuilds the value big-endian as unsigned and casts back, so FF FF FF FE decodes to -2.
    out->value = static_cast<int32_t>(uint32_t(data[7]) << 24 | uint32_t(data[8]) << 16
                                      | uint32_t(data[9]) << 8 | uint32_t(data[10]));
    return true;
}

void vx_hid::registerMetaTypes()
{
    qRegisterMetaType<vx_hid_new::CustomHidFrameInfo>("vx_hid_new::CustomHidFrameInfo");
    qRegisterMetaType<vx_hid_Halcor::CustomHidFrameInfo>("vx_hid_Halcor::CustomHidFrameInfo");
    qRegisterMetaType<vx_hid::cmd_data>("vx_hid::cmd_data");
}
