#pragma once

#include "workspace/Workspace.h"

// The Fennic console's workspace selector (directory, prefix and defaults of
// model Fennic; everything else is Workspace).
class WorkspaceFennic : public Workspace
{
    Q_OBJECT

public:
    explicit WorkspaceFennic(QWidget *parent = nullptr);
};

// WorkspaceModelInfo::forModel(DeviceModel::Fennic).writeLastOpened() under its
// own name: the one last-opened writer for model Fennic.
void writeLastWorkspaceOpened_Fennic();
