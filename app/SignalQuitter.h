#pragma once

// Turns SIGTERM and SIGINT into a normal quit of the event loop, as the
// tray's Exit does, so the regular shutdown (auto-save, last-opened names,
// release of the single-instance claim) runs. The signal handler only writes
// one byte to a pipe; the quit happens on the GUI thread.

#include <QObject>

class QSocketNotifier;

class SignalQuitter : public QObject
{
    Q_OBJECT

public:
    explicit SignalQuitter(QObject *parent = nullptr);
    ~SignalQuitter() override;

    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    void quitRequested(int signalNumber);

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
};
