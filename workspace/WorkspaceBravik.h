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

// Writes gSystemSetting.LastWorkspaceOpened_Bravik into the settings file under
// "LastWorkspaceOpened_Bravik". Does nothing when the settings file is missing.
void writeLastWorkspaceOpened_Bravik();
