#pragma once

// The console window of model Gorvan: four inputs, six mixer strips, outputs
// 1+2 and 3+4, three loopback pairs and two monitor panels with knobs.

#include "consoles/BravikGorvanConsole.h"

class MainWindow_Gorvan : public BravikGorvanConsole
{
    Q_OBJECT

public:
    explicit MainWindow_Gorvan(QWidget *parent = nullptr);
    ~MainWindow_Gorvan() override;
};
