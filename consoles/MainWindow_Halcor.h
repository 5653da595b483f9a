#pragma once

// The Halcor console on the shared console base. Its form, strips and report
// dispatch are added on top of this shell.

#include "consoles/ConsoleBase.h"

class ParmeterIntegration_Halcor;

class MainWindow_Halcor : public ConsoleBase
{
    Q_OBJECT

public:
    explicit MainWindow_Halcor(QWidget *parent = nullptr);
    ~MainWindow_Halcor() override;

    ParmeterIntegration_Halcor *parmeterint = nullptr;

protected:
    void sendConnectRequest() override;
    void syncToDevice() override;
};
