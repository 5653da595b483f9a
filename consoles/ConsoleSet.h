#pragma once

// ConsoleSet: the five console windows, each built when it is first needed.
//
// Start-up shows only the connection dialog. A console is built (and wired
// both ways to the dialog) the first time the dialog addresses its model:
// the dialog's open, hide or close signal for that model builds it and then
// delivers the call, so the console's signals exist before its device can
// answer, its workspace is loaded before the first answer and its full sync
// goes out on that answer as if it had been built at start-up.
//
//     auto *dialog = new HidConnectDialog();
//     ConsoleSet consoles(dialog);
//     QObject::connect(&consoles, &ConsoleSet::built, ...);   // e.g. placing a window
//     ... app.exec() ...
//     delete dialog;
//     consoles.closeAll();   // in reverse order: deletes the built ones, and
//                            // makes the exit writes of the others without
//                            // building them
//
// A console is built as at start-up, with no device answered (so loading its
// workspace sends nothing), and building it leaves the program-wide device
// state (connected, sync due, brightness, standby, mobile mode) as it was: a
// console built late neither writes to nor resets the device another console
// serves.

#include "device/DeviceModel.h"

#include <QObject>
#include <QPointer>

#include <array>

class ConsoleBase;
class HidConnectDialog;

class ConsoleSet : public QObject
{
    Q_OBJECT

public:
    explicit ConsoleSet(HidConnectDialog *dialog, QObject *parent = nullptr);
    ~ConsoleSet() override;   // closeAll()

    // The console of a model; null while it has not been built.
    ConsoleBase *console(DeviceModel model) const;
    // The console of a model, built and wired now if needed (null once the
    // set is closed).
    ConsoleBase *ensure(DeviceModel model);
    // Builds every console not built yet, in the order Dalvo, Gorvan, Bravik,
    // Fennic, Halcor.
    void buildRemaining();
    // In reverse order (Halcor, Fennic, Bravik, Gorvan, Dalvo): deletes each
    // built console, which saves its workspace and records it as last
    // opened; a console never needed is not built, its workspace layer
    // writes the same files (WorkspaceStorage::closeWithoutSelector). No
    // console is built afterwards.
    void closeAll();

    // The tray's or a second start's "open": every built console may show
    // itself (only the connected, current model does).
    void openWindows();

signals:
    // A console was just built and wired; the dialog's call that needed it
    // follows.
    void built(ConsoleBase *console);

private:
    static constexpr int kCount = 5;
    int indexOf(DeviceModel model) const;

    QPointer<HidConnectDialog> m_dialog;
    std::array<ConsoleBase *, kCount> m_consoles{};
    bool m_closed = false;
};
