/*
 * Runs the update page, a fixed-size form with a software section and a firmware section whose
 * version and status texts are set by its callers. Downloads for either section go through one
 * lazily created ArchiveDownload; only one runs at a time, and m_kind routes its progress and
 * completion to the right section. A software archive is unpacked and its first readable installer
 * started before the program quits. A firmware archive goes to FirmwareInstall, which flashes
 * through flashImage, and any failure restores the section's saved text with a reason.
 */
#include "dialogs/CHECKUPDATA.h"

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "app/ProgramHelpers.h"
#include "app/SettingsFile.h"
#include "device/AsioFunctions.h"
#include "device/AudioDeviceRecord.h"
#include "dialogs/ArchiveDownload.h"
#include "dialogs/DialogForm.h"
#include "dialogs/FirmwareFlasher.h"
#include "dialogs/FirmwareInstall.h"
#include "dialogs/UpdateArchive.h"
#include "platform/ExternalLauncher.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Enabled buttons have light grey text and a grey hover border; the disabled look dims the text
// and drops the hover rule.
const char kEnabledLook[] =
    "QPushButton{background-color: rgb(80, 80, 80); color: rgb(161,161,161); border:none; border-radius: 2px;"
    " font-size: 10px;} QPushButton:hover{border: 2px solid gray; border-radius: 3px;}";
const char kDisabledLook[] =
    "QPushButton{background-color: rgb(80, 80, 80); color: rgb(61,61,61); border:none; border-radius: 2px;"
    " font-size: 10px;}";

} // namespace

using DialogForm::text;

// buildForm() must run first because it creates every widget used below; connectSlotsByName() runs
// last and binds the on_<object name>_<signal> slots to the names buildForm() gave the widgets.
CHECKUPDATA::CHECKUPDATA(QWidget *parent) : QWidget(parent)
{
    buildForm();
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    label_HalcorTips1->hide();
    label_HalcorTips2->hide();
    label_HalcorTips3->hide();
    setWindowTitle(text("检查更新", "Check for updates"));
    label_Head1->setText(text("软件更新", "Software update"));
    label_Head2->setText(text("设备固件更新", "Device firmware update"));
    checkBox_AutoCheckUpdate->setText(text("下次不再提醒", "Don't check for updates"));
    label_HalcorTips1->setText(text("Halcor固件更新流程：", "Halcor firmware update process:"));
    label_HalcorTips2->setText(text("  1、设备关机", "  1.Turn off the device."));
    label_HalcorTips3->setText(
        text("  2、按住GAIN1的同时开机，进入DFU模式", "  2.Press and hold GAIN1 while powering on to enter DFU."));
    pushButton_Update->setText(text("更新", "Update"));
    pushButton_FirmwareUpdate->setText(text("更新固件", "Update firmware"));
    pushButton_Handmovement->setText(text("手动更新固件", "Manually updating"));
    // The shared font is saved and restored around the 11-pixel size, so other users of gFont keep
    // their setting.
    gFont.save();
    gFont.setPixelSize(11);
    label_Head1->setFont(gFont.font());
    label_Head2->setFont(gFont.font());
    gFont.restore();
    // The progress bars and their labels stay hidden until a download or flash reports progress,
    // and the checkbox stays hidden until setAutomaticLayout() shows it.
    progressBar->hide();
    label_Progress->hide();
    progressBar_Firmware->hide();
    label_FirmwareProgress->hide();
    checkBox_AutoCheckUpdate->hide();
    QMetaObject::connectSlotsByName(this);
}

CHECKUPDATA::~CHECKUPDATA() = default;

