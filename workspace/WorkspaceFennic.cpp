#include "workspace/WorkspaceFennic.h"

#include "app/Globals.h"
#include "app/SettingsFile.h"

WorkspaceFennic::WorkspaceFennic(QWidget *parent)
    : Workspace(WorkspaceModelInfo::fennic(), parent)
{
}

void writeLastWorkspaceOpened_Fennic()
{
    writeLastWorkspaceOpenedKey(QStringLiteral("LastWorkspaceOpened_Fennic"), gSystemSetting.LastWorkspaceOpened_Fennic);
}
