/*
 * Carries out a firmware install from a downloaded archive and maps its outcome to a status text.
 * An Asker records the page that asked and the device hold of its nearest DeviceHolder ancestor.
 * fromArchive checks that Asker before anything is unpacked. It then unpacks the archive, flashes
 * the first image through the caller's Flash function, and removes the folder.
 */
#include "dialogs/FirmwareInstall.h"

#include "app/ProgramHelpers.h"
#include "dialogs/DialogForm.h"
#include "dialogs/UpdateArchive.h"

#include <QDebug>
#include <QStringList>

const FirmwareInstall::DeviceHolder *FirmwareInstall::holderOf(const QWidget *page)
{
    // Walks up from the page itself through its parents, so the nearest holder wins.
    for (const QWidget *w = page; w; w = w->parentWidget()) {
        if (const auto *holder = dynamic_cast<const DeviceHolder *>(w))
            return holder;
    }
    return nullptr;
}

FirmwareInstall::Asker::Asker(QWidget *page) : m_page(page)
{
    // A page with no holder among its ancestors keeps m_inConsole false, and mayFlash then depends
    // only on the page being shown.
    if (const DeviceHolder *holder = holderOf(page)) {
        m_inConsole = true;
        m_hold = holder->deviceHold();
    }
}

bool FirmwareInstall::Asker::mayFlash() const
{
    // The QPointer becomes null once the page is destroyed, so a deleted page counts as gone.
    if (!m_page || !m_page->isVisible())
        return false;
    if (!m_inConsole)
        return true;
    // The console outlives its page: while the page is there, so is it.
    const DeviceHolder *holder = holderOf(m_page);
    // A hold of 0 at asking time never allows a flash. A console that took a new device since then
    // has a different hold number, so it fails the comparison.
    return holder && m_hold != 0 && holder->deviceHold() == m_hold;
}

FirmwareInstall::Outcome FirmwareInstall::fromArchive(const QString &archivePath, const QString &directory,
                                                      const Asker &asker, const Flash &flash)
{
    qDebug() << "成功打开";
    // Stays NoImage when the archive unpacks but no readable "*.bin" is found.
    Outcome outcome = Outcome::NoImage;
    // Checked before unzipping, so a page that is no longer allowed leaves nothing unpacked or
    // flashed.
    if (!asker.mayFlash()) {
        qWarning() << "firmware not flashed: the page that asked for it is no longer shown, or its console no "
                      "longer holds the device it asked for";
        outcome = Outcome::PageGone;
    } else if (!unzipArchive(archivePath, directory)) {
        outcome = Outcome::NotUnpacked;
    } else {
        const QStringList images = readableFilesMatching(directory, QStringLiteral("*.bin"));
        if (!images.isEmpty()) {
            // The listing gives bare names, so the folder is joined onto them.
            const QString path = directory + QLatin1Char('/') + images.first();
            qDebug() << "更新固件  : " << path;
            outcome = flash(path) ? Outcome::Flashed : Outcome::FlashFailed;
        }
    }
    // The folder the archive was unpacked into, wherever the current
    // directory is by now.
    qDebug() << (removeDirectoryRecursively(directory) ? "删除成功" : "删除失败");
    // The directory is removed on every path, including PageGone.
    return outcome;
}

QString FirmwareInstall::statusText(Outcome outcome)
{
    using DialogForm::text;
    switch (outcome) {
    case Outcome::Flashed:
        return text("设备自动重启中", "Device automatically restarting");
    case Outcome::NotUnpacked:
        return text("固件包无法解压", "The firmware package could not be unpacked");
    case Outcome::NoImage:
        return text("固件包中没有固件", "The firmware package holds no firmware image");
    case Outcome::FlashFailed:
    // FlashFailed and PageGone both fall through to the generic failure text below.
    case Outcome::PageGone:
        break;
    }
    return text("固件更新失败", "Firmware update failed");
}
