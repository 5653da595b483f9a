#pragma once

// What makes each interface model a model: one row per model, keyed by one
// enum. Every other per-model table in the program (console profile, form
// description, workspace tables, dialog rows, emulator, stand-in driver) reads
// these facts from here and keeps only what belongs to its own layer, keyed
// by the same enum.
//
//   const DeviceModelInfo &m = deviceModelInfo(DeviceModel::Fennic);
//   m.name                 "Fennic", as compared with the current model name
//   m.productId            HID product id of the emulated link and hidapi
//   m.commandSet           which frame writer and receive thread it speaks
//   m.isFirstAnswer(code)  does this report complete the connect handshake
//
// Adding a model: add the enum value and its row in DeviceModel.cpp, then a
// row in each layer table, all keyed by DeviceModel:
//   consoles/ConsoleBase.cpp        ConsoleProfile::forModel (console logs, driver device)
//   consoles/ConsoleForm.cpp        ConsoleLayout::forModel, when the console uses ConsoleForm
//   workspace/WorkspaceModelInfo.cpp  document operations, defaults, selector look
//   workspace/WorkspaceModelTables.h  the workspace document's fields (by parameter model)
//   strips/SourceMenu.cpp           source labels and menu layout
//   dialogs/HidConnectDialog.cpp    console signals and firmware-version members
//   device/AsioFunctions.h          ASIO_countShift, where the driver counts the model
//   tools/emulator/EmulatedDevice.cpp  the meter reports the emulated device sends
//   app/SystemSettingData.h, app/SettingsFile.cpp  the last-opened field and its key
// plus the model's parameter model (device/ParmeterIntegration_<Model>) and
// console (consoles/MainWindow_<Model>).

#include <QString>
#include <cstdint>
#include <optional>

enum class DeviceModel { Dalvo, Gorvan, Bravik, Fennic, Halcor };

// The three command sets of the one 16-byte frame layout.
//   Dalvo:  vx_hid::sendCmd, receive thread vx_hid_recv (eleven report signals)
//   Newer:  vx_hid_new::sendFrame, receive thread vx_hid_new_recv (Bravik, Fennic, Gorvan)
//   Halcor: vx_hid_Halcor::sendFrame, receive thread vx_hid_Halcor_recv
enum class CommandSet { Dalvo, Newer, Halcor };

struct DeviceModelInfo
{
    DeviceModel model;
    const char *name;             // "Dalvo": the current model name
    const char *driverName;       // product string the driver may also report ("DALVO")
    uint16_t productId;           // HID product id (vendor id is HidPort::VendorId)
    uint32_t minimumRevision;     // lowest usable firmware revision
    CommandSet commandSet;
    uint16_t connectCode;         // the connect request, answered with the same code
    // First answer of the connect handshake: one of these codes (0-terminated),
    // or, when firstAnswerAnySystemReport, any 0x11xx or 0x12xx report.
    uint16_t firstAnswerCodes[6];
    bool firstAnswerAnySystemReport;
    // Workspaces: directory under the workspace root, file-name prefix and
    // the settings key that records the last-opened workspace.
    const char *workspaceDirectory;   // "/VXwork"
    const char *workspacePrefix;      // "DALVO_"
    const char *lastOpenedKey;        // "LastWorkspaceOpened"
    // Channel counts of the parameter model.
    int inputCount;
    int pairCount;                // output, loopback and S/PDIF pairs
    int mixerStripCount;          // strip k feeds mix sources 2k-1 and 2k
    int mixBankCount;             // stored mix buses, A = 0

    QString displayName() const { return QString::fromLatin1(name); }
    bool isFirstAnswer(int code) const;
};

// The row of a model.
const DeviceModelInfo &deviceModelInfo(DeviceModel model);
// All five rows in enum order.
const DeviceModelInfo *deviceModelTable(int *count);
// The model of a product string as the driver or the current-model global
// holds it ("Dalvo" and "DALVO" both give Dalvo); none for anything else.
std::optional<DeviceModel> deviceModelFromName(const QString &name);
// The model of a HID product id; none for anything else.
std::optional<DeviceModel> deviceModelFromProductId(uint16_t productId);
