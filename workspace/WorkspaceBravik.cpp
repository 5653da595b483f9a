#include "workspace/WorkspaceBravik.h"

#include "app/Globals.h"
#include "app/SettingsFile.h"

WorkspaceBravik::WorkspaceBravik(QWidget *parent)
    : Workspace(WorkspaceModelInfo::bravik(), parent)
{
}

void writeLastWorkspaceOpened_Bravik()
{
    writeLastWorkspaceOpenedKey(QStringLiteral("LastWorkspaceOpened_Bravik"), gSystemSetting.LastWorkspaceOpened_Bravik);
}
