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

// Writes gSystemSetting.LastWorkspaceOpened_Fennic into the settings file under
// "LastWorkspaceOpened_Fennic". Does nothing when the settings file is missing.
void writeLastWorkspaceOpened_Fennic();
