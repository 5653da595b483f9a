#pragma once

// The console window of model Fennic: the Bravik console with two analog
// inputs (strips IN1 and IN3, labelled "IN 1" and "IN 2") beside the mobile
// input, six mixer strips, output 1+2 with its AUX switch (LINEOUT reads
// "TRS"), the mobile output, three loopback pairs, the S/PDIF output (pair 6,
// OUT56) and one monitor panel whose knob follows the device. Everything it
// shares with the Bravik console runs in BravikGorvanConsole; the Fennic
// facts are the profile in MainWindow_Fennic.cpp.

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