void CHECKUPDATA::buildForm()
{
    // The page starts at 300 by 290 pixels; its height is later fixed by setManualLayout() or
    // setAutomaticLayout().
    DialogForm::setUpPage(this, "CHECKUPDATA", 300, 290, QStringLiteral(
        // The rules name the page's own widgets (its direct children), so
        // the file dialog of a manual update keeps its own look.
        "QWidget#CHECKUPDATA{background-color: rgb(31, 31, 31);}"
        " QWidget#CHECKUPDATA > QLabel{color: rgb(216, 216, 216); font-size: 10px; background-color: rgb(31, 31, 31);}"
        " QWidget#CHECKUPDATA > QCheckBox{color: rgb(216, 216, 216); font-size: 10px;"
        " background-color: rgb(31, 31, 31);}"
        " QWidget#CHECKUPDATA > QProgressBar{border-radius: 5px; background-color: #2e2e2e;}"
        " QWidget#CHECKUPDATA > QProgressBar::chunk{border-radius: 5px; background-color: #009641;}")
        + DialogForm::checkBoxIndicatorRules("CHECKUPDATA"));

    using DialogForm::place;
    auto label = [this](const char *name, int x, int y, int w, int h) { return place<QLabel>(this, name, x, y, w, h); };
    auto button = [this](const char *name, int x, int y, int w, int h) {
        auto *b = place<QPushButton>(this, name, x, y, w, h);
        b->setStyleSheet(QLatin1String(kEnabledLook));
        return b;
    };
    auto bar = [this](const char *name, int x, int y, int w, int h) {
        auto *b = place<QProgressBar>(this, name, x, y, w, h);
        b->setTextVisible(false);
        return b;
    };
    const QString statusStyle = QStringLiteral("color: rgb(153, 153, 148);");
    label_Head1 = label("label_Head1", 10, 6, 231, 21);
    label_Version = label("label_Version", 20, 40, 260, 20);
    label_UpVersion = label("label_UpVersion", 20, 67, 280, 20);
    pushButton_Update = button("pushButton_Update", 30, 95, 90, 26);
    // The bar shares the Update button's place, and the button is hidden while a download runs, so
    // the bar shows there.
    progressBar = bar("progressBar", 20, 95, 260, 16);
    label_Progress = label("label_Progress", 50, 116, 200, 14);
    label_Head2 = label("label_Head2", 10, 140, 231, 21);
    label_FirmwareVersion = label("label_FirmwareVersion", 20, 173, 260, 20);
    label_UpFirmwareProgress = label("label_UpFirmwareProgress", 20, 200, 280, 20);
    pushButton_FirmwareUpdate = button("pushButton_FirmwareUpdate", 30, 226, 95, 26);
    pushButton_Handmovement = button("pushButton_Handmovement", 135, 226, 95, 26);
    // The firmware bar overlaps the two firmware buttons in the same way.
    progressBar_Firmware = bar("progressBar_Firmware", 20, 226, 260, 16);
    label_FirmwareProgress = label("label_FirmwareProgress", 50, 247, 200, 14);
    checkBox_AutoCheckUpdate = place<QCheckBox>(this, "checkBox_AutoCheckUpdate", 20, 260, 271, 18);
    // The tip labels overlap the firmware labels until showHalcorTips() moves them.
    label_HalcorTips1 = label("label_HalcorTips1", 20, 170, 260, 20);
    label_HalcorTips2 = label("label_HalcorTips2", 20, 200, 260, 20);
    label_HalcorTips3 = label("label_HalcorTips3", 20, 200, 260, 20);
    label_HalcorTips1->setStyleSheet(QStringLiteral("color: rgb(200, 200, 200);"));
    for (QLabel *l : {label_Version, label_UpVersion, label_FirmwareVersion, label_UpFirmwareProgress}) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setStyleSheet(statusStyle);
    }
    for (QLabel *l : {label_Progress, label_FirmwareProgress}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(statusStyle);
    }
    label_Head1->setStyleSheet(QStringLiteral("font-size: 12px;"));
    label_Head2->setStyleSheet(QStringLiteral("font-size: 12px;"));
}

// Every button state change goes through here, so the enabled flag and the look stay matched.
void CHECKUPDATA::setButtonLook(QPushButton *button, bool enabled)
{
    button->setEnabled(enabled);
    button->setStyleSheet(QLatin1String(enabled ? kEnabledLook : kDisabledLook));
}

// ---- section texts ----------------------------------------------------------

void CHECKUPDATA::showSoftwareSection(const QString &current, const QString &status, bool updatable)
{
    label_Version->setText(text("当前版本：", "Current version：") + current);
    label_UpVersion->setText(status);
    pushButton_Update->setText(text("更新", "Update"));
    // Only an updatable state enables the button; the failed and latest states disable it.
    setButtonLook(pushButton_Update, updatable);
}

void CHECKUPDATA::showFirmwareSection(const QString &current, const QString &status, bool updatable)
{
    label_FirmwareVersion->setText(text("当前固件版本：", "Current firmware version：") + current);
    label_UpFirmwareProgress->setText(status);
    pushButton_FirmwareUpdate->setText(text("更新固件", "Update firmware"));
    setButtonLook(pushButton_FirmwareUpdate, updatable);
    pushButton_Handmovement->setText(text("手动更新固件", "Manually updating"));
}

void CHECKUPDATA::showSoftwareCheckFailed(QString current)
{
    showSoftwareSection(current, text("连接失败，请重试或者手动更新", "Connection failed, please try again or manually update"),
                        false);
}

