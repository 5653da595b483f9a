#pragma once

// The console window of model Fennic: the Bravik console with two analog
// inputs (strips IN1 and IN3, labelled "IN 1" and "IN 2") beside the mobile
// input, six mixer strips, output 1+2 with its AUX switch (LINEOUT reads
// "TRS"), the mobile output, three loopback pairs, the S/PDIF output (pair 6,
// OUT56) and one monitor panel whose knob follows the device. Everything it
// shares with the Bravik console runs in BravikGorvanConsole; the Fennic
// facts are the profile in MainWindow_Fennic.cpp.
//
// Where the Fennic operations live (BravikGorvanConsole; the indexed slots
// of StripConsole list the per-strip names, deal_OUT6_PButtonClicked,
// Interface_SwitchOut6 and deal_OUT56_TextClicked included):
//   handleInputReport      the profile's inputRoutes: input channel 3 is the
//                          strip IN3 (labelled "IN 2"), 2 and 4 the mobile input
//   handleLoopbackReport   also the S/PDIF meters (ReportKind::SpdifMeter)
//   handleSystemReport     MobileConnected sets MobileConnect_Flag, showMobileNames
//   syncToDevice (138 frames), refreshAllStrips, clearOverloadLamps, sendMixSource,
//   inputSoloMute, mixSoloMute, onComboxSelect, UISet_MixerRouting, UpdataJson_clicked

#include "consoles/BravikGorvanConsole.h"

class ParmeterIntegration_Fennic;

class MainWindow_Fennic : public BravikGorvanConsole
{
    Q_OBJECT

public:
    explicit MainWindow_Fennic(QWidget *parent = nullptr);
    ~MainWindow_Fennic() override;

    // The console's model with its Fennic records (AUX enables, pair 6).
    ParmeterIntegration_Fennic *fennicModel() const;
};
