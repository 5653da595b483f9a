#pragma once

// The device settings of the settings page (display brightness, automatic
// standby, mobile-application mode): one command per setting and model,
// sent through the model's frame writer.

#include <QString>

class DeviceSettingSender
{
public:
    enum class Setting { Brightness, Standby, MobileMode };

    // Sends the setting to the device of the named model ("Dalvo" ... "Halcor",
    // "DALVO" counts as Dalvo). Returns false, sending nothing, for any other name.
    static bool send(Setting setting, const QString &modelName, int value);
    // The command code of a setting on a model; 0 for an unknown name.
    static int commandCode(Setting setting, const QString &modelName);
};
