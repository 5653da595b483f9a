#include "consoles/MainWindow_Fennic.h"

#include "consoles/BravikGorvanConsoleParts.h"
#include "device/ParmeterIntegration_Fennic.h"

using namespace BravikGorvanParts;

BravikGorvanProfile BravikGorvanProfile::fennic()
{
    BravikGorvanProfile p = bravik();
    p.model = DeviceModel::Fennic;
    p.form = ConsoleLayout::forModel(p.model);
    // Input 3 is the second analog input; only input 4 is hidden.
    p.noInstInputs = {4};
    p.hiddenInputs = {4};
    // Mixer 1 ("IN1+2") meters input 1 left and input 3 right; the mobile
    // input arrives as channels 2 (left) and 4 (right) and feeds mixer 2.
    // Switch reports of channel 4 are ignored.
    p.inputRoutes[0] = {1, false, 1, true, false, true};
    p.inputRoutes[1] = {2, false, 2, true, false, true};
    p.inputRoutes[2] = {3, false, 1, false, true, true};
    p.inputRoutes[3] = {2, true, 2, false, true, false};
    p.auxSwitch = true;
    p.inputNames = QStringList{"IN 1", "Mobile IN", "IN 2", "IN4"};
    p.mixerNames[0] = QStringLiteral("IN1+2");
    p.pairNames << QStringLiteral("S/PDIF OUT");
    return p;
}

MainWindow_Fennic::MainWindow_Fennic(QWidget *parent)
    : BravikGorvanConsole(BravikGorvanProfile::fennic(), parent)
{
}

MainWindow_Fennic::~MainWindow_Fennic() = default;

ParmeterIntegration_Fennic *MainWindow_Fennic::fennicModel() const
{
    return static_cast<ParmeterIntegration_Fennic *>(model());
}
