#pragma once

// The console window of model Fennic: the Bravik console with two analog
// inputs (strips IN1 and IN3, labelled "IN 1" and "IN 2") beside the mobile
// input, six mixer strips, output 1+2 with its AUX switch (LINEOUT reads
// "TRS"), the mobile output, three loopback pairs, the S/PDIF output (pair 6,
// OUT56) and one monitor panel whose knob follows the device. Everything it
// shares with the Bravik console runs in BravikGorvanConsole; the Fennic
// facts are the profile in MainWindow_Fennic.cpp.
//
// Where the Fennic operations live (BravikGorvanConsole, indexed slots):
//   deal_IN1_PButtonClicked .. deal_IN4_PButtonClicked   deal_IN_PButtonClicked(n, id)
//   deal_OUT6_PButtonClicked, deal_OUT6_VolumeChanged,
//   deal_OUT6_OutChannel, Interface_SwitchOut6           the pair slots with p = 6 (S/PDIF)
//   deal_OUT56_TextClicked                               deal_OUT_TextClicked(6, text)
//   deal_loopback12_TextClicked .. _56_                  deal_OUT_TextClicked(3..5, text)
//   Interface_SwitchMixer1 .. 6                          Interface_SwitchMixer(k)
//   handleInputReport                                    the profile's inputRoutes (0x2304 is IN3)
//   handleLoopbackReport                                 also the S/PDIF meters 0x5A02, 0x5B02
//   0x1106, MobileConnect_Flag                           handleSystemReport, showMobileNames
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
