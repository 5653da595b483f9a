#pragma once

#include "workspace/Workspace.h"

// The Gorvan console's workspace selector (directory, prefix and defaults of
// model Gorvan; everything else is Workspace).
class WorkspaceGorvan : public Workspace
{
    Q_OBJECT

public:
    explicit WorkspaceGorvan(QWidget *parent = nullptr);
};

// WorkspaceModelInfo::forModel(DeviceModel::Gorvan).writeLastOpened() under its
// own name: the one last-opened writer for model Gorvan.
void writeLastWorkspaceOpened_Gorvan();
