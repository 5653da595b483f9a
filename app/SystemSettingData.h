#pragma once

#include <QString>
#include <cstdint>

// The settings record: live values in gSystemSetting, the settings page's
// working copy in gSystemSettingEdit.
struct SystemSettingData
{
    QString Language;
    QString InterfaceSize;
    uint8_t FollowSystem = 0;
    uint8_t SelfStart = 0;
    uint8_t AutoSaveWorkspace = 0;
    uint8_t AutoCheckUpdate = 0;
    int32_t UpdateCheckMode = 0;
    QString LastWorkspaceOpened;          // model Dalvo
    QString LastWorkspaceOpened_Gorvan;
    QString LastWorkspaceOpened_Bravik;
    QString LastWorkspaceOpened_Fennic;
    QString LastWorkspaceOpened_Halcor;
    QString CurrentModel;
    uint16_t HardwareVersion_major = 0;
    uint16_t HardwareVersion_minor = 0;
    uint16_t SoftwareVersion_major = 0;
    uint16_t SoftwareVersion_minor = 0;

    bool isChinese() const { return Language == QStringLiteral("简体中文"); }
};
