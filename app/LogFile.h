#pragma once

// The log: every message of the program becomes one line
// "yyyy-MM-dd hh:mm:ss <text>" in "Run.log" in the installation directory.
// At 10 MiB the file is moved aside to "myapp_<yyyyMMddhhmmss>.log" in the
// working directory and a new one is started. Safe to call from any thread.

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTextStream>

extern QFile gLogFile;
extern QTextStream gLogStream;

constexpr qint64 kLogRotationBytes = 10485760;

// The uninstall key of the installer, which holds "InstallLocation".
QString installerUninstallKey();
// InstallLocation joined with "Run.log"; "Run.log" in the current directory
// when the value is missing.
QString logFilePathFromRegistry();
// Sets gLogFile's name (from the registry unless a path is given) and opens it
// for appending. False when it cannot be opened.
bool openLogFile(const QString &path = QString());
// "myapp_yyyyMMddhhmmss.log" for the given moment.
QString rotatedLogName(const QDateTime &moment);

void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
