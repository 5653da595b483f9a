/*
 * Program-wide helpers built on the globals of Globals.h and on the workspace directories.
 * resetDeviceState sets the five device flags, and DeviceStateSnapshot saves and restores them.
 * recordStartStamp, secondsSinceStartStamp and withinAutostartQuietPeriod measure the time since
 * an autostart on the monotonic gStartStamp. delayWithEvents keeps the event loop running while it
 * waits. The directory functions copy and remove trees without descending through links, and
 * moveModelDirectories uses both to move each model's workspace directory through a temporary
 * staging copy, deleting old copies last.
 */
#include "app/ProgramHelpers.h"

#include "device/DeviceModel.h"

#include "app/Globals.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

void resetDeviceState()
{
    gDeviceConnected = 0;
    gNeedSync = 1;
    gBrightness = 1;
    gAutoStandby = 0;
    gMobileAppMode = 0;
}

// The values are copied at construction; restore() writes them back regardless of what changed in
// between.
DeviceStateSnapshot::DeviceStateSnapshot()
    : m_connected(gDeviceConnected), m_needSync(gNeedSync), m_brightness(gBrightness),
      m_autoStandby(gAutoStandby), m_mobileAppMode(gMobileAppMode)
{
}

void DeviceStateSnapshot::restore() const
{
    gDeviceConnected = m_connected;
    gNeedSync = m_needSync;
    gBrightness = m_brightness;
    gAutoStandby = m_autoStandby;
    gMobileAppMode = m_mobileAppMode;
}

void recordStartStamp()
{
    // start() on an already running timer restarts the count from now.
    gStartStamp.start();
    qDebug() << "=======================记录特定时间戳========"
             << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

int secondsSinceStartStamp()
{
    if (!gStartStamp.isValid())
        return -1;
    // Integer division truncates: 29999 ms gives 29.
    return static_cast<int>(gStartStamp.elapsed() / 1000);
}

bool withinAutostartQuietPeriod()
{
    if (!gAutoStarted)
        return false;
    const int seconds = secondsSinceStartStamp();
    // The check seconds >= 0 excludes -1, the value when no stamp was recorded; 29 s since the
    // stamp gives true, 30 s gives false.
    return seconds >= 0 && seconds < 30;
}

void delayWithEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        const qint64 left = milliseconds - timer.elapsed();
        // Each round processes events for at most min(100, left) ms. With 250 ms requested and 180
        // ms gone, a round gets at most 70 ms. Any pending event, including timers and user input,
        // may run inside this call.
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(qMin<qint64>(100, left)));
    }
}

namespace {

// Hidden and System include dot files and system files. NoDotAndDotDot keeps "." and ".." out, so
// recursion never revisits a directory or climbs to its parent.
constexpr QDir::Filters kEntryFilter =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

} // namespace

bool copyDirectoryRecursively(const QString &source, const QString &destination)
{
    QDir src(source);
    if (!src.exists()) {
        qWarning() << "Source directory does not exist:" << source;
        return false;
    }
    QDir dst(destination);
    if (!dst.exists() && !QDir().mkpath(destination)) {
        qWarning() << "Failed to create destination directory:" << destination;
        return false;
    }
    const QFileInfoList entries = src.entryInfoList(kEntryFilter);
    for (const QFileInfo &entry : entries) {
        const QString target = dst.filePath(entry.fileName());
        // A link to a directory is not descended into; it goes to QFile::copy as a single entry.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!copyDirectoryRecursively(entry.absoluteFilePath(), target))
                return false;
        } else {
            // QFile::copy does not overwrite, so an existing target is removed first. isSymLink()
            // catches a dangling link that exists() misses.
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
                QFile::remove(target);
            if (!QFile::copy(entry.absoluteFilePath(), target)) {
                qWarning() << "Failed to copy file:" << entry.absoluteFilePath() << "to" << target;
                return false;
            }
        }
    }
    return true;
}

