/*
 * Builds the per-model fact rows once, on first use, from one builder function per model, and
 * answers lookups by enum, name and HID product id by scanning those rows in enum order. A lookup
 * that misses falls back in one of two ways: by enum it returns the first row, and by name or
 * product id it returns no value.
 */
#include "device/DeviceModel.h"

#include <algorithm>
#include <iterator>

namespace {

// Wraps the array so that the static in table() can be brace-initialised from the five builder
// results.
struct Rows
{
    DeviceModelInfo rows[5];
};

DeviceModelInfo dalvo()
{
    DeviceModelInfo m{};
    m.model = DeviceModel::Dalvo;
    m.name = "Dalvo";
    m.driverName = "DALVO";
    m.productId = 0x0102;
    m.minimumRevision = 0x108;
    m.commandSet = CommandSet::Dalvo;
    m.connectCode = 0x1006;
    // Value-initialising m leaves firstAnswerCodes zeroed, so after these five codes are copied,
    // index 5 stays 0 and ends the list for isFirstAnswer.
    const uint16_t answers[] = {0x1003, 0x1004, 0x1006, 0x100B, 0x100C};
    std::copy(std::begin(answers), std::end(answers), m.firstAnswerCodes);
    m.firstAnswerAnySystemReport = false;
    m.workspaceDirectory = "/VXwork";
    m.workspacePrefix = "DALVO_";
    m.lastOpenedKey = "LastWorkspaceOpened";
    m.inputCount = 2;
    m.pairCount = 3;
    m.mixerStripCount = 4;
    m.mixBankCount = 3;
    return m;
}

DeviceModelInfo gorvan()
{
    DeviceModelInfo m{};
    m.model = DeviceModel::Gorvan;
    m.name = "Gorvan";
    m.driverName = "Gorvan";
    m.productId = 0x0104;
    m.minimumRevision = 0x106;
    m.commandSet = CommandSet::Newer;
    m.connectCode = 0x1101;
    // There is only one answer code; the rest of the array stays 0 from m{}, which ends the list
    // right after it.
    m.firstAnswerCodes[0] = 0x1101;
    m.firstAnswerAnySystemReport = false;
    m.workspaceDirectory = "/GORVAN";
    m.workspacePrefix = "GORVAN_";
    m.lastOpenedKey = "LastWorkspaceOpened_Gorvan";
    m.inputCount = 4;
    m.pairCount = 5;
    m.mixerStripCount = 6;
    m.mixBankCount = 4;
    return m;
}

DeviceModelInfo bravik()
{
    DeviceModelInfo m{};
    m.model = DeviceModel::Bravik;
    m.name = "Bravik";
    m.driverName = "Bravik";
    m.productId = 0x0101;
    m.minimumRevision = 0x101;
    m.commandSet = CommandSet::Newer;
    m.connectCode = 0x1101;
    // With no listed codes, only a 0x11xx or 0x12xx report completes this model's handshake.
    m.firstAnswerAnySystemReport = true;
    m.workspaceDirectory = "/BRAVIK";
    m.workspacePrefix = "BRAVIK_";
    m.lastOpenedKey = "LastWorkspaceOpened_Bravik";
    m.inputCount = 4;
    m.pairCount = 5;
    m.mixerStripCount = 6;
    m.mixBankCount = 4;
    return m;
}

DeviceModelInfo fennic()
{
    DeviceModelInfo m{};
    m.model = DeviceModel::Fennic;
    m.name = "Fennic";
    m.driverName = "Fennic";
    m.productId = 0x0103;
    m.minimumRevision = 0x101;
    m.commandSet = CommandSet::Newer;
    m.connectCode = 0x1101;
    m.firstAnswerAnySystemReport = true;
    m.workspaceDirectory = "/FENNIC";
    m.workspacePrefix = "FENNIC_";
    m.lastOpenedKey = "LastWorkspaceOpened_Fennic";
    m.inputCount = 4;
    m.pairCount = 6;
    m.mixerStripCount = 6;
    m.mixBankCount = 4;
    return m;
}

DeviceModelInfo halcor()
{
    DeviceModelInfo m{};
    m.model = DeviceModel::Halcor;
    m.name = "Halcor";
    m.driverName = "Halcor";
    m.productId = 0x0105;
    m.minimumRevision = 0x101;
    m.commandSet = CommandSet::Halcor;
    m.connectCode = 0x1101;
    m.firstAnswerCodes[0] = 0x1101;
    m.firstAnswerAnySystemReport = false;
    m.workspaceDirectory = "/Halcor";
    m.workspacePrefix = "Halcor_";
    m.lastOpenedKey = "LastWorkspaceOpened_Halcor";
    m.inputCount = 8;
    m.pairCount = 8;
    m.mixerStripCount = 8;
    m.mixBankCount = 4;
    return m;
}

// One row per model, in enum order.
const Rows &table()
{
    // A function-local static, so the rows are built on the first call and live until the program
    // ends.
    static const Rows rows{{dalvo(), gorvan(), bravik(), fennic(), halcor()}};
    return rows;
}

} // namespace

// The mask keeps the high byte, so 0x1203 becomes 0x1200 and is accepted here for a row with the
// flag set. Otherwise the list is scanned up to its first 0, so a code of 0 never matches.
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

// An enum value without a row gets the Dalvo row instead of a failure.
const DeviceModelInfo &deviceModelInfo(DeviceModel model)
{
    for (const DeviceModelInfo &row : table().rows) {
        if (row.model == model)
            return row;
    }
    return table().rows[0];
}

// count may be null; the returned pointer addresses the five static rows.
const DeviceModelInfo *deviceModelTable(int *count)
{
    if (count)
        *count = int(std::size(table().rows));
    return table().rows;
}

// The comparison is case-sensitive, so "DALVO" maps to Dalvo through driverName but "dalvo"
// matches nothing.
std::optional<DeviceModel> deviceModelFromName(const QString &name)
{
    for (const DeviceModelInfo &row : table().rows) {
        if (name == QLatin1String(row.name) || name == QLatin1String(row.driverName))
            return row.model;
    }
    return std::nullopt;
}

// The first row with the id wins; the five ids shown are distinct.
std::optional<DeviceModel> deviceModelFromProductId(uint16_t productId)
{
    for (const DeviceModelInfo &row : table().rows) {
        if (row.productId == productId)
            return row.model;
    }
    return std::nullopt;
}
