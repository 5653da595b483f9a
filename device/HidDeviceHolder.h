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
};

// The current holder; null until the first device is opened.
extern HidDeviceHolder *gHidHandle;
