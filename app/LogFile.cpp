/*
 * Sends every Qt message to one log file. openLogFile names the file, either from the given path
 * or the installer's InstallLocation, makes the name absolute and opens it for appending. Once
 * logMessageHandler is installed as the message handler, it appends a time-stamped line and
 * rotates the file when it has reached kLogRotationBytes. Both take the same mutex, so reopening
 * and writing never interleave.
 */
#include "app/LogFile.h"

#include "platform/RegistryStore.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

QFile gLogFile;
QTextStream gLogStream(&gLogFile);

namespace {
// A function-local static is built on first use, so the mutex exists even for a message logged
// before other globals are set up.
QMutex &logMutex()
{
    static QMutex mutex;
    return mutex;
}
} // namespace

QString installerUninstallKey()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE/SOFTWARE/WOW6432Node/Microsoft/Windows/CurrentVersion/"
                          "Uninstall/{7E3B9C2A-5D14-4F86-A0B3-9C1E2D4F6A85}_is1");
}

QString logFilePathFromRegistry()
{
    const QString location = RegistryStore::readString(installerUninstallKey(), QStringLiteral("InstallLocation"));
    qDebug() << "InstallLocation" << location;
    // The returned name is relative; openLogFile resolves it against the current directory at the
    // time of opening.
    if (location.isEmpty())
        return QStringLiteral("Run.log");
    return QDir(location).filePath(QStringLiteral("Run.log"));
}

bool openLogFile(const QString &path)
{
    QMutexLocker lock(&logMutex());
    if (gLogFile.isOpen())
        gLogFile.close();
    // Absolute from the start: the working directory may change later, and
    // the rotation must reopen this same file.
    gLogFile.setFileName(QFileInfo(path.isEmpty() ? logFilePathFromRegistry() : path).absoluteFilePath());
    if (!gLogFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    gLogStream.setDevice(&gLogFile);
    return true;
}

QString rotatedLogName(const QDateTime &moment)
{
    return QStringLiteral("myapp_") + moment.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".log");
}

void logMessageHandler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&logMutex());
    // The check runs before each line: at 10485760 bytes (10 MiB) the file is renamed to a
    // relative "myapp_<yyyyMMddhhmmss>.log" and reopened under its absolute name.
    if (gLogFile.size() >= kLogRotationBytes) {
        gLogStream.flush();
        const QString name = gLogFile.fileName();
        gLogFile.close();
        QFile::rename(name, rotatedLogName(QDateTime::currentDateTime()));
        gLogFile.setFileName(name);
        gLogFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        gLogStream.setDevice(&gLogFile);
    }
    // If opening failed, here or in openLogFile, messages are dropped.
    if (!gLogFile.isOpen())
        return;
    // Qt::endl flushes after every line, so each message reaches the file as it is logged.
    gLogStream << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")) << message
               << Qt::endl;
}
