#include "workspace/WorkspaceHalcor.h"

#include "app/SettingsFile.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

WorkspaceHalcor::WorkspaceHalcor(QWidget *parent)
    : Workspace(WorkspaceModelInfo::halcor(), parent)
{
}

void writeLastWorkspaceOpened_Halcor()
{
    // Unlike the other models, Halcor reports a settings file that no longer
    // parses before the key writer replaces it.
    QFile file(settingsFilePath());
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        QJsonParseError error;
        QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (error.error != QJsonParseError::NoError) {
            qDebug().noquote() << "[Error]封包异常  ";
            qDebug().noquote() << "封包异常包   =" << QJsonObject();
        }
    }
    WorkspaceModelInfo::halcor().writeLastOpened();
}
