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

    // --- The 16-byte report shared by all three command sets ---------------

    static constexpr int FrameSize = 16;

    // One input report as read from the device, markers already checked.
    struct Report
    {
        uint16_t code = 0;
        int32_t value = 0;
        uint8_t type = 0;
        uint8_t lastIndex = 0;
        uint8_t index = 0;
    };

    // Output report: 00 22 33 type lastIndex index code(BE16) value(BE32) 00 00 66 77.
    static void encodeFrame(uint8_t out[FrameSize], uint8_t type, uint8_t lastIndex,
                            uint8_t index, uint16_t code, int32_t value);
    // Encodes and writes one output report to the device held in gHidHandle
    // (GUI thread only). Returns the write result; -1 and nothing written
    // when no device is open.
    static int writeFrame(uint8_t type, uint8_t lastIndex, uint8_t index,
                          uint16_t code, int32_t value);
    // Input report (no report id): accepts exactly 16 bytes with 22 33 at
    // bytes 0-1 and 66 77 at bytes 13-14; bytes 11, 12 and 15 are not looked at.
    static bool decodeReport(const uint8_t *data, int length, Report *out);

    // The frame records of the two newer command sets
    // (vx_hid_new::CustomHidFrameInfo and its twin vx_hid_Halcor::CustomHidFrameInfo)
    // have one layout; these serve both.
    // A frame as every sender fills it: the code, the value, type 0x20, both index bytes 1.
    template <class Frame>
    static Frame makeFrame(int cmd, int32_t value)
    {
        Frame f;
        f.cmd = cmd & 0xFFFF;
        f.value = value;
        f.lastIndex = 1;
        f.index = 1;
        f.type = 0x20;
        return f;
    }
    // Writes the frame as one output report (writeFrame).
    template <class Frame>
    static int writeFrame(const Frame &f)
    {
        return writeFrame(uint8_t(f.type), f.lastIndex, f.index, uint16_t(f.cmd), f.value);
    }
    // The record of a received report.
    template <class Frame>
    static Frame frameFromReport(const Report &report)
    {
        Frame f;
        f.cmd = report.code;
        f.value = report.value;
        f.lastIndex = report.lastIndex;
        f.index = report.index;
        f.type = report.type;
        return f;
    }

    // Registers the three frame records with Qt's meta-type system under
    // "vx_hid_new::CustomHidFrameInfo", "vx_hid_Halcor::CustomHidFrameInfo"
    // and "vx_hid::cmd_data". Safe to call any number of times.
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(vx_hid::cmd_data)
