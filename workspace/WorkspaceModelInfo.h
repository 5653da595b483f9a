#pragma once

#include "app/SystemSettingData.h"
#include "workspace/WorkspaceJson.h"

#include <QByteArray>
#include <QSize>
#include <QString>

// What makes one model's workspace selector different from the others: the
// row of the model table (directory, name prefix, settings key, document
// operations, factory defaults, fonts) and the few behavioural quirks.
struct WorkspaceModelInfo
{
    QString modelName;          // "Dalvo", "Bravik", ...
    QString className;          // form object name: "Workspace", "WorkspaceBravik", ...
    QString directory;          // "/VXwork", "/BRAVIK", ...
    QString prefix;             // "DALVO_", "BRAVIK_", ...
    QString settingsKey;        // "LastWorkspaceOpened", "LastWorkspaceOpened_Bravik", ...
    QString SystemSettingData::*lastOpened;

    bool (WorkspaceJson::*readDocument)(QByteArray);
    QByteArray (WorkspaceJson::*writeDocument)();
    bool (WorkspaceJson::*saveDocument)(const QString &);
    // Factory defaults of the model, through its program-wide pointer.
    // Returns false when the model pointer is not set.
    bool (*applyFactoryDefaults)();

    int widgetFontPx;           // the selector's own font after initialisation
    QSize formSize;
    bool migratesRootFiles;     // Dalvo: old files lived directly in the root
    bool centresDeleteQuestion; // Bravik, Fennic
    bool isHalcor;              // log and style differences

    // Writes the last opened workspace (gSystemSetting.*lastOpened) into the
    // settings file under settingsKey; nothing when the file is missing.
    void writeLastOpened() const;

    static const WorkspaceModelInfo &dalvo();
    static const WorkspaceModelInfo &bravik();
    static const WorkspaceModelInfo &fennic();
    static const WorkspaceModelInfo &gorvan();
    static const WorkspaceModelInfo &halcor();
};
