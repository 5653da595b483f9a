#pragma once

#include "device/ParmeterIntegrationNewSet.h"

// Parameter model of the Gorvan console and, with its own defaults, of the
// Bravik console: four inputs, output pairs 1+2, 3+4 (Bravik: the mobile
// output) and loopbacks 1+2, 3+4, 5+6, six mixer strips, mix buses A to D.
class ParmeterIntegration_Gorvan : public ParmeterIntegrationNewSet<OUTParmeter>
{
public:
    ParmeterIntegration_Gorvan();

    void setDefaultParmeter_Bravik();
    void setDefaultParmeter();

    // Headphone and line enables of pair 1 (0x3701, 0x3703) and pair 2 (0x3702, 0x3704).
    void sendOUT1Enable() override;
    void sendOUT2Enable() override;

    // Source (ChannelOUT_mode) of pair p: 0x3501, 0x3601, 0x5701, 0x5801, 0x5901.
    void sendOUTSource(int p) override;
};

// The Bravik and Gorvan consoles' models.
extern ParmeterIntegration_Gorvan *gParmeterint_Bravik;
extern ParmeterIntegration_Gorvan *gParmeterint_Gorvan;
