#pragma once

#include "app/SystemSettingData.h"
#include "device/DeviceModel.h"
#include "workspace/WorkspaceJson.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

// What makes one model's workspace selector different from the others, one
// row per DeviceModel. The identity facts (model name, directory, file-name
// prefix, settings key) are copied from the model's DeviceModelInfo row; the
// rest is the workspace layer's own: document operations, factory defaults,
// fonts and the few behavioural quirks.
//
//   const WorkspaceModelInfo &w = WorkspaceModelInfo::forModel(DeviceModel::Gorvan);
//   gSystemSetting.*(w.lastOpened) = name;
//   w.writeLastOpened();        // the one last-opened writer of every model
struct WorkspaceModelInfo
{
    DeviceModel model;

    // From DeviceModelInfo
    QString modelName;          // "Dalvo", "Bravik", ...
    QString directory;          // "/VXwork", "/BRAVIK", ...
    QString prefix;             // "DALVO_", "BRAVIK_", ...
    QString settingsKey;        // "LastWorkspaceOpened", "LastWorkspaceOpened_Bravik", ...

    // The workspace layer's own
    QString className;          // form object name: "Workspace", "WorkspaceBravik", ...
    QString SystemSettingData::*lastOpened = nullptr;   // where settingsKey's value is held

    bool (WorkspaceJson::*readDocument)(QByteArray) = nullptr;
    QByteArray (WorkspaceJson::*writeDocument)() = nullptr;
    bool (WorkspaceJson::*saveDocument)(const QString &) = nullptr;
    // Factory defaults of the model, through its program-wide pointer.
    // Returns false when the model pointer is not set.
    bool (*applyFactoryDefaults)() = nullptr;
    // Runs `work` with the program-wide pointer on a model of its own at the
    // factory defaults, made for the call; the pointer is as before
    // afterwards. For the exit writes of a model whose console was never built.
    void (*withFactoryModel)(const std::function<void()> &work) = nullptr;

    int widgetFontPx = 11;      // the selector's own font after initialisation
    QSize formSize{200, 27};
    bool migratesRootFiles = false;     // Dalvo: old files lived directly in the root
    bool centresDeleteQuestion = false; // Bravik, Fennic
    bool isHalcor = false;              // log and style differences
    bool reportsBrokenSettings = false; // Halcor: logs a settings file that no longer parses

    // Writes the last opened workspace (gSystemSetting.*lastOpened) into the
    // settings file under settingsKey; nothing when the file is missing or
    // the workspace root cannot be listed (the stored name stays).
    void writeLastOpened() const;

    static const WorkspaceModelInfo &forModel(DeviceModel model);
    static const WorkspaceModelInfo &dalvo() { return forModel(DeviceModel::Dalvo); }
    static const WorkspaceModelInfo &bravik() { return forModel(DeviceModel::Bravik); }
    static const WorkspaceModelInfo &fennic() { return forModel(DeviceModel::Fennic); }
    static const WorkspaceModelInfo &gorvan() { return forModel(DeviceModel::Gorvan); }
    static const WorkspaceModelInfo &halcor() { return forModel(DeviceModel::Halcor); }
};
