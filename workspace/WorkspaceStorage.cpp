/*
 * Maps one model's workspace names to files in its directory below the workspace root, and lists,
 * reads, creates and removes those files. listWorkspaceNames fills m_fileOfName, and filePath
 * consults it first, so a listed name resolves to the real file it came from; any other name falls
 * back to prefix + name + extension. ensureDirectory or prepareDirectoryAndDefaults must run
 * before writes. closeWithoutSelector runs that sequence at exit for a model whose selector never
 * ran. Directory creation and reads retry at most MaxAttempts times.
 */
#include "workspace/WorkspaceStorage.h"

#include "app/Globals.h"
#include "app/SettingsFile.h"
#include "platform/AtomicFileWriter.h"
#include "platform/BoundedFileReader.h"
#include "workspace/WorkspaceJson.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {
const QString kExtension = QStringLiteral(".VXwork");
}

WorkspaceStorage::WorkspaceStorage(const WorkspaceModelInfo &info)
    : m_info(info)
{
}

// The match is exact and case-sensitive against the special rows' texts in both interface
// languages, so these texts can never be workspace names.
bool WorkspaceStorage::isSpecialText(const QString &text)
{
    static const QStringList texts = {
        QStringLiteral("恢复默认"), QStringLiteral("Default"),
        QStringLiteral("新建工作区"), QStringLiteral("New WorkSpace"),
        QStringLiteral("另存为工作区"), QStringLiteral("Save WorkSpace as..."),
    };
    return texts.contains(text);
}

QString WorkspaceStorage::directoryPath() const
{
    return workspaceRoot() + m_info.directory;
}

QString WorkspaceStorage::defaultsFileName()
{
    return QStringLiteral("Default.config");
}

QString WorkspaceStorage::defaultsPath() const
{
    return directoryPath() + QLatin1Char('/') + defaultsFileName();
}

bool WorkspaceStorage::isWorkspaceFileName(const QString &fileName)
{
    return fileName.endsWith(kExtension, Qt::CaseInsensitive);
}

QString WorkspaceStorage::filePath(const QString &name) const
{
    const auto it = m_fileOfName.constFind(name);
    // A name from the last listing maps to its real file. An unlisted name is built instead: with
    // prefix "P", name "x" gives "Px.VXwork".
    const QString file = it != m_fileOfName.constEnd() ? *it : m_info.prefix + name + kExtension;
    return directoryPath() + QLatin1Char('/') + file;
}

bool WorkspaceStorage::fileExists(const QString &name) const
{
    return QFileInfo(filePath(name)).isFile();
}

QStringList WorkspaceStorage::listWorkspaceFiles(const QString &directory)
{
    QDir dir(directory);
    if (!dir.exists())
        return {};
    dir.setNameFilters({QLatin1Char('*') + kExtension});
    dir.setFilter(QDir::Files | QDir::Readable);
    QStringList names = dir.entryList();
    // The sort is case-sensitive by code unit, so the order does not depend on how the platform
    // lists entries. closeWithoutSelector relies on this order when it takes the last name.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    return names;
}

QStringList WorkspaceStorage::listWorkspaceNames()
{
    m_fileOfName.clear();
    QStringList names;
    for (const QString &file : listWorkspaceFiles(directoryPath())) {
        if (!file.startsWith(m_info.prefix))
            continue;
        QString name = file.mid(m_info.prefix.size());
        // The chop is case-sensitive while the listing filter is not, so "Px.vxwork" yields the
        // name "x.vxwork", and filePath then resolves it through m_fileOfName.
        if (name.endsWith(kExtension))
            name.chop(kExtension.size());
        // A file that is only prefix + extension gives an empty name, and it is skipped.
        if (name.isEmpty() || isSpecialText(name)) {
            qDebug().noquote() << "workspace: file name cannot be a workspace name, skipped:" << file;
            continue;
        }
        // For a duplicate name, the file found first in the sorted listing keeps the name.
        if (m_fileOfName.contains(name))
            continue;
        m_fileOfName.insert(name, file);
        names << name;
    }
    return names;
}

