/*
 * Binds the shared selector to Gorvan's model info and writes Gorvan's last-opened workspace.
 */
#include "workspace/WorkspaceGorvan.h"

WorkspaceGorvan::WorkspaceGorvan(QWidget *parent)
    : Workspace(WorkspaceModelInfo::gorvan(), parent)
{
}

void writeLastWorkspaceOpened_Gorvan()
{
    WorkspaceModelInfo::gorvan().writeLastOpened();
}
