#pragma once

struct hid_device_;
typedef struct hid_device_ hid_device;

// Holds the one open HID device. The connection dialog stores the device it
// opened here; the frame writers write through it and the consoles close it.
class HidDeviceHolder
{
public:
    explicit HidDeviceHolder(hid_device *dev = nullptr) : dev(dev) {}
    hid_device *dev;

    // Stores a newly opened device in the one program-wide holder, creating
    // that holder on first use (it is reused for every later open). GUI thread.
    static HidDeviceHolder *store(hid_device *dev);
    // Closes the held device through HidPort, nulls dev and releases hidapi
    // (hid_close, then hid_exit). Stop the receive thread first. GUI thread.
    static void closeCurrent();
};

// The current holder; null until the first device is opened.
extern HidDeviceHolder *gHidHandle;
