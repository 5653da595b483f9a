#include "app/SettingsFile.h"

#include "app/Globals.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QThread>

namespace {

// An open that keeps failing is given up after this many tries, 50 ms apart.
constexpr int kOpenAttempts = 20;
constexpr int kRetryPauseMs = 50;

bool readWholeFile(const QString &path, QByteArray *out)
{
    QFile file(path);
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            *out = file.readAll();
            file.close();
            return true;
        }
        if (!file.exists())
            break;
        QThread::msleep(kRetryPauseMs);
    }
    qWarning() << "settings file cannot be read:" << path << file.errorString();
    return false;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes)
{
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        QSaveFile file(path);
        // Unbuffered: QSaveFile's buffered flush can lose a short write (a full
        // disk) and still commit; writing directly lets the count show it.
        if (file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered)) {
            if (file.write(bytes) == bytes.size() && file.commit())
                return true;
            file.cancelWriting();
        }
        QThread::msleep(kRetryPauseMs);
    }
    qWarning() << "settings file cannot be written:" << path;
    return false;
}

QString todayText()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
}

} // namespace

QString settingsFileName()
{
    return QStringLiteral("sound_card_workspace_file.VXconfig");
}

QString settingsFilePath()
{
    return QDir::current().absoluteFilePath(settingsFileName());
}

QString workspaceRoot()
{
    if (WS_DATA_PATH.trimmed().isEmpty())
        return QDir::currentPath();
    return WS_DATA_PATH;
}

void setDefaultSettings()
{
    WS_DATA_PATH = QDir::currentPath();
    gSystemSetting.SelfStart = 1;
    gSystemSetting.Language = QStringLiteral("English");
    gSystemSetting.InterfaceSize = QStringLiteral("100%");
    gSystemSetting.FollowSystem = 1;
    gSystemSetting.LastWorkspaceOpened = QStringLiteral("Default");
    gSystemSetting.LastWorkspaceOpened_Gorvan = QStringLiteral("Default");
    gSystemSetting.LastWorkspaceOpened_Bravik = QStringLiteral("Default");
    gSystemSetting.LastWorkspaceOpened_Fennic = QStringLiteral("Default");
    gSystemSetting.LastWorkspaceOpened_Halcor = QStringLiteral("Default");
    gSystemSetting.AutoSaveWorkspace = 1;
    gSystemSetting.AutoCheckUpdate = 1;
    gSystemSetting.UpdateCheckMode = 0;
}

void loadOrCreateSettingsFile()
{
    setDefaultSettings();
    const QString path = settingsFilePath();
    if (QFileInfo::exists(path)) {
        qDebug() << "已经创建 配置文件 ";
        QByteArray bytes;
        if (readWholeFile(path, &bytes))
            readSettingsFile(bytes);
    } else {
        qDebug() << "新创建  配置文件";
        writeWholeFile(path, buildSettingsDocument());
    }
}

void readSettingsFile(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "配置错误";
        return;
    }
    const QJsonObject obj = doc.isObject() ? doc.object() : QJsonObject();

    (void)obj.value(QStringLiteral("CompanyName")).toString();
    (void)obj.value(QStringLiteral("TIME")).toString();

    auto str = [&obj](const char *key) { return obj.value(QLatin1String(key)).toString(); };
    auto flag = [&obj](const char *key) -> uint8_t {
        return obj.value(QLatin1String(key)).toBool() ? 1 : 0;
    };

    gSystemSetting.Language = str("Language");
    gSystemSetting.InterfaceSize = str("InterfaceSize");
    WS_DATA_PATH = str("WS_DATA_PATH");
    // An empty root means the working directory, never the filesystem root.
    if (WS_DATA_PATH.trimmed().isEmpty())
        WS_DATA_PATH = QDir::currentPath();
    gSystemSetting.LastWorkspaceOpened = str("LastWorkspaceOpened");
    gSystemSetting.LastWorkspaceOpened_Gorvan = str("LastWorkspaceOpened_Gorvan");
    gSystemSetting.LastWorkspaceOpened_Bravik = str("LastWorkspaceOpened_Bravik");
    gSystemSetting.LastWorkspaceOpened_Fennic = str("LastWorkspaceOpened_Fennic");
    gSystemSetting.LastWorkspaceOpened_Halcor = str("LastWorkspaceOpened_Halcor");
    gSystemSetting.FollowSystem = flag("FollowSystem");
    gSystemSetting.SelfStart = flag("SelfStart");
    gSystemSetting.AutoSaveWorkspace = flag("AutoSaveWorkspace");

    if (!obj.contains(QStringLiteral("AutoCheckUpdate")))
        writeAutoCheckUpdate();
    else
        gSystemSetting.AutoCheckUpdate = flag("AutoCheckUpdate");

    qDebug() << "LastWorkspaceOpened = " << gSystemSetting.LastWorkspaceOpened;
    qDebug() << "LastWorkspaceOpened_Gorvan = " << gSystemSetting.LastWorkspaceOpened_Gorvan;
    qDebug() << "LastWorkspaceOpened_Bravik = " << gSystemSetting.LastWorkspaceOpened_Bravik;
    qDebug() << "LastWorkspaceOpened_Fennic = " << gSystemSetting.LastWorkspaceOpened_Fennic;
    qDebug() << "LastWorkspaceOpened_Halcor = " << gSystemSetting.LastWorkspaceOpened_Halcor;
}

