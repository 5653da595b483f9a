#include "workspace/WorkspaceHalcor.h"

#include "app/Globals.h"
#include "app/SettingsFile.h"

WorkspaceHalcor::WorkspaceHalcor(QWidget *parent)
    : Workspace(WorkspaceModelInfo::halcor(), parent)
{
}

void writeLastWorkspaceOpened_Halcor()
{
    writeLastWorkspaceOpenedKey(QStringLiteral("LastWorkspaceOpened_Halcor"), gSystemSetting.LastWorkspaceOpened_Halcor);
}
