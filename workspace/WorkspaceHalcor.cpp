/*
 * Binds the shared selector to Halcor's model info and writes Halcor's last-opened workspace.
 */
#include "workspace/WorkspaceHalcor.h"

WorkspaceHalcor::WorkspaceHalcor(QWidget *parent)
    : Workspace(WorkspaceModelInfo::halcor(), parent)
{
}

void writeLastWorkspaceOpened_Halcor()
{
    WorkspaceModelInfo::halcor().writeLastOpened();
}
