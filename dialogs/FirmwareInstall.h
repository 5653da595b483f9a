#pragma once

// Installs a downloaded firmware archive, the same way from the connection
// dialog's firmware panel and from the update page: unpack the archive into
// its folder, take the first readable "*.bin" image by name, flash it, and
// remove that folder whatever happened. The image is flashed only for the
// one who asked for it (Asker): the page that asked must still be on screen,
// where the flash shows its progress, and when the page sits in a console,
// that console must still hold the device it held when the flash was asked
// for. A page that went away meanwhile, or whose console let its device go
// or lost it (even when it holds a device again), gets nothing flashed.
//
//     m_asker = FirmwareInstall::Asker(this);      // when the user asks
//     ... the archive has arrived:
//     const auto outcome = FirmwareInstall::fromArchive(zipPath, extractDir, m_asker,
//                                                       [this](const QString &image) { return flashImage(image); });
//     statusLine->setText(FirmwareInstall::statusText(outcome));

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class FirmwareInstall
{
public:
    enum class Outcome {
        Flashed,       // the device reported the download finished
        NotUnpacked,   // the archive could not be unpacked
        NoImage,       // it holds no readable image
        FlashFailed,   // the flash could not be started, failed or stalled
        PageGone,      // the asker may no longer flash: nothing unpacked or flashed
    };
    // Flashes the image at the path with the page's progress display; true
    // when the device reported the download finished.
    using Flash = std::function<bool(const QString &imagePath)>;

    // A window that holds a device (a console): a number of its own for
    // each time it takes one, 0 while it holds none.
    class DeviceHolder
    {
    public:
        virtual quint64 deviceHold() const = 0;

    protected:
        ~DeviceHolder() = default;
    };

    // Who asked for a flash, taken when the user asks: the page that shows
    // the flash and the hold of the console it sits in (the nearest
    // DeviceHolder among the widgets it sits in), if any.
    class Asker
    {
    public:
        Asker() = default;   // nobody: may never flash
        explicit Asker(QWidget *page);
        // The page is on screen and, when it sits in a console, that console
        // holds a device and still the one it held when asked.
        bool mayFlash() const;

    private:
        QPointer<QWidget> m_page;
        bool m_inConsole = false;
        quint64 m_hold = 0;
    };

    static Outcome fromArchive(const QString &archivePath, const QString &directory, const Asker &asker,
                               const Flash &flash);

    // The page's status line for an outcome, in the program's language:
    // "设备自动重启中" / "Device automatically restarting" after a flash, else
    // what went wrong.
    static QString statusText(Outcome outcome);

private:
    static const DeviceHolder *holderOf(const QWidget *page);
};
