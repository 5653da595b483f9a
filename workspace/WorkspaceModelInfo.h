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
// rest is the workspace layer's own: the parameter model and its factory
// defaults (the one place that names each model's defaults function), fonts
// and the few behavioural quirks.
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

    // The model's document operations, called on a selector's WorkspaceJson:
    // WorkspaceJson::readDocument_<Model>, writeDocument_<Model>, saveDocument_<Model>.
    bool (WorkspaceJson::*readDocument)(QByteArray text) = nullptr;
    QByteArray (WorkspaceJson::*writeDocument)() = nullptr;
    bool (WorkspaceJson::*saveDocument)(const QString &path) = nullptr;

    // The console's parameter model: the one the model's program-wide pointer
    // holds (null while no console has made it).
    ParameterModel (*consoleModel)() = nullptr;
    // Sets `model`, of this model's type, to the model's factory defaults;
    // false when it is null.
    bool (*applyFactoryDefaults)(const ParameterModel &model) = nullptr;
    // Runs `work` on a parameter model of its own at the factory defaults,
    // made for the call; the program-wide pointer is left alone. For the exit
    // writes of a model whose console was never built.
    void (*withFactoryModel)(const std::function<void(const ParameterModel &)> &work) = nullptr;
    // For the console: a new parameter model at the factory defaults,
    // published in the program-wide pointer. releaseConsoleModel clears the
    // pointer when it still holds the model, then deletes the model.
    ParameterModel (*createConsoleModel)() = nullptr;
    void (*releaseConsoleModel)(const ParameterModel &model) = nullptr;

    int widgetFontPx = 11;      // the selector's own font after initialisation
    QSize formSize{200, 27};
    bool migratesRootFiles = false;     // Dalvo: old files lived directly in the root
    bool centresDeleteQuestion = false; // Bravik, Fennic
    bool isHalcor = false;              // log and style differences
    bool reportsBrokenSettings = false; // Halcor: logs a settings file that no longer parses

    // Writes the last opened workspace (gSystemSetting.*lastOpened) into the
    // settings file under settingsKey; nothing when the file is missing.
    // Whether a name is worth recording is the caller's decision (see
    // WorkspaceStorage::isDirectoryUsable).
    void writeLastOpened() const;

    static const WorkspaceModelInfo &forModel(DeviceModel model);
    static const WorkspaceModelInfo &dalvo() { return forModel(DeviceModel::Dalvo); }
    static const WorkspaceModelInfo &bravik() { return forModel(DeviceModel::Bravik); }
    static const WorkspaceModelInfo &fennic() { return forModel(DeviceModel::Fennic); }
    static const WorkspaceModelInfo &gorvan() { return forModel(DeviceModel::Gorvan); }
    static const WorkspaceModelInfo &halcor() { return forModel(DeviceModel::Halcor); }
};
