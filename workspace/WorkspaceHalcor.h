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

// Writes gSystemSetting.LastWorkspaceOpened_Halcor into the settings file under
// "LastWorkspaceOpened_Halcor". Does nothing when the settings file is missing.
void writeLastWorkspaceOpened_Halcor();
