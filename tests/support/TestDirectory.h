#pragma once

// For tests that run the program's windows in-process: a temporary directory
// stands for the working directory and holds the registry store, so nothing
// a test does touches the user's settings, workspaces or autostart.

#include <QDir>
#include <QTemporaryDir>

// Makes `dir` the working directory and the registry store's home; false
// when the directory could not be made.
inline bool enterTestDirectory(const QTemporaryDir &dir)
{
    if (!dir.isValid())
        return false;
    QDir::setCurrent(dir.path());
    qputenv("PULTRANE_REGISTRY", dir.filePath(QStringLiteral("registry.ini")).toUtf8());
    return true;
}
