#pragma once

#include "device/HidReceiveThread.h"
#include "device/vx_hid_Halcor.h"

// Receive thread of the Halcor console: every report
// becomes one vx_hid_Halcor_recv_update on the GUI thread. Start it with
// startReading(dev) and stop it with stopReading() (HidReceiveThread).
class vx_hid_Halcor_recv : public HidReceiveThread, public vx_hid_Halcor
{
    Q_OBJECT

public:
    vx_hid_Halcor_recv();

signals:
    void HidDeviceDisconnected();
    void vx_hid_Halcor_recv_update(vx_hid_Halcor::CustomHidFrameInfo chfi);

protected:
    void handleReport(const vx_hid::Report &report) override;
    void handleDisconnect() override;
};
