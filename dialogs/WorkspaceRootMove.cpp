#include "dialogs/WorkspaceRootMove.h"

#include "app/ProgramHelpers.h"
#include "device/DeviceModel.h"
#include "workspace/WorkspaceModelInfo.h"
#include "workspace/WorkspaceStorage.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

WorkspaceRootMove::Result WorkspaceRootMove::move(const QString &oldRoot, const QString &newRoot)
{
    Result result;
    const QString from = QDir::cleanPath(QDir(oldRoot).absolutePath());
    const QString to = QDir::cleanPath(QDir(newRoot).absolutePath());
    if (from == to) {
        result.ok = true;
        return result;
    }
    // The directory of the model whose workspaces older versions kept at the
    // root's top (Dalvo), when the move is what makes it in the new root:
    // the new root's old files of it move in first, as whenever that
    // directory is made, so a namesake of one of them in the old directory
    // is a clash too.
    QString makesMigratingDirectory;
    int modelCount = 0;
    const DeviceModelInfo *models = deviceModelTable(&modelCount);
    for (int i = 0; i < modelCount; ++i) {
        const WorkspaceModelInfo &info = WorkspaceModelInfo::forModel(models[i].model);
        const QString name = info.directory.mid(1);
        if (info.migratesRootFiles && QFileInfo(from + QLatin1Char('/') + name).isDir()
            && !QFileInfo::exists(to + QLatin1Char('/') + name))
            makesMigratingDirectory = name;
    }

    // What would happen to every file, decided before anything is touched.
    QStringList copies;    // relative paths the new root does not have
    QStringList dropped;   // defaults documents the new root already has
    for (const QString &name : modelDirectoryNames()) {
        const QString modelDir = from + QLatin1Char('/') + name;
        if (!QFileInfo(modelDir).isDir())
            continue;
        if (to == modelDir || to.startsWith(modelDir + QLatin1Char('/'))) {
            qWarning() << "the new workspace root lies inside" << modelDir;
            return result;
        }
        QDirIterator it(modelDir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString relative = QDir(from).relativeFilePath(source);
            const QFileInfo file(source);
            const bool topLevel = file.absolutePath() == modelDir;
            const bool movesIn = name == makesMigratingDirectory && topLevel
                                 && WorkspaceStorage::isWorkspaceFileName(file.fileName())
                                 && QFileInfo::exists(to + QLatin1Char('/') + file.fileName());
            if (!movesIn && !QFileInfo::exists(to + QLatin1Char('/') + relative)) {
                copies << relative;
                continue;
            }
            if (topLevel && file.fileName() == WorkspaceStorage::defaultsFileName())
                dropped << relative;
            else if (topLevel && WorkspaceStorage::isWorkspaceFileName(file.fileName()))
                result.collisions << relative;
            else
                qDebug() << "workspace move: kept under the old root, the new one has it:" << relative;
        }
    }
    if (!result.collisions.isEmpty()) {
        qWarning() << "workspace move: nothing moved, the new root holds workspaces of the same names:"
                   << result.collisions;
        return result;
    }

    if (!makesMigratingDirectory.isEmpty()) {
        const QString directory = to + QLatin1Char('/') + makesMigratingDirectory;
        if (QDir().mkdir(directory))
            WorkspaceStorage::moveRootFilesInto(to, directory);
    }
    QStringList copied;   // relative paths now present under both roots
    for (const QString &relative : copies) {
        const QString source = from + QLatin1Char('/') + relative;
        const QString target = to + QLatin1Char('/') + relative;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target)) {
            qWarning() << "workspace move: cannot copy" << source;
            for (const QString &done : copied)
                QFile::remove(to + QLatin1Char('/') + done);
            return result;
        }
        copied << relative;
    }
    for (const QString &relative : copied + dropped)
        QFile::remove(from + QLatin1Char('/') + relative);
    // Drop model directories that are empty now.
    for (const QString &name : modelDirectoryNames()) {
        QDir dir(from + QLatin1Char('/') + name);
        if (dir.exists() && QDirIterator(dir.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                         QDirIterator::Subdirectories).hasNext() == false)
            dir.removeRecursively();
    }
    result.ok = true;
    return result;
}
