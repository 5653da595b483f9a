#pragma once

// The Fennic console on the shared console base. Its form, strips and report
// dispatch are added on top of this shell.

#include "consoles/ConsoleBase.h"

class ParmeterIntegration_Fennic;

class MainWindow_Fennic : public ConsoleBase
{
    Q_OBJECT

public:
    explicit MainWindow_Fennic(QWidget *parent = nullptr);
    ~MainWindow_Fennic() override;

    ParmeterIntegration_Fennic *parmeterint = nullptr;

protected:
    void sendConnectRequest() override;
    void syncToDevice() override;
};
