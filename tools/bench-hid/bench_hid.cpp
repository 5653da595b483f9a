// Throughput of the HID report path over the in-process emulated link.
//
//   WriteFrames        frames encoded by vx_hid_new::sendFrame and written
//                      through HidPort to the link, per second.
//   ReceiveBurst/N     N reports written at once by the device, read and
//                      decoded on the receive thread and delivered to a slot
//                      on the GUI thread; items/s and process CPU per report.
//   MeterStream8000    the device streams 8000 reports/s for one second; the
//                      counters give the share delivered and how busy the GUI
//                      thread was (its CPU time over the wall time).
//   ConsoleMeters/N    the real path: a Bravik console built and shown on the
//                      offscreen platform takes the device over on the
//                      emulated link, which then streams N meter reports/s.
//                      Per second of stream: GUI-thread CPU (the thread's CPU
//                      clock, % of one core), meter repaints (paint events of
//                      the meter bars and lamps), frames painted by the window,
//                      and the hand-off's largest queue.
//
//   bench-hid [--help] [google-benchmark options, e.g. --benchmark_filter=Console]

#include "EmulatedDevice.h"
#include "EmulatedHidDevice.h"

#include "app/Globals.h"
#include "consoles/MainWindow_Bravik.h"
#include "device/HidDeviceHolder.h"
#include "device/HidReceiveThread.h"
#include "device/vx_hid_new.h"
#include "device/vx_hid_new_recv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

double cpuSeconds(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Runs the GUI thread's event loop (blocking while idle) until the
// deliveries reach target or the time-out passes.
bool pumpUntil(QEventLoop &loop, const long long &delivered, long long target, int timeoutMs)
{
    if (delivered >= target)
        return true;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    loop.exec();
    return delivered >= target;
}

void WriteFrames(benchmark::State &state)
{
    EmulatedHidDevice hid;
    hid.setRecording(false);
    if (!hid.openIntoGlobalHandle()) {
        state.SkipWithError("cannot open the emulated device");
        return;
    }
    int32_t value = 0;
    for (auto _ : state) {
        const int rc = vx_hid_new().sendFrame(vx_hid_new::frame(0x2105, ++value));
        benchmark::DoNotOptimize(rc);
    }
    state.SetItemsProcessed(state.iterations());
    hid.closeGlobalHandle();
}
BENCHMARK(WriteFrames);

void ReceiveBurst(benchmark::State &state)
{
    const int burst = int(state.range(0));
    EmulatedHidDevice hid;
    if (!hid.openIntoGlobalHandle()) {
        state.SkipWithError("cannot open the emulated device");
        return;
    }
    vx_hid_new_recv thread;
    QEventLoop loop;
    long long delivered = 0;
    long long target = 0;
    long long checksum = 0;
    QObject::connect(&thread, &vx_hid_new_recv::vx_hid_new_recv_update,
                     [&](vx_hid_new::CustomHidFrameInfo chfi) {
                         checksum += chfi.value;
                         if (++delivered >= target)
                             loop.quit();
                     });
    thread.startReading(gHidHandle->dev);

    QByteArray reports;
    for (int i = 0; i < burst; ++i)
        reports += EmulatedDevice::inputReport(uint16_t(0x2104 + ((i % 4) << 8)), -i);

    const double cpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        target = delivered + burst;
        hid.injectRaw(reports);
        if (!pumpUntil(loop, delivered, target, 10000)) {
            state.SkipWithError("reports were lost");
            break;
        }
    }
    const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    state.SetItemsProcessed(delivered);
    state.counters["cpu_us_per_report"] = delivered ? cpu * 1e6 / double(delivered) : 0.0;
    benchmark::DoNotOptimize(checksum);
    thread.stopReading();
    hid.closeGlobalHandle();
}
BENCHMARK(ReceiveBurst)->Arg(64)->Arg(1024)->UseRealTime()->Unit(benchmark::kMicrosecond);

