#pragma once

// Installs a downloaded firmware archive, the same way from the connection
// dialog's firmware panel and from the update page: unpack the archive into
// its folder, take the first readable "*.bin" image by name, flash it, and
// remove that folder whatever happened. The image is flashed only
// while the page that asked for it is on screen, where the flash shows its
// progress; a page that went away meanwhile (its console lost the device)
// gets nothing flashed.
//
//     const auto outcome = FirmwareInstall::fromArchive(zipPath, extractDir, this,
//                                                       [this](const QString &image) { return flashImage(image); });
//     statusLine->setText(FirmwareInstall::statusText(outcome));

#include <QString>

#include <functional>

class QWidget;

class FirmwareInstall
{
public:
    enum class Outcome {
        Flashed,       // the device reported the download finished
        NotUnpacked,   // the archive could not be unpacked
        NoImage,       // it holds no readable image
        FlashFailed,   // the flash could not be started, failed or stalled
        PageGone,      // the page was no longer on screen: nothing unpacked or flashed
    };
    // Flashes the image at the path with the page's progress display; true
    // when the device reported the download finished.
    using Flash = std::function<bool(const QString &imagePath)>;

    static Outcome fromArchive(const QString &archivePath, const QString &directory, const QWidget *page,
                               const Flash &flash);

    // The page's status line for an outcome, in the program's language:
    // "设备自动重启中" / "Device automatically restarting" after a flash, else
    // what went wrong.
    static QString statusText(Outcome outcome);
};