bool removeDirectoryRecursively(const QString &path)
{
    // An empty or relative path names the working directory or something in
    // it, wherever that is at the time: the settings file and, by default,
    // the workspaces live there. Only a folder named in full is removed.
    if (path.isEmpty() || QDir::isRelativePath(path)) {
        qWarning() << "removeDirectoryRecursively: refused a path that is not absolute:" << path;
        return false;
    }
    // A link is removed as the link it is: what it points to is not ours.
    if (QFileInfo(path).isSymLink()) {
        qDebug() << "removing the symbolic link" << path << "itself, not what it points to";
        return QFile::remove(path);
    }
    QDir dir(path);
    // A missing directory counts as removed, so repeating a removal is harmless.
    if (!dir.exists())
        return true;
    const QFileInfoList entries = dir.entryInfoList(kEntryFilter);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            if (!removeDirectoryRecursively(entry.absoluteFilePath()))
                return false;
        } else if (!QFile::remove(entry.absoluteFilePath())) {
            return false;
        }
    }
    // rmdir succeeds only on an empty directory, which is why all entries were removed first.
    return QDir().rmdir(path);
}

QStringList modelDirectoryNames()
{
    // Each model's workspace directory under the root, without its slash.
    QStringList names;
    int count = 0;
    const DeviceModelInfo *rows = deviceModelTable(&count);
    for (int i = 0; i < count; ++i)
        names << QString::fromLatin1(rows[i].workspaceDirectory).mid(1);
    return names;
}

bool moveModelDirectories(const QString &oldRoot, const QString &newRoot)
{
    const QString oldAbs = QDir(oldRoot).absolutePath();
    const QString newAbs = QDir(newRoot).absolutePath();
    // Both roots are cleaned before comparing: "/data/ws/" and "/data/./ws" are the same folder,
    // and nothing moves.
    if (QDir::cleanPath(oldAbs) == QDir::cleanPath(newAbs))
        return true;

    const QStringList names = modelDirectoryNames();
    // Removing an old model directory must never remove the new root with it.
    for (const QString &name : names) {
        const QString oldDir = QDir::cleanPath(oldAbs + QLatin1Char('/') + name);
        // With old root "/data" and name "Gorvan", a new root of "/data/Gorvan/sub" is refused.
        // The appended slash keeps "/data/Gorvan2" from matching.
        if (QDir::cleanPath(newAbs) == oldDir || QDir::cleanPath(newAbs).startsWith(oldDir + QLatin1Char('/'))) {
            qWarning() << "moveModelDirectories: the new root lies inside" << oldDir;
            return false;
        }
    }

    // The staging directory is removed when staging goes out of scope, on every return path.
    QTemporaryDir staging;
    if (!staging.isValid()) {
        qWarning() << "moveModelDirectories: no temporary directory:" << staging.errorString();
        return false;
    }

    QStringList present;
    bool ok = true;
    // Stage 1: copy into the staging directory; the old root stays untouched.
    for (const QString &name : names) {
        const QString from = oldAbs + QLatin1Char('/') + name;
        // A model directory absent under oldRoot is skipped; only one that exists but fails to
        // copy clears ok.
        if (QFileInfo(from).isDir() && copyDirectoryRecursively(from, staging.filePath(name))) {
            present << name;
            qDebug() << "moveDirectory to Temp success :" << name;
        } else {
            if (QFileInfo(from).isDir())
                ok = false;
            qDebug() << "moveDirectory to Temp error :" << name;
        }
    }
    // Returning here leaves newRoot untouched and oldRoot complete.
    if (!ok)
        return false;

    // Stage 2: copy from the staging directory into the new root.
    for (const QString &name : names) {
        // Copying into newRoot merges: same-named files are replaced and others kept. A failure
        // here may leave partial copies there, but oldRoot is still intact.
        if (present.contains(name)
            && copyDirectoryRecursively(staging.filePath(name), newAbs + QLatin1Char('/') + name)) {
            qDebug() << "moveDirectory success :" << name;
        } else {
            if (present.contains(name))
                ok = false;
            qDebug() << "moveDirectory error :" << name;
        }
    }
    if (!ok)
        return false;

    // Every directory is complete under the new root: only now drop the old ones.
    for (const QString &name : present) {
        // Failing to remove an old copy is only logged; the move still counts as done because
        // newRoot holds complete copies.
        if (!removeDirectoryRecursively(oldAbs + QLatin1Char('/') + name))
            qWarning() << "moveModelDirectories: could not remove the old copy of" << name;
    }
    return true;
}
