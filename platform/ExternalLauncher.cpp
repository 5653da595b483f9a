#include "platform/ExternalLauncher.h"

#include <QDebug>
#include <QProcess>
#include <QSet>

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

#ifndef Q_OS_WIN
// Starts the desktop's opener for url and reports in the log when it cannot
// be started or ends with a failure (no browser, no handler for the scheme).
// Nothing waits for it: the process object goes away once the opener has
// ended. Its output goes nowhere and it is never killed, so a browser that
// the opener runs in its own place outlives this program. The processes still
// running are kept in a list that lives as long as the program, so that one
// still running at exit is not reported as a leak.
void startOpener(const QString &program, const QUrl &url)
{
    static auto *const running = new QSet<QProcess *>;
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments({url.toString()});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QString address = url.toString();
    auto done = [process] {
        running->remove(process);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::errorOccurred,
                     [process, program, address, done](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         qWarning().noquote() << "cannot open" << address << "-" << program
                                              << "could not be started:" << process->errorString();
                         done();
                     });
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                     [program, address, done](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit)
                             qWarning().noquote() << "cannot open" << address << "-" << program << "crashed";
                         else if (exitCode != 0)
                             qWarning().noquote() << "cannot open" << address << "-" << program << "exited with code"
                                                  << exitCode;
                         done();
                     });
    running->insert(process);
    process->start();
}
#endif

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

void ExternalLauncher::openUrl(const QUrl &url)
{
    if (urlOpener()) {
        urlOpener()(url);
        return;
    }
#ifdef Q_OS_WIN
    if (!QProcess::startDetached(QStringLiteral("rundll32"),
                                 {QStringLiteral("url.dll,FileProtocolHandler"), url.toString()}))
        qWarning() << "cannot open" << url.toString() << ": rundll32 could not be started";
#else
    startOpener(QStringLiteral("xdg-open"), url);   // a failure comes later, in the log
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