void CHECKUPDATA::showSoftwareLatest(QString current)
{
    showSoftwareSection(current, text("当前为最新版本", "Currently the latest version"), false);
}

void CHECKUPDATA::showSoftwareUpdatable(QString current, QString latest)
{
    showSoftwareSection(current, text("可更新版本：", "Updatable version：") + latest, true);
}

void CHECKUPDATA::showFirmwareCheckFailed(QString current)
{
    showFirmwareSection(current, text("连接失败，请重试或者手动更新", "Connection failed, please try again or manually update"),
                        false);
}

void CHECKUPDATA::showFirmwareLatest(QString current)
{
    showFirmwareSection(current, text("当前固件为最新版本", "The current firmware is the latest version!"), false);
}

void CHECKUPDATA::showFirmwareUpdatable(QString current, QString latest)
{
    showFirmwareSection(current, text("可更新固件版本：", "Updatable firmware version：") + latest, true);
}

void CHECKUPDATA::setManualLayout()
{
    pushButton_Handmovement->show();
    checkBox_AutoCheckUpdate->hide();
    // Minimum and maximum heights are set equal to fix the height; the Halcor model gets 30 more
    // pixels, 300 instead of 270.
    const int height = gSystemSetting.CurrentModel == QLatin1String("Halcor") ? 300 : 270;
    setMinimumHeight(height);
    setMaximumHeight(height);
}

void CHECKUPDATA::setAutomaticLayout()
{
    pushButton_Handmovement->hide();
    checkBox_AutoCheckUpdate->show();
    // The automatic layout, which shows the checkbox, is 20 pixels taller: 320 for Halcor, 290
    // otherwise.
    const int height = gSystemSetting.CurrentModel == QLatin1String("Halcor") ? 320 : 290;
    setMinimumHeight(height);
    setMaximumHeight(height);
}

void CHECKUPDATA::showHalcorTips()
{
    label_HalcorTips1->show();
    label_HalcorTips2->show();
    label_HalcorTips3->show();
    // All moves are relative to the current position, so a second call shifts everything again; on
    // the first call the first tip goes from y 170 to 215 and the second from 200 to 240.
    auto shift = [](QWidget *w, int dy) { w->move(w->x(), w->y() + dy); };
    shift(checkBox_AutoCheckUpdate, 30);
    shift(label_HalcorTips1, 45);
    shift(label_HalcorTips2, 40);
    shift(label_HalcorTips3, 65);
    for (QLabel *l : {label_HalcorTips1, label_HalcorTips2, label_HalcorTips3})
        l->resize(l->width() + 20, l->height());
    shift(label_FirmwareVersion, -6);
    shift(label_UpFirmwareProgress, -10);
    shift(pushButton_FirmwareUpdate, 200);
    shift(pushButton_Handmovement, 200);
}

// ---- downloads ----------------------------------------------------------------

void CHECKUPDATA::on_pushButton_Update_clicked()
{
    slotUpdateNow(m_softwareUrl);
}

void CHECKUPDATA::on_pushButton_FirmwareUpdate_clicked()
{
    slotUpdateNowFirmware(m_firmwareUrl);
}

void CHECKUPDATA::slotUpdateNow(QString m_strUrl)
{
    startDownload(Kind::Program, m_strUrl);
}

void CHECKUPDATA::slotUpdateNowFirmware(QString m_strUrl)
{
    startDownload(Kind::Firmware, m_strUrl);
}

