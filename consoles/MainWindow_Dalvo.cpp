#include "consoles/MainWindow_Dalvo.h"

#include "device/ParmeterIntegration_Dalvo.h"
#include "device/vx_hid_recv.h"

#include <QWidget>

MainWindow_Dalvo::MainWindow_Dalvo(QWidget *parent)
    : ConsoleBase(ConsoleProfile::forModel(ConsoleModel::Dalvo), parent)
{
    setCentralWidget(new QWidget(this));
    centralWidget()->setStyleSheet(QStringLiteral("background-color: rgb(31, 31, 31);"));
    resize(1010, 660);

    connect(dalvoReceiver(), &vx_hid_recv::SYSTEM_param_changed, this,
            &MainWindow_Dalvo::deal_SYSTEM_param_changed);

    parmeterint = new ParmeterIntegration_Dalvo;
    parmeterint->setDefaultParmeter();
    gParmeterint_Dalvo = parmeterint;

    finishConstruction();
}

MainWindow_Dalvo::~MainWindow_Dalvo()
{
    shutdownConsole();
    if (gParmeterint_Dalvo == parmeterint)
        gParmeterint_Dalvo = nullptr;
    delete parmeterint;
}

void MainWindow_Dalvo::deal_SYSTEM_param_changed(vx_hid::cmd_data cmddata)
{
    if (isFirstAnswer(cmddata.id & 0xFFFF))
        handleFirstAnswer();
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
