#include "consoles/MainWindow_Halcor.h"

#include "device/ParmeterIntegration_Halcor.h"

MainWindow_Halcor::MainWindow_Halcor(QWidget *parent)
    : ConsoleBase(ConsoleProfile::forModel(DeviceModel::Halcor), parent)
{
    buildEmptyForm();

    parmeterint = createParameterModel(gParmeterint_Halcor);

    finishConstruction();
}

MainWindow_Halcor::~MainWindow_Halcor()
{
    shutdownConsole();
    deleteParameterModel(parmeterint, gParmeterint_Halcor);
}

void MainWindow_Halcor::sendConnectRequest()
{
    parmeterint->Sendconnect();
}

void MainWindow_Halcor::syncToDevice()
{
    // The whole-state sync comes with the console's strips.
}
