#pragma once

// The console window of model Bravik: one analog input, the stereo input and
// output of the mobile port, six mixer strips, output 1+2, three loopback
// pairs and one monitor panel whose knob follows the device.

#include "consoles/BravikGorvanConsole.h"

class MainWindow_Bravik : public BravikGorvanConsole
{
    Q_OBJECT

public:
    explicit MainWindow_Bravik(QWidget *parent = nullptr);
    ~MainWindow_Bravik() override;
};