bool WorkspaceStorage::ensureDirectory(bool *created)
{
    // created is cleared first, so it is false on every early return.
    const QString path = directoryPath();
    *created = false;
    // An existing directory is only checked, never migrated into; migration happens only when the
    // directory appears here.
    if (QDir(path).exists()) {
        qDebug().noquote() << "已经创建目录   读取目录下的文件 ";
        return isListableDirectory(path);
    }
    qDebug().noquote() << "新创建 目录 " << path;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        // mkdir makes a single level. It can fail because another process made the directory
        // meanwhile, and the exists() check counts that as success. A missing root makes every
        // attempt fail.
        if (QDir().mkdir(path) || QDir(path).exists()) {
            *created = true;
            if (!isListableDirectory(path))
                return false;
            if (m_info.migratesRootFiles)
                migrateRootFiles();
            return true;
        }
    }
    qWarning().noquote() << "workspace: cannot create directory" << path;
    return false;
}

void WorkspaceStorage::migrateRootFiles()
{
    moveRootFilesInto(workspaceRoot(), directoryPath());
}

void WorkspaceStorage::moveRootFilesInto(const QString &root, const QString &directory)
{
    for (const QString &file : listWorkspaceFiles(root)) {
        const QString from = root + QLatin1Char('/') + file;
        const QString to = directory + QLatin1Char('/') + file;
        // The rename fails when the target already exists; the file then stays in the root.
        if (!QFile::rename(from, to))
            qDebug().noquote() << "workspace: could not move" << from;
    }
}

bool WorkspaceStorage::isListableDirectory(const QString &path)
{
    const QFileInfo info(path);
    // On a directory, the executable permission is what allows its entries to be opened.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

bool WorkspaceStorage::isDirectoryUsable() const
{
    return isListableDirectory(directoryPath());
}

QString WorkspaceStorage::unwritableFolderTitle()
{
    return gSystemSetting.isChinese() ? QStringLiteral("设置失败") : QStringLiteral("Setting failed");
}

QString WorkspaceStorage::unwritableFolderText()
{
    return gSystemSetting.isChinese()
               ? QStringLiteral("该目录权限不足，请重新选择目录")
               : QStringLiteral("Insufficient permissions for this directory, please reselect the directory");
}

bool WorkspaceStorage::prepareDirectoryAndDefaults(const ParameterModel &model,
                                                   const std::function<QByteArray()> &document)
{
    bool created = false;
    const bool usable = ensureDirectory(&created);

    // This only logs; the defaults file is rewritten below whether or not it existed.
    if (!QFileInfo::exists(defaultsPath()))
        qDebug().noquote() << "新创建Default";
    // When no model can be reset, the defaults are not written, and the result reflects only
    // whether the directory is usable.
    if (!m_info.applyFactoryDefaults(model)) {
        qWarning().noquote() << "workspace: no parameter model for" << m_info.modelName;
        return usable;
    }
    if (!usable) {
        qWarning().noquote() << "workspace: the directory" << directoryPath() << "cannot be made or listed";
        return false;
    }
    // document() is called only here, after both checks. The result of writeDefaults is ignored,
    // so true means the directory is usable, not that the file was written.
    writeDefaults(document());
    return true;
}

bool WorkspaceStorage::isTaken(const QString &name, const QStringList &alsoTaken) const
{
    return isSpecialText(name) || fileExists(name) || alsoTaken.contains(name);
}

QString WorkspaceStorage::uniqueName(const QString &base, const QStringList &alsoTaken) const
{
    QString name = base;
    // Each candidate is built from base, not from the previous candidate. With "New" and "New(1)"
    // taken, the result is "New(2)".
    for (int n = 1; isTaken(name, alsoTaken); ++n)
        name = base + QStringLiteral("(%1)").arg(n);
    return name;
}

bool WorkspaceStorage::createWorkspace(const QString &name, const QByteArray &text)
{
    // Empty text is refused, so an empty workspace file is never created here.
    if (text.isEmpty())
        return false;
    const QString path = filePath(name);
    QString why;
    if (!AtomicFileWriter::createNew(path, text, &why)) {
        qWarning().noquote() << "workspace: not made, something is there or it cannot be made:" << path << why;
        return false;
    }
    return true;
}

bool WorkspaceStorage::writeDefaults(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    return WorkspaceJson::writeFileAtomically(defaultsPath(), text);
}

bool WorkspaceStorage::readWorkspace(const QString &name, QByteArray *text) const
{
    const QString path = filePath(name);
    QString why;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        // Missing and Failed are retried after a 10 ms sleep, which adds up to at most 30 ms over
        // the three attempts. TooLarge and NotRegular return at once.
        switch (BoundedFileReader::read(path, WorkspaceJson::MaxDocumentBytes, text, &why)) {
        case BoundedFileReader::Result::Read:
            return true;
        case BoundedFileReader::Result::TooLarge:
            qWarning().noquote() << "workspace:" << path << "too large for a workspace, not read:" << why;
            return false;
        case BoundedFileReader::Result::NotRegular:
            qWarning().noquote() << "workspace:" << path << "not read:" << why;
            return false;
        case BoundedFileReader::Result::Missing:
        case BoundedFileReader::Result::Failed:
            break;
        }
        QThread::msleep(10);
    }
    qWarning().noquote() << "workspace: cannot open" << path << why;
    return false;
}

