#include "device/DeviceModel.h"

namespace {

const DeviceModelInfo kModels[] = {
    {DeviceModel::Dalvo, "Dalvo", "DALVO", 0x0102, 0x108, CommandSet::Dalvo, 0x1006,
     {0x1003, 0x1004, 0x1006, 0x100B, 0x100C, 0}, false,
     "/VXwork", "DALVO_", "LastWorkspaceOpened", 2, 3, 4, 3},
    {DeviceModel::Gorvan, "Gorvan", "Gorvan", 0x0104, 0x106, CommandSet::Newer, 0x1101,
     {0x1101, 0}, false,
     "/GORVAN", "GORVAN_", "LastWorkspaceOpened_Gorvan", 4, 5, 6, 4},
    {DeviceModel::Bravik, "Bravik", "Bravik", 0x0101, 0x101, CommandSet::Newer, 0x1101,
     {0}, true,
     "/BRAVIK", "BRAVIK_", "LastWorkspaceOpened_Bravik", 4, 5, 6, 4},
    {DeviceModel::Fennic, "Fennic", "Fennic", 0x0103, 0x101, CommandSet::Newer, 0x1101,
     {0}, true,
     "/FENNIC", "FENNIC_", "LastWorkspaceOpened_Fennic", 4, 6, 6, 4},
    {DeviceModel::Halcor, "Halcor", "Halcor", 0x0105, 0x101, CommandSet::Halcor, 0x1101,
     {0}, true,
     "/Halcor", "Halcor_", "LastWorkspaceOpened_Halcor", 8, 8, 8, 4},
};

} // namespace

bool DeviceModelInfo::isFirstAnswer(int code) const
{
    if (firstAnswerAnySystemReport && ((code & 0xFF00) == 0x1100 || (code & 0xFF00) == 0x1200))
        return true;
    for (uint16_t c : firstAnswerCodes) {
        if (c == 0)
            break;
        if (code == c)
            return true;
    }
    return false;
}

const DeviceModelInfo &deviceModelInfo(DeviceModel model)
{
    for (const DeviceModelInfo &row : kModels) {
        if (row.model == model)
            return row;
    }
    return kModels[0];
}

const DeviceModelInfo *deviceModelTable(int *count)
{
    if (count)
        *count = int(sizeof kModels / sizeof kModels[0]);
    return kModels;
}

std::optional<DeviceModel> deviceModelFromName(const QString &name)
{
    for (const DeviceModelInfo &row : kModels) {
        if (name == QLatin1String(row.name) || name == QLatin1String(row.driverName))
            return row.model;
    }
    return std::nullopt;
}

std::optional<DeviceModel> deviceModelFromProductId(uint16_t productId)
{
    for (const DeviceModelInfo &row : kModels) {
        if (row.productId == productId)
            return row.model;
    }
    return std::nullopt;
}
