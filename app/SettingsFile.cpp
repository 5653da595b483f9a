#include "app/SettingsFile.h"

#include "app/Globals.h"
#include "platform/AtomicFileWriter.h"
#include "platform/BoundedFileReader.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>


namespace {

enum class ReadResult { Read, NotRegular, Failed, TooLarge };

// The first failed open of the run in each direction is logged.
void logFirstOpenFailure(bool writing)
{
    static bool readLogged = false;
    static bool writeLogged = false;
    bool &logged = writing ? writeLogged : readLogged;
    if (logged)
        return;
    logged = true;
    qDebug() << (writing ? "配置文件写入 打开失败" : "配置文件读取 打开失败");
}

// The file's bytes exactly as stored (platform/BoundedFileReader.h): never
// more than kMaxSettingsFileBytes + 1 bytes are read, and something other
// than a regular file in the file's place (a named pipe, a device) is never
// opened. An open is not retried: a settings file that cannot be opened now
// will not open a few milliseconds later, and waiting on the GUI thread
// (five writes at exit) only delays the program.
ReadResult readWholeFile(const QString &path, QByteArray *out)
{
    QString why;
    switch (BoundedFileReader::read(path, kMaxSettingsFileBytes, out, &why)) {
    case BoundedFileReader::Result::Read:
        return ReadResult::Read;
    case BoundedFileReader::Result::TooLarge:
        qWarning() << "settings file is too large to be a settings document, not read:" << path << why;
        return ReadResult::TooLarge;
    case BoundedFileReader::Result::NotRegular:
        logFirstOpenFailure(false);
        qWarning() << "settings file cannot be read:" << path << why;
        return ReadResult::NotRegular;
    case BoundedFileReader::Result::Missing:
    case BoundedFileReader::Result::Failed:
        break;
    }
    logFirstOpenFailure(false);
    qWarning() << "settings file cannot be read:" << path << why;
    return ReadResult::Failed;
}

// Atomic (platform/AtomicFileWriter.h), which also refuses a path that leads
// to something other than a regular file.
bool writeWholeFile(const QString &path, const QByteArray &bytes)
{
    AtomicFileWriter writer(path, AtomicFileWriter::Mode::Text);
    if (writer.write(bytes))
        return true;
    logFirstOpenFailure(true);
    qWarning() << "settings file cannot be written:" << path << writer.errorString();
    return false;
}

// Keeps the file at path as "<path>.bak" (an older one there is replaced):
// renamed, never copied, so that neither its size nor its content matters.
bool keepAsBackup(const QString &path, QString *backup)
{
    *backup = path + QStringLiteral(".bak");
    QString why;
    if (AtomicFileWriter::renameReplacing(path, *backup, &why))
        return true;
    qWarning() << "settings file cannot be kept as" << *backup << why;
    return false;
}

// The settings object of a document: false (logged) when it is too large,
// does not parse or is no JSON object.
bool settingsObjectOf(const QByteArray &bytes, QJsonObject *out)
{
    if (bytes.size() > kMaxSettingsFileBytes) {
        qWarning() << "settings document is too large to be read:" << bytes.size() << "bytes";
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qDebug() << "配置错误";
        return false;
    }
    *out = doc.object();
    return true;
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

bool readSettingsFileBytes(QByteArray *out)
{
    const QString path = settingsFilePath();
    return QFileInfo::exists(path) && readWholeFile(path, out) == ReadResult::Read;
}

void loadOrCreateSettingsFile()
{
    setDefaultSettings();
    const QString path = settingsFilePath();
    if (QFileInfo::exists(path)) {
        qDebug() << "已经创建 配置文件 ";
        QByteArray bytes;
        if (readWholeFile(path, &bytes) == ReadResult::Read)
            readSettingsFile(bytes);
    } else {
        qDebug() << "新创建  配置文件";
        writeWholeFile(path, buildSettingsDocument());
    }
}

void readSettingsFile(const QByteArray &bytes)
{
    QJsonObject obj;
    if (!settingsObjectOf(bytes, &obj))
        return;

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

QJsonObject buildSettingsObject()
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
    return obj;
}

QByteArray buildSettingsDocument()
{
    return QJsonDocument(buildSettingsObject()).toJson(QJsonDocument::Indented);
}

bool writeSettingsKeys(const QJsonObject &values)
{
    const QString path = settingsFilePath();
    if (!QFileInfo::exists(path))
        return false;

    QByteArray bytes;
    const ReadResult read = readWholeFile(path, &bytes);
    // Something other than a regular file (a pipe, a device) is left alone.
    if (read == ReadResult::NotRegular)
        return false;
    QJsonObject obj;
    if (read != ReadResult::Read || !settingsObjectOf(bytes, &obj)) {
        // Not a document we can edit: too large, unreadable, or no JSON
        // object. The user's file is kept as it is beside the new one, and
        // the replacement holds every setting in use, so that the next start
        // behaves like this one. A file that cannot be kept is not replaced.
        QString backup;
        if (!keepAsBackup(path, &backup)) {
            qWarning() << "settings file cannot be read and cannot be kept; not written";
            return false;
        }
        qWarning() << "settings file cannot be read; kept it as" << backup << "and wrote the settings in use";
        obj = buildSettingsObject();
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

bool writeWorkspaceRoot()
{
    return writeSettingsKey(QStringLiteral("WS_DATA_PATH"), WS_DATA_PATH);
}

EditedSettingsWrite writeEditedSettings(const SystemSettingData &edit, const QString &workspaceRoot)
{
    const QString path = settingsFilePath();
    if (!QFileInfo::exists(path))
        return EditedSettingsWrite::NoFile;
    QByteArray bytes;
    if (readWholeFile(path, &bytes) != ReadResult::Read)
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
