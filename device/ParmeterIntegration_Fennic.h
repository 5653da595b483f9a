#pragma once

#include "device/ParmeterIntegrationNewSet.h"

// Parameter model of the Fennic console: the Gorvan shape with a mobile
// input (input 2), a mobile output (pair 2), an S/PDIF output (pair 6) and
// an AUX output enable on pair 1.
class ParmeterIntegration_Fennic : public ParmeterIntegrationNewSet<OUTParmeter_Fennic>
{
public:
    OUTParmeter_Fennic OUTParmeter_6;   // S/PDIF output

    ParmeterIntegration_Fennic();

    void setDefaultParmeter();

    // Every Fennic pair record carries an AUX enable; only pair 1's is sent.
    uint8_t *pairAux(int p) const override
    {
        OUTParmeter_Fennic *o = pair(p);
        return o ? &o->AUXEnable : nullptr;
    }

    // updateOUTState6, sendOUT6 (0x5A03, 0x5B03).
    PARMETER_PAIR(6)

    // Pair 1: headphone, line, AUX (0x3701, 0x3703, 0x3705).
    void sendOUT1Enable() override;
    // Pair 2: headphone, line (0x3702, 0x3704), then pair 1's AUX (0x3706).
    void sendOUT2Enable() override;

    // Source (ChannelOUT_mode) of pair p: 0x3501, 0x3601, 0x5701, 0x5801,
    // 0x5901 and, for the S/PDIF pair 6, 0x5C01.
    void sendOUTSource(int p) override;
};

extern ParmeterIntegration_Fennic *gParmeterint_Fennic;
