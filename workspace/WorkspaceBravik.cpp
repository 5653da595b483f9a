/*
 * Binds the shared selector to Bravik's model info and writes Bravik's last-opened workspace.
 */
#include "workspace/WorkspaceBravik.h"

WorkspaceBravik::WorkspaceBravik(QWidget *parent)
    : Workspace(WorkspaceModelInfo::bravik(), parent)
{
}

void writeLastWorkspaceOpened_Bravik()
{
    WorkspaceModelInfo::bravik().writeLastOpened();
}