void MeterStream8000(benchmark::State &state)
{
    EmulatedHidDevice hid(QStringLiteral("Halcor"));
    if (!hid.openIntoGlobalHandle()) {
        state.SkipWithError("cannot open the emulated device");
        return;
    }
    vx_hid_new_recv thread;
    long long delivered = 0;
    QObject::connect(&thread, &vx_hid_new_recv::vx_hid_new_recv_update,
                     [&delivered](vx_hid_new::CustomHidFrameInfo) { ++delivered; });
    thread.startReading(gHidHandle->dev);

    double guiBusy = 0;
    double wall = 0;
    for (auto _ : state) {
        hid.setMeterRate(8000);
        QElapsedTimer t;
        t.start();
        const double gui0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        guiBusy += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - gui0;
        wall += double(t.nsecsElapsed()) * 1e-9;
        hid.setMeterRate(0);
    }
    state.counters["reports_per_s"] = double(delivered) / wall;
    state.counters["gui_thread_busy_pct"] = 100.0 * guiBusy / wall;
    thread.stopReading();
    hid.closeGlobalHandle();
}
BENCHMARK(MeterStream8000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Counts paint events of the meter bars and lamps, and of the window.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *window) : m_window(window) {}
    long long meters = 0;
    long long frames = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (qobject_cast<QProgressBar *>(watched))
                ++meters;
            else if (watched == m_window)
                ++frames;
        }
        return false;
    }

private:
    QWidget *m_window;
};

void ConsoleMeters(benchmark::State &state)
{
    const int rate = int(state.range(0));
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    qputenv("PULTRANE_REGISTRY", dir.filePath(QStringLiteral("registry.ini")).toUtf8());
    WS_DATA_PATH = dir.path();
    gSystemSetting = SystemSettingData();
    gSystemSetting.CurrentModel = QStringLiteral("Bravik");
    QFile settings(dir.filePath(QStringLiteral("sound_card_workspace_file.VXconfig")));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("{}");
    settings.close();

    EmulatedHidDevice hid(QStringLiteral("Bravik"));
    std::unique_ptr<MainWindow_Bravik> console(new MainWindow_Bravik);
    if (!hid.openIntoGlobalHandle()) {
        state.SkipWithError("cannot open the emulated device");
        return;
    }
    console->deal_MainWindowOpen();
    QElapsedTimer wait;
    wait.start();
    while (!(gDeviceConnected == 1 && gNeedSync == 0) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!(gDeviceConnected == 1 && gNeedSync == 0)) {
        state.SkipWithError("the console did not take the device over");
        return;
    }
    console->show();
    PaintCounter counter(console.get());
    qApp->installEventFilter(&counter);
    HidReceiveThread *receiver = console->receiveThread();

    double gui = 0;
    double wall = 0;
    long long meters = 0;
    long long frames = 0;
    for (auto _ : state) {
        hid.setMeterRate(rate);
        QEventLoop settle;   // let the stream reach its pace
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();
        counter.meters = counter.frames = 0;
        QElapsedTimer t;
        t.start();
        const double gui0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        gui += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - gui0;
        wall += double(t.nsecsElapsed()) * 1e-9;
        meters += counter.meters;
        frames += counter.frames;
        hid.setMeterRate(0);
    }
    qApp->removeEventFilter(&counter);
    state.counters["gui_cpu_pct"] = 100.0 * gui / wall;
    state.counters["meter_repaints_per_s"] = double(meters) / wall;
    state.counters["window_paints_per_s"] = double(frames) / wall;
    if (receiver)
        state.counters["queue_high_water"] = receiver->queueHighWater();
    console->deal_MainWindowHide();
    console.reset();
    HidDeviceHolder::closeCurrent();
}
BENCHMARK(ConsoleMeters)->Arg(1000)->Arg(8000)->Arg(16000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void printUsage(QTextStream &out)
{
    out << "usage: bench-hid [--help] [benchmark options]\n"
           "Throughput of the HID report path over the in-process emulated link:\n"
           "  WriteFrames, ReceiveBurst/N, MeterStream8000, and ConsoleMeters/N (a Bravik\n"
           "  console shown offscreen while the link streams N meter reports/s: GUI-thread\n"
           "  CPU, meter repaints and window paints per second).\n"
           "Options are Google Benchmark's (all start with --benchmark_ or --v), e.g.\n"
           "  --benchmark_filter=ConsoleMeters   --benchmark_format=json\n";
}

} // namespace

int main(int argc, char **argv)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            printUsage(out);
            return 0;
        }
        if (std::strncmp(arg, "--benchmark_", 12) != 0 && std::strncmp(arg, "--v=", 4) != 0) {
            err << "bench-hid: unknown option '" << arg << "' (see bench-hid --help)\n";
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
