#include "consoles/MainWindow_Fennic.h"

#include "device/ParmeterIntegration_Fennic.h"

MainWindow_Fennic::MainWindow_Fennic(QWidget *parent)
    : ConsoleBase(ConsoleProfile::forModel(DeviceModel::Fennic), parent)
{
    buildEmptyForm();

    parmeterint = createParameterModel(gParmeterint_Fennic);

    finishConstruction();
}

MainWindow_Fennic::~MainWindow_Fennic()
{
    shutdownConsole();
    deleteParameterModel(parmeterint, gParmeterint_Fennic);
}

void MainWindow_Fennic::sendConnectRequest()
{
    parmeterint->Sendconnect();
}

void MainWindow_Fennic::syncToDevice()
{
    // The whole-state sync comes with the console's strips.
}
