#pragma once

// Flashes a firmware image through the driver's DFU functions, reporting the
// percentage done after each progress query (20, 60, 99, 100 for a device
// that reports 80, 40, 1, 0 percent to go). Runs on the GUI thread; each
// query processes events for about 200 ms.

#include <QString>

#include <functional>

class FirmwareFlasher
{
public:
    // The DFU calls, replaceable in tests (an empty function restores the driver's).
    struct Driver
    {
        std::function<int(const QString &path, unsigned position)> start;   // status, 0 = success
        std::function<int()> progress;                                      // DFU_getProgress
        std::function<void()> end;
    };
    static void setDriver(const Driver &driver);

    // True when the device reported the download finished; false when it
    // could not be started, failed or stalled.
    static bool flash(const QString &imagePath, unsigned devicePosition,
                      const std::function<void(int percentDone)> &show);
};

class QWidget;

// The open-file dialog for a firmware image of the named model, titled
// "打开" / "Open", in the current directory, filtered to "<Model>*.bin".
// Empty when cancelled, when the parent went away or off screen while the
// dialog was up (OwnedDialog), or for a name that is none of the five models.
// Tests replace the dialog with setChooser.
class FirmwareImageChooser
{
public:
    using Chooser = std::function<QString(QWidget *parent, const QString &caption, const QString &directory,
                                          const QString &filter)>;
    static QString choose(QWidget *parent, const QString &modelName);
    static void setChooser(Chooser chooser);
};