void CHECKUPDATA::startDownload(Kind kind, const QString &url)
{
    // A click while a download runs is ignored.
    if (m_download && m_download->isRunning())
        return;
    // The network manager and the download, with their connections, are created on the first
    // request and reused by every later one.
    if (!m_NetManagerDown) {
        qDebug() << "m_NetManagerDown == NULL";
        m_NetManagerDown = new QNetworkAccessManager(this);
        m_download = new ArchiveDownload(m_NetManagerDown, this);
        // Queued, so the completion handlers run after ArchiveDownload's replyFinished has
        // returned.
        connect(m_download, &ArchiveDownload::finished, this, &CHECKUPDATA::downloadFinished, Qt::QueuedConnection);
        connect(m_download, &ArchiveDownload::progress, this, [this](qint64 received, qint64 total) {
            // Progress goes to the section of the download in flight; with m_kind at None it is
            // dropped.
            if (m_kind == Kind::Program)
                onDownloadProgress(received, total);
            else if (m_kind == Kind::Firmware)
                onDownloadFirmwareProgress(received, total);
        });
    }
    qDebug() << "connect(m_NetManagerDown) ";
    // The section texts are saved so that restoreSection() can put the version line back after a
    // failure.
    m_savedVersion = label_Version->text();
    m_savedUpVersion = label_UpVersion->text();
    m_savedFirmwareVersion = label_FirmwareVersion->text();
    m_savedUpFirmware = label_UpFirmwareProgress->text();
    m_kind = kind;
    if (kind == Kind::Firmware)
        m_flashAsker = FirmwareInstall::Asker(this);
    // A refused start shows the failure at once and clears m_kind, so no progress is routed.
    if (!m_download->start(url)) {
        qWarning() << "download not started:" << m_download->errorString();
        restoreSection(kind, text("下载失败，请重试", "Download failed, please try again"));
        m_kind = Kind::None;
        return;
    }
    // The directory and archive path are kept for unpacking when the download ends.
    m_extractDir = m_download->directory();
    m_zipPath = m_download->filePath();
    if (kind == Kind::Program) {
        label_Version->setText(text("更新中", "Downloading"));
        label_UpVersion->setText(text("请勿关闭软件", "Do not close the software"));
        pushButton_Update->hide();
    } else {
        showFirmwareBusy();
    }
}

void CHECKUPDATA::showFirmwareBusy()
{
    label_FirmwareVersion->setText(text("更新中", "Downloading"));
    label_UpFirmwareProgress->setText(text("请勿关闭软件", "Do not close the software"));
    pushButton_FirmwareUpdate->hide();
    pushButton_Handmovement->hide();
}

void CHECKUPDATA::showProgress(QProgressBar *bar, QLabel *line, qint64 received, qint64 total)
{
    bar->show();
    line->show();
    // Per mille, so that archives above 2 GiB fit the bar's int range.
    if (total > 0) {
        // Example: 50,000,000 of 200,000,000 bytes gives 250 of 1000; an unknown total (0 or -1)
        // sets the maximum to 0, which QProgressBar shows as a busy indicator.
        bar->setMaximum(1000);
        bar->setValue(int(qBound<qint64>(0, received * 1000 / total, 1000)));
    } else {
        bar->setMaximum(0);
        bar->setValue(0);
    }
    const qint64 ms = m_download ? m_download->elapsedMs() : 0;
    // Speed is bytes per second over the whole download: 2,000,000 bytes after 4000 ms gives
    // 500,000.
    const double speed = ms > 0 ? double(received) * 1000.0 / double(ms) : 0.0;
    line->setText(QStringLiteral("%1 - %2/%3").arg(speedText(speed), sizeText(received), sizeText(qMax<qint64>(total, 0))));
}

void CHECKUPDATA::onDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    showProgress(progressBar, label_Progress, bytesReceived, bytesTotal);
}

void CHECKUPDATA::onDownloadFirmwareProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    showProgress(progressBar_Firmware, label_FirmwareProgress, bytesReceived, bytesTotal);
}

void CHECKUPDATA::downloadFinished(int statusCode, bool ok)
{
    // m_kind is read and cleared first, so late progress is dropped while the handlers below still
    // know the section.
    const Kind kind = m_kind;
    m_kind = Kind::None;
    m_downloadOk = ok;
    // replyFinished_over is emitted for every outcome, before the section is updated.
    emit replyFinished_over(statusCode);
    if (!ok) {
        restoreSection(kind, text("下载失败，请重试", "Download failed, please try again"));
        return;
    }
    if (kind == Kind::Program)
        onReplyFinished(statusCode);
    else if (kind == Kind::Firmware)
        onReplyFinishedFirmware(statusCode);
}

void CHECKUPDATA::restoreSection(Kind kind, const QString &failure)
{
    // Puts the section back in its idle look with the saved version line and the failure text;
    // Kind::None changes nothing.
    if (kind == Kind::Program) {
        progressBar->hide();
        label_Progress->hide();
        label_Version->setText(m_savedVersion);
        label_UpVersion->setText(failure);
        pushButton_Update->show();
    } else if (kind == Kind::Firmware) {
        progressBar_Firmware->hide();
        label_FirmwareProgress->hide();
        label_FirmwareVersion->setText(m_savedFirmwareVersion);
        label_UpFirmwareProgress->setText(failure);
        pushButton_FirmwareUpdate->show();
        // The manual button returns only in the manual layout, where setManualLayout() has hidden
        // the checkbox.
        if (checkBox_AutoCheckUpdate->isHidden())
            pushButton_Handmovement->show();
    }
}

