#include "consoles/MainWindow_Dalvo.h"

#include "device/ParmeterIntegration_Dalvo.h"
#include "device/vx_hid_recv.h"

#include <QDebug>

MainWindow_Dalvo::MainWindow_Dalvo(QWidget *parent)
    : ConsoleBase(ConsoleProfile::forModel(DeviceModel::Dalvo), parent)
{
    buildEmptyForm();

    connect(dalvoReceiver(), &vx_hid_recv::SYSTEM_param_changed, this,
            &MainWindow_Dalvo::deal_SYSTEM_param_changed);
    connect(dalvoReceiver(), &vx_hid_recv::ParameterSave_param_changed, this,
            &MainWindow_Dalvo::deal_ParameterSave_param_changed);

    parmeterint = createParameterModel(gParmeterint_Dalvo);

    finishConstruction();
}

MainWindow_Dalvo::~MainWindow_Dalvo()
{
    shutdownConsole();
    deleteParameterModel(parmeterint, gParmeterint_Dalvo);
}

void MainWindow_Dalvo::deal_SYSTEM_param_changed(vx_hid::cmd_data cmddata)
{
    if (isFirstAnswer(cmddata.id & 0xFFFF))
        handleFirstAnswer();
}

void MainWindow_Dalvo::deal_ParameterSave_param_changed(vx_hid::cmd_data cmddata)
{
    if ((cmddata.id & 0xFF) != 1)
        return;
    if (!parmeterint->storeParameterSave(cmddata.index, cmddata.lastIndex, cmddata.value))
        return;
    // The completed dump is kept in the model and logged. It is not applied:
    // resetting to the factory defaults here would silently overwrite the
    // workspace the user has loaded, so neither the model nor the device changes.
    qDebug() << "接收到存储的数据";
    parmeterint->parseParameterSave();
}

void MainWindow_Dalvo::on_pushButton_2_clicked()
{
    openDownloadOptions();
}

void MainWindow_Dalvo::sendConnectRequest()
{
    parmeterint->Sendconnect();
}

void MainWindow_Dalvo::syncToDevice()
{
    // The whole-state sync comes with the console's strips.
}
