/*
 * Builds one WorkspaceModelInfo row per device model and looks up rows by model. Each row copies
 * its identity from DeviceModelInfo, points at the model's WorkspaceJson member operations, and
 * gets five parameter-model functions from a FactoryDefaults instantiation. That instantiation
 * binds the model type, its program-wide pointer and its defaults function. writeLastOpened stores
 * the row's last-opened name in the settings file.
 */
#include "workspace/WorkspaceModelInfo.h"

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
#include <variant>

namespace {

// One model's parameter model: its type, its program-wide pointer and its
// factory defaults. The functions of the table's parameter-model entries.
template <class Model, Model *&global, void (Model::*defaults)()>
struct FactoryDefaults
{
    // Returns the pointer as it is now, which is null while no console model exists.
    static ParameterModel console() { return global; }

    static bool apply(const ParameterModel &model)
    {
        // std::get throws std::bad_variant_access if the variant holds another model type. A null
        // pointer of the right type returns false.
        Model *const m = std::get<Model *>(model);
        if (!m)
            return false;
        (m->*defaults)();
        return true;
    }

    static void withModel(const std::function<void(const ParameterModel &)> &work)
    {
        // The model is owned by the unique_ptr and is deleted when work returns or throws. The
        // global pointer is never touched.
        const auto model = std::make_unique<Model>();
        (model.get()->*defaults)();
        work(model.get());
    }

    static ParameterModel create()
    {
        auto *model = new Model;
        (model->*defaults)();
        // The new model is published in place of whatever the pointer held before.
        global = model;
        return model;
    }

    static void release(const ParameterModel &model)
    {
        Model *const m = std::get<Model *>(model);
        // The pointer is cleared only if it still holds m, so releasing an older model leaves a
        // newer published one in place. Deleting a null m does nothing.
        if (global == m)
            global = nullptr;
        delete m;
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

// Copies the five static functions of one FactoryDefaults instantiation into the row.
template <class Factory>
void setParameterModel(WorkspaceModelInfo &w)
{
    w.consoleModel = Factory::console;
    w.applyFactoryDefaults = Factory::apply;
    w.withFactoryModel = Factory::withModel;
    w.createConsoleModel = Factory::create;
    w.releaseConsoleModel = Factory::release;
}

// Fills only the shared identity fields. Each row function below adds the workspace layer's own
// settings and leaves every other field at its default from the header.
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

// Only Dalvo sets migratesRootFiles, and it keeps the default font and form size.
WorkspaceModelInfo dalvoRow()
{
    WorkspaceModelInfo w = identity(DeviceModel::Dalvo);
    w.className = QStringLiteral("Workspace");
    w.lastOpened = &SystemSettingData::LastWorkspaceOpened;
    setParameterModel<FactoryDalvo>(w);
    w.readDocument = &WorkspaceJson::readDocument_Dalvo;
    w.writeDocument = &WorkspaceJson::writeDocument_Dalvo;
    w.saveDocument = &WorkspaceJson::saveDocument_Dalvo;
    w.migratesRootFiles = true;
    return w;
}

WorkspaceModelInfo gorvanRow()
{
    WorkspaceModelInfo w = identity(DeviceModel::Gorvan);
    w.className = QStringLiteral("WorkspaceGorvan");
    w.lastOpened = &SystemSettingData::LastWorkspaceOpened_Gorvan;
    setParameterModel<FactoryGorvan>(w);
    w.readDocument = &WorkspaceJson::readDocument_Gorvan;
    w.writeDocument = &WorkspaceJson::writeDocument_Gorvan;
    w.saveDocument = &WorkspaceJson::saveDocument_Gorvan;
    return w;
}

// Bravik uses the Gorvan model type with its own pointer (gParmeterint_Bravik) and its own
// defaults function, setDefaultParmeter_Bravik.
WorkspaceModelInfo bravikRow()
{
    WorkspaceModelInfo w = identity(DeviceModel::Bravik);
    w.className = QStringLiteral("WorkspaceBravik");
    w.lastOpened = &SystemSettingData::LastWorkspaceOpened_Bravik;
    setParameterModel<FactoryBravik>(w);
    w.readDocument = &WorkspaceJson::readDocument_Bravik;
    w.writeDocument = &WorkspaceJson::writeDocument_Bravik;
    w.saveDocument = &WorkspaceJson::saveDocument_Bravik;
    w.widgetFontPx = 16;
    w.centresDeleteQuestion = true;
    return w;
}

WorkspaceModelInfo fennicRow()
{
    WorkspaceModelInfo w = identity(DeviceModel::Fennic);
    w.className = QStringLiteral("WorkspaceFennic");
    w.lastOpened = &SystemSettingData::LastWorkspaceOpened_Fennic;
    setParameterModel<FactoryFennic>(w);
    w.readDocument = &WorkspaceJson::readDocument_Fennic;
    w.writeDocument = &WorkspaceJson::writeDocument_Fennic;
    w.saveDocument = &WorkspaceJson::saveDocument_Fennic;
    w.widgetFontPx = 16;
    w.centresDeleteQuestion = true;
    return w;
}

// Halcor alone changes formSize, from 27 to 32 pixels high, and sets isHalcor and
// reportsBrokenSettings.
WorkspaceModelInfo halcorRow()
{
    WorkspaceModelInfo w = identity(DeviceModel::Halcor);
    w.className = QStringLiteral("WorkspaceHalcor");
    w.lastOpened = &SystemSettingData::LastWorkspaceOpened_Halcor;
    setParameterModel<FactoryHalcor>(w);
    w.readDocument = &WorkspaceJson::readDocument_Halcor;
    w.writeDocument = &WorkspaceJson::writeDocument_Halcor;
    w.saveDocument = &WorkspaceJson::saveDocument_Halcor;
    w.formSize = QSize(200, 32);
    w.isHalcor = true;
    w.reportsBrokenSettings = true;
    return w;
}

} // namespace

const WorkspaceModelInfo &WorkspaceModelInfo::forModel(DeviceModel model)
{
    // Built once, on the first call. Lookup is a linear search by model, so the order of the rows
    // does not matter.
    static const WorkspaceModelInfo rows[] = {dalvoRow(), gorvanRow(), bravikRow(), fennicRow(), halcorRow()};
    for (const WorkspaceModelInfo &row : rows) {
        if (row.model == model)
            return row;
    }
    // A model with no row falls back to the Dalvo row.
    return rows[0];
}

void WorkspaceModelInfo::writeLastOpened() const
{
    if (reportsBrokenSettings) {
        // Halcor reports a settings file that no longer parses before the
        // key writer replaces it.
        QByteArray bytes;
        // Nothing is logged if the file cannot be read. The bytes are parsed only to detect an
        // error, and the parsed document is discarded.
        if (readSettingsFileBytes(&bytes)) {
            QJsonParseError error;
            QJsonDocument::fromJson(bytes, &error);
            if (error.error != QJsonParseError::NoError) {
                qDebug().noquote() << "[Error]封包异常  ";
                qDebug().noquote() << "封包异常包   =" << QJsonObject();
            }
        }
    }
    // Runs whether or not the parse failed. lastOpened must be set, which every row function does.
    writeLastWorkspaceOpenedKey(settingsKey, gSystemSetting.*lastOpened);
}
