#include "workspace/WorkspaceModelInfo.h"

#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ParmeterIntegration_Fennic.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "device/ParmeterIntegration_Halcor.h"

namespace {

bool defaultsDalvo()
{
    if (!gParmeterint_Dalvo)
        return false;
    gParmeterint_Dalvo->setDefaultParmeter();
    return true;
}

bool defaultsBravik()
{
    if (!gParmeterint_Bravik)
        return false;
    gParmeterint_Bravik->setDefaultParmeter_Bravik();
    return true;
}

bool defaultsFennic()
{
    if (!gParmeterint_Fennic)
        return false;
    gParmeterint_Fennic->setDefaultParmeter();
    return true;
}

bool defaultsGorvan()
{
    if (!gParmeterint_Gorvan)
        return false;
    gParmeterint_Gorvan->setDefaultParmeter();
    return true;
}

bool defaultsHalcor()
{
    if (!gParmeterint_Halcor)
        return false;
    gParmeterint_Halcor->setDefaultParmeter();
    return true;
}

} // namespace

const WorkspaceModelInfo &WorkspaceModelInfo::dalvo()
{
    static const WorkspaceModelInfo info{
        QStringLiteral("Dalvo"), QStringLiteral("Workspace"), QStringLiteral("/VXwork"),
        QStringLiteral("DALVO_"), QStringLiteral("LastWorkspaceOpened"),
        &SystemSettingData::LastWorkspaceOpened,
        &WorkspaceJson::readDocument_Dalvo, &WorkspaceJson::writeDocument_Dalvo,
        &WorkspaceJson::saveDocument_Dalvo, &defaultsDalvo,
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
        &WorkspaceJson::saveDocument_Bravik, &defaultsBravik,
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
        &WorkspaceJson::saveDocument_Fennic, &defaultsFennic,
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
        &WorkspaceJson::saveDocument_Gorvan, &defaultsGorvan,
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
        &WorkspaceJson::saveDocument_Halcor, &defaultsHalcor,
        11, QSize(200, 32), false, false, true};
    return info;
}
