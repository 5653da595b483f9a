#include "platform/ExternalLauncher.h"

#include <QDebug>
#include <QProcess>

namespace {

ExternalLauncher::InstallerStarter &installerStarter()
{
    static ExternalLauncher::InstallerStarter starter;
    return starter;
}

ExternalLauncher::UrlOpener &urlOpener()
{
    static ExternalLauncher::UrlOpener opener;
    return opener;
}

} // namespace

bool ExternalLauncher::startInstaller(const QString &path)
{
    if (installerStarter())
        return installerStarter()(path);
    qDebug() << "start installer" << path;
#ifdef Q_OS_WIN
    QProcess process;
    process.setProgram(path);
    process.setNativeArguments(QLatin1Char('"') + path + QLatin1Char('"'));
    return process.startDetached();
#else
    return QProcess::startDetached(path, {});
#endif
}

bool ExternalLauncher::openUrl(const QUrl &url)
{
    if (urlOpener())
        return urlOpener()(url);
#ifdef Q_OS_WIN
    return QProcess::startDetached(QStringLiteral("rundll32"),
                                   {QStringLiteral("url.dll,FileProtocolHandler"), url.toString()});
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
#endif
}

void ExternalLauncher::setInstallerStarter(InstallerStarter starter)
{
    installerStarter() = std::move(starter);
}

void ExternalLauncher::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}
