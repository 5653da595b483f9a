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

// Writes gSystemSetting.LastWorkspaceOpened_Gorvan into the settings file under
// "LastWorkspaceOpened_Gorvan". Does nothing when the settings file is missing.
void writeLastWorkspaceOpened_Gorvan();