bool WorkspaceStorage::removeWorkspace(const QString &name)
{
    const QString path = filePath(name);
    // The mapping is dropped before the delete, so later filePath calls use the built name even if
    // the delete fails. A path with nothing at it counts as removed.
    m_fileOfName.remove(name);
    if (!QFileInfo::exists(path))
        return true;
    if (!QFile::remove(path)) {
        qWarning().noquote() << "workspace: cannot delete" << path;
        return false;
    }
    return true;
}

QString WorkspaceStorage::dateName(const QDateTime &when, bool chinese)
{
    return when.toString(chinese ? QStringLiteral("新建yyyyMMddhhmm") : QStringLiteral("NewyyyyMMddhhmm"));
}

void WorkspaceStorage::closeWithoutSelector(const QDateTime &now)
{
    qDebug().noquote() << "workspace:" << m_info.modelName << "was never opened; its exit writes without a console";
    // Every step below works on the model as withFactoryModel provides it, at its factory
    // defaults.
    m_info.withFactoryModel([this, &now](const ParameterModel &model) {
        if (!prepareDirectoryAndDefaults(model, [&model] { return WorkspaceJson::writeDocument(model); })) {
            // No workspace of the model can be written or found: its files
            // and its last-opened name stay as they are.
            qWarning().noquote() << "workspace:" << m_info.modelName
                                 << "has no usable directory; its exit writes are skipped";
            return;
        }
        // The pointer-to-member selects this model's last-opened setting, and assigning to name
        // changes gSystemSetting directly.
        QString &name = gSystemSetting.*(m_info.lastOpened);
        const QStringList names = listWorkspaceNames();
        // With nothing listed, a date name made unique is created. A failed create is only logged,
        // and that name is still recorded as last opened.
        const bool made = names.isEmpty();
        if (made) {
            name = uniqueName(dateName(now, gSystemSetting.isChinese()));
            if (!createWorkspace(name, WorkspaceJson::writeDocument(model)))
                qDebug().noquote() << " 文件无法打开";
        } else if (!names.contains(name)) {
            // A last-opened name that is not listed is replaced by the last name in sorted order.
            name = names.last();
        }
        if (gSystemSetting.AutoSaveWorkspace == 1 && !made) {
            // As a selector's load: a listed one that does not read, or is
            // gone by now, is not written; an empty one holds nothing to
            // keep and is. A new one holds the defaults already, or is
            // another's file made meanwhile.
            QByteArray text;
            // Text for which holdsNothing is true is saved without readDocument. Other text is
            // saved only when readDocument accepts it, and a failed read saves nothing.
            if (readWorkspace(name, &text)
                && (WorkspaceJson::holdsNothing(text) || WorkspaceJson::readDocument(model, text)))
                WorkspaceJson::saveDocument(model, filePath(name));
        }
        // This runs on every path past the directory check, including a failed create or a skipped
        // auto-save.
        m_info.writeLastOpened();
    });
}
