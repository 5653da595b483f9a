#pragma once

#include "device/HidReceiveThread.h"
#include "device/vx_hid.h"

// Receive thread of the Dalvo console. Each report is sorted by group and
// channel onto one of the signals below (on the GUI thread); mix-matrix
// reports (group 5) are only logged. Start it with startReading(dev) and
// stop it with stopReading() (HidReceiveThread).
class vx_hid_recv : public HidReceiveThread, public vx_hid
{
    Q_OBJECT

public:
    vx_hid_recv();

    // Sorts one decoded record onto the signals; what the thread does with
    // every report it reads.
    void dispatch(const vx_hid::cmd_data &cmddata);

signals:
    void HidDeviceDisconnected();
    void SYSTEM_param_changed(vx_hid::cmd_data cmddata);
    void Parameter1_param_changed(vx_hid::cmd_data cmddata);
    void ParameterSave_param_changed(vx_hid::cmd_data cmddata);
    void I1_param_changed(vx_hid::cmd_data cmddata);
    void I2_param_changed(vx_hid::cmd_data cmddata);
    void I3_param_changed(vx_hid::cmd_data cmddata);   // the device has no input 3
    void I4_param_changed(vx_hid::cmd_data cmddata);   // nor an input 4
    void O12_param_changed(vx_hid::cmd_data cmddata);
    void O34_param_changed(vx_hid::cmd_data cmddata);
    void O56_param_changed(vx_hid::cmd_data cmddata);
    void PB12_param_changed(vx_hid::cmd_data cmddata);
    void PB34_param_changed(vx_hid::cmd_data cmddata);
    void PB56_param_changed(vx_hid::cmd_data cmddata);

protected:
    void handleReport(const vx_hid::Report &report) override;
    void handleDisconnect() override;

private:
    static void logMixCoefficient(char bus, const vx_hid::cmd_data &cmddata);
};
