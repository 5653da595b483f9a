// pultrane-emulator: plays the interfaces of the bench file over the
// emulated HID link (protocol in device/HidPort.h).
//
//   pultrane-emulator [--help] [--log FILE] [--meter-rate N] [--bench FILE] SOCKET
//
// SOCKET      Unix-domain socket to listen on (PULTRANE_HID_EMULATOR of the program).
// --bench     bench file; default: $PULTRANE_EMULATOR_BENCH. It is re-read at
//             every open, so removing a device from it makes later opens fail.
// --log       file that receives every frame as one line of hex (default stdout).
// --meter-rate  meter reports per second to each open link (default 0, at
//             most 100000; a host that does not read loses reports): the
//             inputs' and the playback channels' levels, in turn.
//
// It answers each model's connect request, followed by the device's hardware
// and software versions, and, on Dalvo, the dump request 0x1A02 with the
// stored-parameter dump (tools/emulator/EmulatedDevice.h).
//
// Bench fields read: "productString" (the model), "hardwareVersion" and
// "softwareVersion" (default V1.00; tools/standin-driver/README.md). When the
// bench gives an attached device other versions (the stand-in driver does so
// after a flash), the device restarts: its open links close. SIGUSR1 unplugs
// (closes every open link); SIGINT/SIGTERM quit.

#include "EmulatorServer.h"

#include "platform/BenchFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int s_signalPipe[2] = {-1, -1};

void onSignal(int number)
{
    const char c = char(number);
    if (::write(s_signalPipe[1], &c, 1) < 0) {
        // Nothing sensible to do inside a signal handler.
    }
}

QString hexLine(const QByteArray &frame)
{
    return QString::fromLatin1(frame.toHex(' ').toUpper());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pultrane-emulator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Emulated Vexlora interfaces on the HID emulator socket."));
    parser.addHelpOption();
    const QCommandLineOption logOption(QStringLiteral("log"),
                                       QStringLiteral("Write received frames to <file>."),
                                       QStringLiteral("file"));
    const QCommandLineOption rateOption(QStringLiteral("meter-rate"),
                                        QStringLiteral("Meter reports per second (0 = none)."),
                                        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption benchOption(QStringLiteral("bench"),
                                         QStringLiteral("Bench file (default $%1).")
                                             .arg(QLatin1String(BenchFile::EnvironmentVariable)),
                                         QStringLiteral("file"));
    parser.addOption(logOption);
    parser.addOption(rateOption);
    parser.addOption(benchOption);
    parser.addPositionalArgument(QStringLiteral("socket"), QStringLiteral("Socket to listen on."));
    parser.process(app);

    QTextStream err(stderr);
    if (parser.positionalArguments().size() != 1) {
        err << "pultrane-emulator: exactly one socket path expected\n";
        return 2;
    }
    bool rateOk = false;
    const int meterRate = parser.value(rateOption).toInt(&rateOk);
    if (!rateOk || meterRate < 0 || meterRate > EmulatorServer::MaxMeterRate) {
        err << "pultrane-emulator: --meter-rate needs a whole number from 0 to "
            << EmulatorServer::MaxMeterRate << "\n";
        return 2;
    }
    const QString benchPath =
        parser.isSet(benchOption) ? parser.value(benchOption) : BenchFile::pathFromEnvironment();
    if (benchPath.isEmpty()) {
        err << "pultrane-emulator: no bench file (--bench or "
            << BenchFile::EnvironmentVariable << ")\n";
        return 2;
    }
    BenchFile bench;
    if (!bench.load(benchPath)) {
        err << "pultrane-emulator: " << bench.errorString() << "\n";
        return 2;
    }

    QFile logFile;
    if (parser.isSet(logOption)) {
        logFile.setFileName(parser.value(logOption));
        if (!logFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            err << "pultrane-emulator: cannot write " << logFile.fileName() << ": "
                << logFile.errorString() << "\n";
            return 2;
        }
    } else {
        logFile.open(stdout, QIODevice::WriteOnly | QIODevice::Text);
    }

    EmulatorServer server;
    QObject::connect(&server, &EmulatorServer::message,
                     [&err](const QString &text) { err << "pultrane-emulator: " << text << Qt::endl; });
    QObject::connect(&server, &EmulatorServer::frameReceived,
                     [&logFile](const QString &, const QByteArray &frame) {
                         logFile.write(hexLine(frame).toLatin1() + '\n');
                         logFile.flush();
                     });
    server.setBenchPath(benchPath);
    server.setMeterRate(meterRate);
    const QString socketPath = parser.positionalArguments().constFirst();
    if (!server.listen(socketPath)) {
        err << "pultrane-emulator: cannot listen on " << socketPath << ": "
            << server.errorString() << "\n";
        return 1;
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_signalPipe) != 0) {
        err << "pultrane-emulator: cannot set up signal handling\n";
        return 1;
    }
    QSocketNotifier signalNotifier(s_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, [&server] {
        char c = 0;
        if (::read(s_signalPipe[0], &c, 1) != 1)
            return;
        if (c == SIGUSR1)
            server.unplug();
        else
            QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    const int rc = app.exec();
    server.close();
    QFile::remove(socketPath);
    return rc;
}
