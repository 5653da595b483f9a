#pragma once

#include "device/HidReceiveThread.h"
#include "device/vx_hid_new.h"

// Receive thread of the Bravik, Fennic and Gorvan consoles: every report
// becomes one vx_hid_new_recv_update on the GUI thread. Start it with
// startReading(dev) and stop it with stopReading() (HidReceiveThread).
class vx_hid_new_recv : public HidReceiveThread, public vx_hid_new
{
    Q_OBJECT

public:
    vx_hid_new_recv();

signals:
    void HidDeviceDisconnected();
    void vx_hid_new_recv_update(vx_hid_new::CustomHidFrameInfo chfi);

protected:
    void handleReport(const vx_hid::Report &report) override;
    void handleDisconnect() override;
};
