/*
 * Binds the shared selector to Fennic's model info and writes Fennic's last-opened workspace.
 */
#include "workspace/WorkspaceFennic.h"

WorkspaceFennic::WorkspaceFennic(QWidget *parent)
    : Workspace(WorkspaceModelInfo::fennic(), parent)
{
}

void writeLastWorkspaceOpened_Fennic()
{
    WorkspaceModelInfo::fennic().writeLastOpened();
}
