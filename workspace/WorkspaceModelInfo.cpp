#include "workspace/WorkspaceModelInfo.h"

#include "workspace/WorkspaceStorage.h"

#include "app/Globals.h"
#include "app/SettingsFile.h"
#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ParmeterIntegration_Fennic.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "device/ParmeterIntegration_Halcor.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <memory>
#include <utility>

namespace {

// One model's factory defaults, reached through its program-wide pointer.
template <class Model, Model *&global, void (Model::*defaults)()>
struct FactoryDefaults
{
    // On the model the console made; false while it has not set the pointer.
    static bool apply()
    {
        if (!global)
            return false;
        (global->*defaults)();
        return true;
    }

    // `work` with the pointer on a model of its own at the defaults.
    static void withModel(const std::function<void()> &work)
    {
        const auto model = std::make_unique<Model>();
        (model.get()->*defaults)();
        Model *const before = std::exchange(global, model.get());
        work();
        global = before;
    }
};

using FactoryDalvo =
    FactoryDefaults<ParmeterIntegration_Dalvo, gParmeterint_Dalvo, &ParmeterIntegration_Dalvo::setDefaultParmeter>;
using FactoryBravik = FactoryDefaults<ParmeterIntegration_Gorvan, gParmeterint_Bravik,
                                      &ParmeterIntegration_Gorvan::setDefaultParmeter_Bravik>;
using FactoryFennic =
    FactoryDefaults<ParmeterIntegration_Fennic, gParmeterint_Fennic, &ParmeterIntegration_Fennic::setDefaultParmeter>;
using FactoryGorvan =
    FactoryDefaults<ParmeterIntegration_Gorvan, gParmeterint_Gorvan, &ParmeterIntegration_Gorvan::setDefaultParmeter>;
using FactoryHalcor =
    FactoryDefaults<ParmeterIntegration_Halcor, gParmeterint_Halcor, &ParmeterIntegration_Halcor::setDefaultParmeter>;

WorkspaceModelInfo identity(DeviceModel model)
{
    const DeviceModelInfo &d = deviceModelInfo(model);
    WorkspaceModelInfo w;
    w.model = model;
    w.modelName = d.displayName();
    w.directory = QString::fromLatin1(d.workspaceDirectory);
    w.prefix = QString::fromLatin1(d.workspacePrefix);
    w.settingsKey = QString::fromLatin1(d.lastOpenedKey);
    return w;
}

WorkspaceModelInfo dalvoRow()
{
    WorkspaceModelInfo w = identity(DeviceModel::Dalvo);
    w.className = QStringLiteral("Workspace");
    w.lastOpened = &SystemSettingData::LastWorkspaceOpened;
    w.readDocument = &WorkspaceJson::readDocument_Dalvo;
    w.writeDocument = &WorkspaceJson::writeDocument_Dalvo;
    w.saveDocument = &WorkspaceJson::saveDocument_Dalvo;
    w.applyFactoryDefaults = FactoryDalvo::apply;
    w.withFactoryModel = FactoryDalvo::withModel;
    w.migratesRootFiles = true;
    return w;
}

WorkspaceModelInfo gorvanRow()
{
    WorkspaceModelInfo w = identity(DeviceModel::Gorvan);
    w.className = QStringLiteral("WorkspaceGorvan");
    w.lastOpened = &SystemSettingData::LastWorkspaceOpened_Gorvan;
    w.readDocument = &WorkspaceJson::readDocument_Gorvan;
    w.writeDocument = &WorkspaceJson::writeDocument_Gorvan;
    w.saveDocument = &WorkspaceJson::saveDocument_Gorvan;
    w.applyFactoryDefaults = FactoryGorvan::apply;
    w.withFactoryModel = FactoryGorvan::withModel;
    return w;
}

WorkspaceModelInfo bravikRow()
{
    WorkspaceModelInfo w = identity(DeviceModel::Bravik);
    w.className = QStringLiteral("WorkspaceBravik");
    w.lastOpened = &SystemSettingData::LastWorkspaceOpened_Bravik;
    w.readDocument = &WorkspaceJson::readDocument_Bravik;
    w.writeDocument = &WorkspaceJson::writeDocument_Bravik;
    w.saveDocument = &WorkspaceJson::saveDocument_Bravik;
    w.applyFactoryDefaults = FactoryBravik::apply;
    w.withFactoryModel = FactoryBravik::withModel;
    w.widgetFontPx = 16;
    w.centresDeleteQuestion = true;
    return w;
}

WorkspaceModelInfo fennicRow()
{
    WorkspaceModelInfo w = identity(DeviceModel::Fennic);
    w.className = QStringLiteral("WorkspaceFennic");
    w.lastOpened = &SystemSettingData::LastWorkspaceOpened_Fennic;
    w.readDocument = &WorkspaceJson::readDocument_Fennic;
    w.writeDocument = &WorkspaceJson::writeDocument_Fennic;
    w.saveDocument = &WorkspaceJson::saveDocument_Fennic;
    w.applyFactoryDefaults = FactoryFennic::apply;
    w.withFactoryModel = FactoryFennic::withModel;
    w.widgetFontPx = 16;
    w.centresDeleteQuestion = true;
    return w;
}

WorkspaceModelInfo halcorRow()
{
    WorkspaceModelInfo w = identity(DeviceModel::Halcor);
    w.className = QStringLiteral("WorkspaceHalcor");
    w.lastOpened = &SystemSettingData::LastWorkspaceOpened_Halcor;
    w.readDocument = &WorkspaceJson::readDocument_Halcor;
    w.writeDocument = &WorkspaceJson::writeDocument_Halcor;
    w.saveDocument = &WorkspaceJson::saveDocument_Halcor;
    w.applyFactoryDefaults = FactoryHalcor::apply;
    w.withFactoryModel = FactoryHalcor::withModel;
    w.formSize = QSize(200, 32);
    w.isHalcor = true;
    w.reportsBrokenSettings = true;
    return w;
}

} // namespace

const WorkspaceModelInfo &WorkspaceModelInfo::forModel(DeviceModel model)
{
    static const WorkspaceModelInfo rows[] = {dalvoRow(), gorvanRow(), bravikRow(), fennicRow(), halcorRow()};
    for (const WorkspaceModelInfo &row : rows) {
        if (row.model == model)
            return row;
    }
    return rows[0];
}

void WorkspaceModelInfo::writeLastOpened() const
{
    // Without a workspace root no workspace of the model exists, so the
    // name in use (a date name a selector made up) names nothing: the
    // stored name stays, and is found again once the root is back.
    if (!WorkspaceStorage::isListableDirectory(workspaceRoot())) {
        qWarning().noquote() << "workspace: the root" << workspaceRoot() << "cannot be listed;"
                             << settingsKey << "is left as it is";
        return;
    }
    if (reportsBrokenSettings) {
        // Halcor reports a settings file that no longer parses before the
        // key writer replaces it.
        QByteArray bytes;
        if (readSettingsFileBytes(&bytes)) {
            QJsonParseError error;
            QJsonDocument::fromJson(bytes, &error);
            if (error.error != QJsonParseError::NoError) {
                qDebug().noquote() << "[Error]封包异常  ";
                qDebug().noquote() << "封包异常包   =" << QJsonObject();
            }
        }
    }
    writeLastWorkspaceOpenedKey(settingsKey, gSystemSetting.*lastOpened);
}

