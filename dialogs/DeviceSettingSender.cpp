/*
 * Maps each setting to a per-model command code and sends it through the writer of the model's
 * command set. Dalvo has its own codes and writer. The other four models share codes but are sent
 * through their model's command set.
 */
#include "dialogs/DeviceSettingSender.h"

#include "device/DeviceModel.h"
#include "device/vx_hid.h"
#include "device/vx_hid_Halcor.h"
#include "device/vx_hid_new.h"

namespace {

struct SettingCodes
{
    DeviceModel model;
    int brightness;
    int standby;
    int mobileMode;
};

// The numbers are the device's command codes as the frame writers take them. None of them is 0,
// which commandCode keeps free to mean an unknown model.
const SettingCodes kSettingCodes[] = {
    {DeviceModel::Dalvo, 0x100A, 0x100B, 0x100C},
    {DeviceModel::Gorvan, 0x1104, 0x1102, 0x1103},
    {DeviceModel::Bravik, 0x1104, 0x1102, 0x1103},
    {DeviceModel::Fennic, 0x1104, 0x1102, 0x1103},
    {DeviceModel::Halcor, 0x1104, 0x1102, 0x1103},
};

// Null when the name does not resolve to a model, or when the model has no row.
const SettingCodes *codesOf(const QString &modelName)
{
    const std::optional<DeviceModel> model = deviceModelFromName(modelName);
    if (!model)
        return nullptr;
    for (const SettingCodes &row : kSettingCodes) {
        if (row.model == *model)
            return &row;
    }
    return nullptr;
}

} // namespace

// A setting outside the switch falls through to 0, the same answer as for an unknown model.
int DeviceSettingSender::commandCode(Setting setting, const QString &modelName)
{
    const SettingCodes *row = codesOf(modelName);
    if (!row)
        return 0;
    switch (setting) {
    case Setting::Brightness:
        return row->brightness;
    case Setting::Standby:
        return row->standby;
    case Setting::MobileMode:
        return row->mobileMode;
    }
    return 0;
}

bool DeviceSettingSender::send(Setting setting, const QString &modelName, int value)
{
    const int code = commandCode(setting, modelName);
    // Returning here also keeps the dereference of deviceModelFromName below safe, since a nonzero
    // code is only found for a known model.
    if (code == 0)
        return false;
    switch (deviceModelInfo(*deviceModelFromName(modelName)).commandSet) {
    case CommandSet::Dalvo:
        vx_hid().sendCmd(0x20, uint16_t(code), value);
        break;
    case CommandSet::Newer:
        vx_hid_new().sendFrame(vx_hid_new::frame(code, value));
        break;
    case CommandSet::Halcor:
        vx_hid_Halcor().sendFrame(vx_hid_Halcor::frame(code, value));
        break;
    }
    return true;
}
