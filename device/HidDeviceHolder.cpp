/*
 * Keeps one program-wide holder for the open HID device, created once and reused, and closes that
 * device through HidPort.
 */
#include "device/HidDeviceHolder.h"

#include "device/HidPort.h"

HidDeviceHolder *gHidHandle = nullptr;

HidDeviceHolder *HidDeviceHolder::store(hid_device *dev)
{
    if (!gHidHandle)
        gHidHandle = new HidDeviceHolder(dev);
    else
        gHidHandle->dev = dev;
    return gHidHandle;
}

void HidDeviceHolder::closeCurrent()
{
    // The early return means hidapi is released only after a held device has been closed.
    if (!gHidHandle || !gHidHandle->dev)
        return;
    HidPort::close(gHidHandle->dev);
    gHidHandle->dev = nullptr;
    HidPort::exit();
}
