#include "workspace/WorkspaceGorvan.h"

#include "app/Globals.h"
#include "app/SettingsFile.h"

WorkspaceGorvan::WorkspaceGorvan(QWidget *parent)
    : Workspace(WorkspaceModelInfo::gorvan(), parent)
{
}

void writeLastWorkspaceOpened_Gorvan()
{
    writeLastWorkspaceOpenedKey(QStringLiteral("LastWorkspaceOpened_Gorvan"), gSystemSetting.LastWorkspaceOpened_Gorvan);
}