QByteArray buildSettingsDocument()
{
    const SystemSettingData &s = gSystemSetting;
    QJsonObject obj;
    obj.insert(QStringLiteral("CompanyName"), QStringLiteral("Vexlora"));
    obj.insert(QStringLiteral("TIME"), todayText());
    obj.insert(QStringLiteral("Language"), s.Language);
    obj.insert(QStringLiteral("InterfaceSize"), s.InterfaceSize);
    obj.insert(QStringLiteral("FollowSystem"), s.FollowSystem != 0);
    obj.insert(QStringLiteral("SelfStart"), s.SelfStart != 0);
    obj.insert(QStringLiteral("WS_DATA_PATH"), WS_DATA_PATH);
    obj.insert(QStringLiteral("LastWorkspaceOpened"), s.LastWorkspaceOpened);
    obj.insert(QStringLiteral("LastWorkspaceOpened_Gorvan"), s.LastWorkspaceOpened_Gorvan);
    obj.insert(QStringLiteral("LastWorkspaceOpened_Bravik"), s.LastWorkspaceOpened_Bravik);
    obj.insert(QStringLiteral("LastWorkspaceOpened_Fennic"), s.LastWorkspaceOpened_Fennic);
    obj.insert(QStringLiteral("LastWorkspaceOpened_Halcor"), s.LastWorkspaceOpened_Halcor);
    obj.insert(QStringLiteral("AutoSaveWorkspace"), s.AutoSaveWorkspace != 0);
    obj.insert(QStringLiteral("AutoCheckUpdate"), s.AutoCheckUpdate != 0);
    return QJsonDocument(obj).toJson(QJsonDocument::Indented);
}

bool writeSettingsKeys(const QJsonObject &values)
{
    const QString path = settingsFilePath();
    if (!QFileInfo::exists(path))
        return false;

    QByteArray bytes;
    if (!readWholeFile(path, &bytes))
        return false;

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    QJsonObject obj;
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        obj = doc.object();
    } else {
        // Not an object we can edit: keep what the user had before the file
        // is replaced by an object holding only the written keys.
        const QString backup = path + QStringLiteral(".bak");
        if (!writeWholeFile(backup, bytes)) {
            qWarning() << "settings file is no JSON object and cannot be backed up; not written";
            return false;
        }
        qWarning() << "settings file is no JSON object; kept a copy in" << backup;
    }

    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        obj.insert(it.key(), it.value());
    return writeWholeFile(path, QJsonDocument(obj).toJson(QJsonDocument::Indented));
}

bool writeSettingsKey(const QString &key, const QJsonValue &value)
{
    QJsonObject one;
    one.insert(key, value);
    return writeSettingsKeys(one);
}

bool writeAutoCheckUpdate()
{
    return writeSettingsKey(QStringLiteral("AutoCheckUpdate"), gSystemSetting.AutoCheckUpdate != 0);
}

bool writeLastWorkspaceOpened()
{
    return writeSettingsKey(QStringLiteral("LastWorkspaceOpened"), gSystemSetting.LastWorkspaceOpened);
}

bool writeLastWorkspaceOpenedKey(const QString &key, const QString &name)
{
    return writeSettingsKey(key, name);
}

EditedSettingsWrite writeEditedSettings(const SystemSettingData &edit, const QString &workspaceRoot)
{
    const QString path = settingsFilePath();
    if (!QFileInfo::exists(path))
        return EditedSettingsWrite::NoFile;
    QByteArray bytes;
    if (!readWholeFile(path, &bytes))
        return EditedSettingsWrite::Unreadable;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qDebug() << "配置错误";
        return EditedSettingsWrite::NotJson;
    }
    QJsonObject obj = doc.object();
    obj.insert(QStringLiteral("Language"), edit.Language);
    obj.insert(QStringLiteral("WS_DATA_PATH"), workspaceRoot);
    obj.insert(QStringLiteral("InterfaceSize"), edit.InterfaceSize);
    obj.insert(QStringLiteral("FollowSystem"), edit.FollowSystem != 0);
    obj.insert(QStringLiteral("SelfStart"), edit.SelfStart != 0);
    obj.insert(QStringLiteral("LastWorkspaceOpened"), gSystemSetting.LastWorkspaceOpened);
    obj.insert(QStringLiteral("AutoSaveWorkspace"), edit.AutoSaveWorkspace != 0);
    obj.insert(QStringLiteral("AutoCheckUpdate"), edit.AutoCheckUpdate != 0);
    return writeWholeFile(path, QJsonDocument(obj).toJson(QJsonDocument::Indented)) ? EditedSettingsWrite::Written
                                                                                    : EditedSettingsWrite::WriteFailed;
}
