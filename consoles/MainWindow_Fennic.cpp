#include "consoles/MainWindow_Fennic.h"

#include "device/ParmeterIntegration_Fennic.h"

#include <QWidget>

MainWindow_Fennic::MainWindow_Fennic(QWidget *parent)
    : ConsoleBase(ConsoleProfile::forModel(ConsoleModel::Fennic), parent)
{
    setCentralWidget(new QWidget(this));
    centralWidget()->setStyleSheet(QStringLiteral("background-color: rgb(31, 31, 31);"));
    resize(1010, 660);

    parmeterint = new ParmeterIntegration_Fennic;
    parmeterint->setDefaultParmeter();
    gParmeterint_Fennic = parmeterint;

    finishConstruction();
}

MainWindow_Fennic::~MainWindow_Fennic()
{
    shutdownConsole();
    if (gParmeterint_Fennic == parmeterint)
        gParmeterint_Fennic = nullptr;
    delete parmeterint;
}

void MainWindow_Fennic::sendConnectRequest()
{
    parmeterint->Sendconnect();
}

void MainWindow_Fennic::syncToDevice()
{
    // The whole-state sync comes with the console's strips.
}
