#pragma once

#include "workspace/Workspace.h"

// The Bravik console's workspace selector (directory, prefix and defaults of
// model Bravik; everything else is Workspace).
class WorkspaceBravik : public Workspace
{
    Q_OBJECT

public:
    explicit WorkspaceBravik(QWidget *parent = nullptr);
};

// WorkspaceModelInfo::forModel(DeviceModel::Bravik).writeLastOpened() under its
// own name: the one last-opened writer for model Bravik.
void writeLastWorkspaceOpened_Bravik();
