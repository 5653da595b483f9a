// Entry point: log, working directory, settings, scale factor, single
// instance, tray, autostart, drag filter, font, connection dialog (each
// console is built on demand), then the event loop; shutdown in reverse order
// and an optional restart once the single-instance claim is released.

#include "app/AppInit.h"
#include "app/AutoStart.h"
#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "app/LogFile.h"
#include "app/ProgramHelpers.h"
#include "app/SettingsFile.h"
#include "app/SignalQuitter.h"
#include "app/SingleInstance.h"
#include "app/SystemTray.h"
#include "consoles/ConsoleBase.h"
#include "consoles/ConsoleSet.h"
#include "device/AsioFunctions.h"
#include "dialogs/HidConnectDialog.h"
#include "resources/Resources.h"
#include "strips/NoWheelOnComboFilter.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFont>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStyleHints>

namespace {

// InterfaceSize to QT_SCALE_FACTOR; empty for a size outside the four.
QByteArray scaleFactorFor(const QString &interfaceSize)
{
    if (interfaceSize == QLatin1String("75%"))
        return "1.00";
    if (interfaceSize == QLatin1String("100%"))
        return "1.50";
    if (interfaceSize == QLatin1String("125%"))
        return "1.75";
    if (interfaceSize == QLatin1String("150%"))
        return "2.00";
    return QByteArray();
}

// A SIGTERM or SIGINT that came before the application exists: nothing is
// loaded yet, so ending here is the whole shutdown.
bool endOnEarlySignal()
{
    const int signalNumber = SignalQuitter::signalReceived();
    if (signalNumber == 0)
        return false;
    qDebug() << "清理工作" << "signal" << signalNumber << "before start-up finished";
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // From the first instruction on, SIGTERM and SIGINT end the program
    // through its normal shutdown (or here, before there is anything to shut
    // down) with status 0.
    SignalQuitter::installHandlers();

    // 1-3: the log.
    if (!openLogFile()) {
        qCritical("无法打开日志文件! 程序可能未合理安装");
        return 1;
    }
    qDebug() << "打开 日志文件 !";
    qInstallMessageHandler(logMessageHandler);
    qDebug() << "========LogPath" << gLogFile.fileName() << "==========";
    qDebug() << "===============================";
    qDebug() << "============ Run app ==========";
    qDebug() << "===============================";

    // 4: working directory.
    const QString workingDirectory =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("B_PROGRAM_WORKING_DIRECTORY"));
    if (!workingDirectory.isEmpty()) {
        qDebug() << "读取到 环境变量";
        if (!QDir::setCurrent(workingDirectory))
            qWarning() << "working directory cannot be entered:" << workingDirectory;
    } else {
        qDebug() << "没有读取到 环境变量";
    }

    // 5-10: settings, high-DPI attributes, scale factor.
    loadOrCreateSettingsFile();
    ASIO_setModelNameSource(&gSystemSetting.CurrentModel);
    qDebug() << "检测节点 B1 ";
    if (gSystemSetting.FollowSystem) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
        qDebug() << "开启跟随系统比例调节";
    } else {
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
        QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
        qDebug() << "关闭跟随系统比例调节";
    }
    qDebug() << "检测节点 A1 ";
    qDebug() << "Before QApplication creation - QT_SCALE_FACTOR:" << qgetenv("QT_SCALE_FACTOR");
    const QByteArray scale = scaleFactorFor(gSystemSetting.InterfaceSize);
    if (!scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", scale);
    qDebug() << "After setting - QT_SCALE_FACTOR:" << qgetenv("QT_SCALE_FACTOR");
    qDebug() << "检测节点 A2 ";
    qDebug() << "检测节点 B2 ";

    if (endOnEarlySignal())
        return 0;

    // 11: the application.
    AppInit::avoidUnrequestedOpenGL();
    QApplication app(argc, argv);
    pultraneInitResources();   // images (tray icon) and the font file
    QCoreApplication::setApplicationName(QStringLiteral("Pultrane"));
    // Every window may be hidden (tray-resident); closing a message box then
    // must not end the program.
    app.setQuitOnLastWindowClosed(false);
    // SIGTERM and SIGINT from here on (and one that came while the
    // application was being made) end the event loop as soon as it runs, the
    // way the tray's Exit does, so the normal shutdown writes happen.
    SignalQuitter signalQuitter;

    // 12: single instance.
    SingleInstance instance;
    if (!instance.claim()) {
        SingleInstance::sendActivate();
        return 0;
    }

    // 13-17: tray, autostart, drag filter, font.
    CreateSystemTray();
    checkAutoStartAtStartup();
    AppInit::Instance()->start(AppInit::Instance());
    NoWheelOnComboFilter::install();
    if (!gFont.load(QStringLiteral(":fonts/SourceHanSansCN-Bold.ttf"))) {
        qDebug() << "Can not load font";
        DeleteSystemTray();
        instance.release();
        return 2;
    }
    qDebug() << "load font";
    gFont.save();
    gFont.setPixelSize(11);
    QApplication::setFont(gFont.font());
    qDebug() << "a.setFont(gFont.font());";
    gFont.restore();
    QFont appFont = QApplication::font();
    appFont.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(appFont);

    // 18: the connection dialog; each console is built when the dialog first
    // hands its model a device (or at the latest at exit). The device state
    // and double-click interval every console sets are set here for the
    // dialog alike.
    resetDeviceState();
    QApplication::styleHints()->setMouseDoubleClickInterval(300);
    auto *dialog = new HidConnectDialog();
    ConsoleSet consoles(dialog);

    // 19: answer "Activate" from a second start.
    instance.listen();
    QObject::connect(&instance, &SingleInstance::activateRequested, dialog, [dialog, &consoles] {
        consoles.openWindows();
        dialog->slotOpenWindow();
    });

    // 20: centre the dialog, and the Dalvo console once it exists.
    if (QScreen *screen = dialog->screen()) {
        const int w = screen->geometry().width();
        const int h = screen->geometry().height();
        dialog->move((w - dialog->width()) / 2, (h - dialog->height()) / 2);
        QObject::connect(&consoles, &ConsoleSet::built, dialog, [w, h](ConsoleBase *console) {
            if (console->profile().model == DeviceModel::Dalvo)
                console->move((w - console->width()) / 2, console->height() < h ? (h - console->height()) / 2 : 0);
        });
    }

    // 21: "--autostart" keeps the dialog hidden.
    bool autostart = false;
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--autostart"))
            autostart = true;
    }
    if (autostart) {
        gAutoStarted = 1;
        qDebug() << "Logic of system self start===============================================";
        dialog->hide();
        recordStartStamp();
    } else {
        qDebug() << "Logic manually initiated by the user==============================================";
        dialog->show();
    }

    // 23: the event loop.
    const int result = app.exec();

    // 24: the dialog, then the consoles in reverse order (a console never
    // needed is not built: its workspace layer makes its exit writes), the
    // tray icon (removed by the first console deleted, if any was built),
    // then release the claim, then the restart.
    instance.stopListening();
    delete dialog;
    consoles.closeAll();
    DeleteSystemTray();
    instance.release();
    if (gRestartRequested) {
        qDebug() << "打开";
        QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1),
                                QDir::currentPath());
    }
    return result;
}
