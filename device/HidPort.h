#pragma once

// The one door to the HID device. Everything in the program that opens,
// reads, writes or closes the interface goes through these five calls.
//
// Backend, chosen at each open():
// - PULTRANE_HID_EMULATOR unset or empty: hidapi, so a real interface works.
// - PULTRANE_HID_EMULATOR naming a Unix-domain stream socket: the emulated
//   link to pultrane-emulator (or a test's in-process device):
//     open   connect; send "VXEM", vendor id (BE16), product id (BE16), 8 zero
//            bytes; the 16-byte answer must arrive within 1000 ms and start
//            with 1, else the open fails (null).
//     write  sends the 16 bytes of the output report (report id 0 first);
//            returns 16, or -1 once the connection is gone.
//     read   one 16-byte input report as hid_read returns it (0x22 first);
//            0 on time-out; -1 once the emulator closed the connection.
//     close  closes the connection.
// The returned hid_device* of an emulated link is an opaque token that only
// this port understands; never hand it to hidapi directly.
//
// Threads: one thread may read while another writes to the same device
// (the receive thread and the GUI thread). open/close/exit belong to the GUI
// thread. Stop the reader before closing: an emulated link closed under a
// running read makes that read fail (-1) rather than crash, and any call with
// a handle that is closed or was never opened here returns -1.

#include <QString>
#include <cstddef>
#include <cstdint>

struct hid_device_;
typedef struct hid_device_ hid_device;

class HidPort
{
public:
    static constexpr const char *EnvironmentVariable = "PULTRANE_HID_EMULATOR";
    static constexpr int ReportSize = 16;
    static constexpr int EmulatorOpenTimeoutMs = 1000;

    // The interfaces' USB vendor id and the product id of each model.
    static constexpr uint16_t VendorId = 0x3C4D;
    // Product id by model name ("Bravik", "Dalvo"/"DALVO", "Fennic",
    // "Gorvan", "Halcor", ignoring case), from the model's DeviceModelInfo
    // row; 0 for an unknown name.
    static uint16_t productId(const QString &model);
    // Model name ("Dalvo" for Dalvo) by product id; empty when unknown.
    static QString modelForProductId(uint16_t productId);

    // True when the emulated link is selected by the environment.
    static bool emulated();

    static hid_device *open(uint16_t vendorId, uint16_t productId);
    // Reads one input report into data (at most length bytes are stored).
    // Returns the number of bytes stored, 0 on time-out, -1 on failure.
    // milliseconds < 0 waits without limit.
    static int read_timeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds);
    static int write(hid_device *dev, const unsigned char *data, size_t length);
    static void close(hid_device *dev);
    // Releases hidapi's global state; nothing to do for the emulated link.
    static int exit();
};
