#pragma once

#include "workspace/Workspace.h"

// The Halcor console's workspace selector (directory, prefix and defaults of
// model Halcor; everything else is Workspace).
class WorkspaceHalcor : public Workspace
{
    Q_OBJECT

public:
    explicit WorkspaceHalcor(QWidget *parent = nullptr);
};

// WorkspaceModelInfo::forModel(DeviceModel::Halcor).writeLastOpened() under its
// own name: the one last-opened writer for model Halcor.
void writeLastWorkspaceOpened_Halcor();
