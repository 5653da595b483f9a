#include "consoles/MainWindow_Halcor.h"

#include "device/ParmeterIntegration_Halcor.h"

#include <QWidget>

MainWindow_Halcor::MainWindow_Halcor(QWidget *parent)
    : ConsoleBase(ConsoleProfile::forModel(ConsoleModel::Halcor), parent)
{
    setCentralWidget(new QWidget(this));
    centralWidget()->setStyleSheet(QStringLiteral("background-color: rgb(31, 31, 31);"));
    resize(1010, 660);

    parmeterint = new ParmeterIntegration_Halcor;
    parmeterint->setDefaultParmeter();
    gParmeterint_Halcor = parmeterint;

    finishConstruction();
}

MainWindow_Halcor::~MainWindow_Halcor()
{
    shutdownConsole();
    if (gParmeterint_Halcor == parmeterint)
        gParmeterint_Halcor = nullptr;
    delete parmeterint;
}

void MainWindow_Halcor::sendConnectRequest()
{
    parmeterint->Sendconnect();
}

void MainWindow_Halcor::syncToDevice()
{
    // The whole-state sync comes with the console's strips.
}
