#include "workspace/WorkspaceModelInfo.h"

#include "app/Globals.h"
#include "app/SettingsFile.h"
#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ParmeterIntegration_Fennic.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "device/ParmeterIntegration_Halcor.h"

namespace {

// The model's factory defaults through its program-wide pointer; false while
// the console has not set the pointer yet.
template <class Model, Model *&model, void (Model::*defaults)()>
bool applyDefaults()
{
    if (!model)
        return false;
    (model->*defaults)();
    return true;
}

constexpr auto defaultsDalvo =
    &applyDefaults<ParmeterIntegration_Dalvo, gParmeterint_Dalvo, &ParmeterIntegration_Dalvo::setDefaultParmeter>;
constexpr auto defaultsBravik = &applyDefaults<ParmeterIntegration_Gorvan, gParmeterint_Bravik,
                                               &ParmeterIntegration_Gorvan::setDefaultParmeter_Bravik>;
constexpr auto defaultsFennic =
    &applyDefaults<ParmeterIntegration_Fennic, gParmeterint_Fennic, &ParmeterIntegration_Fennic::setDefaultParmeter>;
constexpr auto defaultsGorvan =
    &applyDefaults<ParmeterIntegration_Gorvan, gParmeterint_Gorvan, &ParmeterIntegration_Gorvan::setDefaultParmeter>;
constexpr auto defaultsHalcor =
    &applyDefaults<ParmeterIntegration_Halcor, gParmeterint_Halcor, &ParmeterIntegration_Halcor::setDefaultParmeter>;

} // namespace

const WorkspaceModelInfo &WorkspaceModelInfo::dalvo()
{
    static const WorkspaceModelInfo info{
        QStringLiteral("Dalvo"), QStringLiteral("Workspace"), QStringLiteral("/VXwork"),
        QStringLiteral("DALVO_"), QStringLiteral("LastWorkspaceOpened"),
        &SystemSettingData::LastWorkspaceOpened,
        &WorkspaceJson::readDocument_Dalvo, &WorkspaceJson::writeDocument_Dalvo,
        &WorkspaceJson::saveDocument_Dalvo, defaultsDalvo,
        11, QSize(200, 27), true, false, false};
    return info;
}

const WorkspaceModelInfo &WorkspaceModelInfo::bravik()
{
    static const WorkspaceModelInfo info{
        QStringLiteral("Bravik"), QStringLiteral("WorkspaceBravik"), QStringLiteral("/BRAVIK"),
        QStringLiteral("BRAVIK_"), QStringLiteral("LastWorkspaceOpened_Bravik"),
        &SystemSettingData::LastWorkspaceOpened_Bravik,
        &WorkspaceJson::readDocument_Bravik, &WorkspaceJson::writeDocument_Bravik,
        &WorkspaceJson::saveDocument_Bravik, defaultsBravik,
        16, QSize(200, 27), false, true, false};
    return info;
}

const WorkspaceModelInfo &WorkspaceModelInfo::fennic()
{
    static const WorkspaceModelInfo info{
        QStringLiteral("Fennic"), QStringLiteral("WorkspaceFennic"), QStringLiteral("/FENNIC"),
        QStringLiteral("FENNIC_"), QStringLiteral("LastWorkspaceOpened_Fennic"),
        &SystemSettingData::LastWorkspaceOpened_Fennic,
        &WorkspaceJson::readDocument_Fennic, &WorkspaceJson::writeDocument_Fennic,
        &WorkspaceJson::saveDocument_Fennic, defaultsFennic,
        16, QSize(200, 27), false, true, false};
    return info;
}

const WorkspaceModelInfo &WorkspaceModelInfo::gorvan()
{
    static const WorkspaceModelInfo info{
        QStringLiteral("Gorvan"), QStringLiteral("WorkspaceGorvan"), QStringLiteral("/GORVAN"),
        QStringLiteral("GORVAN_"), QStringLiteral("LastWorkspaceOpened_Gorvan"),
        &SystemSettingData::LastWorkspaceOpened_Gorvan,
        &WorkspaceJson::readDocument_Gorvan, &WorkspaceJson::writeDocument_Gorvan,
        &WorkspaceJson::saveDocument_Gorvan, defaultsGorvan,
        11, QSize(200, 27), false, false, false};
    return info;
}

const WorkspaceModelInfo &WorkspaceModelInfo::halcor()
{
    static const WorkspaceModelInfo info{
        QStringLiteral("Halcor"), QStringLiteral("WorkspaceHalcor"), QStringLiteral("/Halcor"),
        QStringLiteral("Halcor_"), QStringLiteral("LastWorkspaceOpened_Halcor"),
        &SystemSettingData::LastWorkspaceOpened_Halcor,
        &WorkspaceJson::readDocument_Halcor, &WorkspaceJson::writeDocument_Halcor,
        &WorkspaceJson::saveDocument_Halcor, defaultsHalcor,
        11, QSize(200, 32), false, false, true};
    return info;
}

void WorkspaceModelInfo::writeLastOpened() const
{
    writeLastWorkspaceOpenedKey(settingsKey, gSystemSetting.*lastOpened);
}
