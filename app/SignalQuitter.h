#pragma once

// Turns SIGTERM and SIGINT into a normal quit of the event loop, as the
// tray's Exit does, so the regular shutdown (auto-save, last-opened names,
// release of the single-instance claim) runs.
//
//     int main(int argc, char *argv[])
//     {
//         SignalQuitter::installHandlers();          // the very first line
//         ...
//         if (SignalQuitter::signalReceived())       // before each step that
//             return 0;                              // would need undoing
//         QApplication app(argc, argv);
//         SignalQuitter signalQuitter;               // quits the event loop
//         ...
//         return app.exec();
//     }
//
// The handler is async-signal-safe: it records the signal in a flag and
// writes one byte to a pipe. A signal that arrives before the event loop runs
// stays in the pipe and quits the loop as soon as it starts. The handlers stay
// installed for the rest of the process, so a signal during the shutdown lets
// that shutdown finish instead of killing the process.

#include <QObject>

class QSocketNotifier;

class SignalQuitter : public QObject
{
    Q_OBJECT

public:
    // Installs the SIGTERM and SIGINT handlers (once per process).
    static void installHandlers();
    // The number of the first SIGTERM or SIGINT caught, 0 while none came.
    static int signalReceived();

    // Installs the handlers if that has not happened yet and watches the pipe.
    explicit SignalQuitter(QObject *parent = nullptr);
    ~SignalQuitter() override;

    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    void quitRequested(int signalNumber);

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
};