void CHECKUPDATA::onReplyFinished(int statusCode)
{
    // Only a complete download with status 200 is unpacked; downloadFinished has already filtered
    // failures, so this check is a second guard.
    if (statusCode != 200 || !m_downloadOk)
        return;
    qDebug() << "成功打开";
    QString failure;
    if (!unzipArchive(m_zipPath, m_extractDir)) {
        failure = text("更新包无法解压", "The update package could not be unpacked");
    } else {
        // The first readable .exe in the unpacked folder is the installer that is started.
        const QStringList installers = readableFilesMatching(m_extractDir, QStringLiteral("*.exe"));
        if (installers.isEmpty()) {
            failure = text("更新包中没有安装程序", "The update package holds no installer");
        } else if (!ExternalLauncher::startInstaller(m_extractDir + QLatin1Char('/') + installers.first())) {
            failure = text("无法启动安装程序", "The installer could not be started");
        } else {
            // The installer still reads its files from the folder: it stays.
            qDebug() << "installer started; the program ends";
            QCoreApplication::quit();
            return;
        }
    }
    // On any failure the unpacked folder is deleted and the section restored with the reason.
    qDebug() << (removeDirectoryRecursively(m_extractDir) ? "删除成功" : "删除失败");
    restoreSection(Kind::Program, failure);
}

void CHECKUPDATA::onReplyFinishedFirmware(int statusCode)
{
    if (statusCode != 200 || !m_downloadOk)
        return;
    // FirmwareInstall unpacks the archive and, with the asker taken at download start, calls
    // flashImage with an image path.
    const FirmwareInstall::Outcome outcome = FirmwareInstall::fromArchive(
        m_zipPath, m_extractDir, m_flashAsker, [this](const QString &image) { return flashImage(image); });
    progressBar_Firmware->hide();
    label_FirmwareProgress->hide();
    // Any outcome other than Flashed restores the section with that outcome's text.
    if (outcome != FirmwareInstall::Outcome::Flashed) {
        restoreSection(Kind::Firmware, FirmwareInstall::statusText(outcome));
        return;
    }
    label_UpFirmwareProgress->setText(FirmwareInstall::statusText(outcome));
    // The result stays visible for three seconds, with events processed, before the page closes.
    delayWithEvents(3000);
    pushButton_FirmwareUpdate->show();
    pushButton_Handmovement->show();
    close();
}

bool CHECKUPDATA::flashImage(const QString &path)
{
    // The flasher reports a percentage that drives the firmware bar on a 0 to 100 scale, unlike
    // the per-mille download bar.
    return FirmwareFlasher::flash(path, gAudioDeviceIndex, [this](int done) {
        progressBar_Firmware->show();
        label_FirmwareProgress->show();
        progressBar_Firmware->setMaximum(100);
        progressBar_Firmware->setValue(done);
        label_FirmwareProgress->setText(QString::number(done) + QLatin1Char('%'));
    });
}

void CHECKUPDATA::on_pushButton_Handmovement_clicked()
{
    // The file first: a cancelled choice leaves the driver and polling alone,
    // and so does one made after the page went with its console, or after
    // the console let go of the device it held when the button was clicked.
    const FirmwareInstall::Asker asker(this);
    const QString path = FirmwareImageChooser::choose(this, gSystemSetting.CurrentModel);
    if (path.isEmpty() || !asker.mayFlash())
        return;
    // Reception is told to stop and the ASIO device is closed before flashing; nothing here
    // restarts either afterwards, whether the flash succeeded or not.
    emit ReceiveThreadSignal(false);
    ASIO_closeDevice();
    showFirmwareBusy();
    const bool flashed = flashImage(path);
    progressBar_Firmware->hide();
    label_FirmwareProgress->hide();
    label_UpFirmwareProgress->setText(FirmwareInstall::statusText(flashed ? FirmwareInstall::Outcome::Flashed
                                                                          : FirmwareInstall::Outcome::FlashFailed));
    delayWithEvents(3000);
    pushButton_FirmwareUpdate->show();
    pushButton_Handmovement->show();
    // The page closes only after a successful flash; after a failure it stays open with the
    // buttons back.
    if (flashed)
        close();
}

void CHECKUPDATA::on_checkBox_AutoCheckUpdate_stateChanged(int state)
{
    // The checkbox reads "Don't check for updates", so checked stores 0 and unchecked stores 1, in
    // both setting copies, before the value is written out.
    const uint8_t on = state == Qt::Unchecked ? 1 : 0;
    gSystemSettingEdit.AutoCheckUpdate = on;
    gSystemSetting.AutoCheckUpdate = on;
    writeAutoCheckUpdate();
}
