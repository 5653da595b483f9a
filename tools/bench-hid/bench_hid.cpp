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

#include "EmulatedDevice.h"
#include "EmulatedHidDevice.h"

#include "device/HidDeviceHolder.h"
#include "device/vx_hid_new.h"
#include "device/vx_hid_new_recv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QThread>
#include <benchmark/benchmark.h>
#include <ctime>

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
