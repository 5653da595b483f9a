#pragma once

// The Dalvo console (older command set) on the shared console base. Its form,
// strips and the remaining report slots are added on top of this shell.

#include "consoles/ConsoleBase.h"

class ParmeterIntegration_Dalvo;

class MainWindow_Dalvo : public ConsoleBase
{
    Q_OBJECT

public:
    explicit MainWindow_Dalvo(QWidget *parent = nullptr);
    ~MainWindow_Dalvo() override;

    ParmeterIntegration_Dalvo *parmeterint = nullptr;

public slots:
    void deal_SYSTEM_param_changed(vx_hid::cmd_data cmddata);
    // The device's stored-parameter dump, one word per report.
    void deal_ParameterSave_param_changed(vx_hid::cmd_data cmddata);

private slots:
    // The Dalvo form names its download button pushButton_2.
    void on_pushButton_2_clicked();

protected:
    void sendConnectRequest() override;
    void syncToDevice() override;
};
