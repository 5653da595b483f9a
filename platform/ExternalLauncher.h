#pragma once

// Hands things to the desktop: starting a downloaded installer as a detached
// process and opening a web address with the default handler. Tests replace
// both with recorders (setInstallerStarter, setUrlOpener).

#include <QString>
#include <QUrl>

#include <functional>

class ExternalLauncher
{
public:
    using InstallerStarter = std::function<bool(const QString &path)>;
    using UrlOpener = std::function<void(const QUrl &url)>;

    // Starts the program at path detached, with the path quoted as its command line.
    static bool startInstaller(const QString &path);
    // Opens the address with the system's default handler. Returns at once,
    // before the handler could tell whether it succeeded; when it cannot be
    // started or reports a failure, a warning naming the address goes to the log.
    static void openUrl(const QUrl &url);

    // Replace (or, with an empty function, restore) the real actions.
    static void setInstallerStarter(InstallerStarter starter);
    static void setUrlOpener(UrlOpener opener);
};
