/*
 * Watches the attached devices once per detection tick and gives one of them to its model's
 * console. It also offers firmware updates for devices that cannot be used as they are. Each tick
 * reads the driver's per-model counts and sets the notice and model combo for zero, one or several
 * devices. It then reads the chosen model's USB revision and classifies it. A usable revision
 * opens the HID device and emits the model's open signal. DFU mode or too-old firmware fetches the
 * update manifest and, after a few ticks, shows the firmware panel. A flash from a download or a
 * picked file runs through FirmwareInstall and FirmwareFlasher, with detection stopped until
 * finishFirmwareUpdate restarts it. The console slots stop, restart or hide the dialog around each
 * hand-over.
 */
#include "dialogs/HidConnectDialog.h"

#include "ui_HidConnectDialog.h"

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "app/ProgramHelpers.h"
#include "device/DeviceModel.h"
#include "device/AsioFunctions.h"
#include "device/AudioDeviceRecord.h"
#include "device/HidDeviceHolder.h"
#include "device/HidPort.h"
#include "dialogs/ArchiveDownload.h"
#include "dialogs/FirmwareFlasher.h"
#include "dialogs/FirmwareInstall.h"
#include "dialogs/ManifestAnswer.h"
#include "dialogs/MobileNoticeDialog.h"
#include "dialogs/UpdateManifest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

const char kNone[] = "None";

// The model names in the order the combo lists them at construction.
const QStringList &constructionComboModels()
{
    // selectComboText rebuilds the combo with this list when a name is missing from it.
    static const QStringList models = {QStringLiteral("Dalvo"), QStringLiteral("Gorvan"), QStringLiteral("Halcor"),
                                       QStringLiteral("Bravik"), QStringLiteral("Fennic")};
    return models;
}

// What the dialog knows per model besides its DeviceModelInfo row (name,
// minimum usable revision) and its driver count (ASIO_countShift): the
// signals that hand the device to the model's console and take it
// back, and the members holding the manifest's firmware version and the
// attached device's version text.
struct DialogModel
{
    DeviceModel model;
    void (HidConnectDialog::*openSignal)();
    void (HidConnectDialog::*hideSignal)();
    QString HidConnectDialog::*firmwareVersion;
    QString HidConnectDialog::*currentFirmwareText;

    const DeviceModelInfo &info() const { return deviceModelInfo(model); }
};

// Both lookups below search this table linearly. The pointers to members let one code path emit
// any model's signals and reach its firmware fields.
const DialogModel kDialogModels[] = {
    {DeviceModel::Dalvo,
     &HidConnectDialog::MainWindowOpen, &HidConnectDialog::MainWindowHide,
     &HidConnectDialog::firmwareVersion_Dalvo, &HidConnectDialog::currentFirmwareText_Dalvo},
    {DeviceModel::Gorvan,
     &HidConnectDialog::MainWindowOpen_Gorvan, &HidConnectDialog::MainWindowHide_Gorvan,
     &HidConnectDialog::firmwareVersion_Gorvan, &HidConnectDialog::currentFirmwareText_Gorvan},
    {DeviceModel::Bravik,
     &HidConnectDialog::MainWindowOpen_Bravik, &HidConnectDialog::MainWindowHide_Bravik,
     &HidConnectDialog::firmwareVersion_Bravik, &HidConnectDialog::currentFirmwareText_Bravik},
    {DeviceModel::Fennic,
     &HidConnectDialog::MainWindowOpen_Fennic, &HidConnectDialog::MainWindowHide_Fennic,
     &HidConnectDialog::firmwareVersion_Fennic, &HidConnectDialog::currentFirmwareText_Fennic},
    {DeviceModel::Halcor,
     &HidConnectDialog::MainWindowOpen_Halcor, &HidConnectDialog::MainWindowHide_Halcor,
     &HidConnectDialog::firmwareVersion_Halcor, &HidConnectDialog::currentFirmwareText_Halcor},
};

// The row of a model; null for a name that is none of the five.
const DialogModel *dialogModel(DeviceModel model)
{
    for (const DialogModel &row : kDialogModels) {
        if (row.model == model)
            return &row;
    }
    return nullptr;
}

// The row of a model name as the current-model setting holds it; null for a
// name that is none of the five.
const DialogModel *dialogModel(const QString &name)
{
    // Compares against info().name exactly, so only the exact name stored in the setting matches.
    for (const DialogModel &row : kDialogModels) {
        if (name == QLatin1String(row.info().name))
            return &row;
    }
    return nullptr;
}

// The attached-device counts, one byte per model as the driver packs them.
struct ModelCounts
{
    uint64_t packed = 0;

    // ASIO_modelCount extracts this model's byte from the packed value, using the model's own
    // shift.
    int of(const DialogModel &row) const { return int(ASIO_modelCount(packed, ASIO_countShift(row.model))); }
    int total() const
    {
        int sum = 0;
        for (const DialogModel &row : kDialogModels)
            sum += of(row);
        return sum;
    }
    // True when any model has two or more devices attached; the tick then refuses to choose any of
    // them.
    bool anyTwice() const
    {
        for (const DialogModel &row : kDialogModels) {
            if (of(row) > 1)
                return true;
        }
        return false;
    }
    // Attached models in the order the choice lists them.
    QStringList attachedForChoice() const
    {
        QStringList out;
        for (DeviceModel model : {DeviceModel::Bravik, DeviceModel::Fennic, DeviceModel::Dalvo,
                                  DeviceModel::Gorvan, DeviceModel::Halcor}) {
            // Never null, because every model in the list above has a row in kDialogModels.
            const DialogModel &row = *dialogModel(model);
            if (of(row))
                out << row.info().displayName();
        }
        return out;
    }
};

// The USB revision of the current model's device, as the driver reports it;
// this also makes that device the selected one of the device table.
uint32_t readCurrentRevision()
{
    // Zero-initialised, so a driver that fills nothing gives revision 0. With a nonzero minimum,
    // classifyRevision rates that as TooOld.
    TUsbAudioDeviceProperties properties{};
    ASIO_DFUinitialization(&properties);
    return properties.usbRevisionId;
}

} // namespace

HidConnectDialog::HidConnectDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::HidConnectDialog)
{
    ui->setupUi(this);
    // The driver reads the current model through this address, so every later assignment to
    // CurrentModel steers which device the driver reports on.
    ASIO_setModelNameSource(&gSystemSetting.CurrentModel);
    m_mobileNotice = new MobileNoticeDialog();

    ui->comboBox_SelectDevice->hide();
    ui->label_UpFirmwareProgress->hide();
    ui->label_CurrentFirmware->hide();
    ui->pushButton_FirmwareUpdate->hide();
    ui->pushButton_Handmovement->hide();
    ui->progressBar_Firmware->hide();
    ui->label_FirmwareProgress->hide();
    ui->pushButton_MobileInfo->hide();

    ui->Label_Notice->setWordWrap(true);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setProperty("canMove", true);
    setAttribute(Qt::WA_TranslucentBackground);
    setNoDeviceNotice();

    // Detection runs every second from construction on. Flashes stop it and finishFirmwareUpdate
    // restarts it; deal_DialogOpen restarts it at 500 ms.
    tmr_ConnectDetect = new QTimer(this);
    connect(tmr_ConnectDetect, &QTimer::timeout, this, &HidConnectDialog::deal_tmr_ConnectDetect_timeout);
    tmr_ConnectDetect->start(1000);
    tmr_UpdateUI = new QTimer(this);
    connect(tmr_UpdateUI, &QTimer::timeout, this, &HidConnectDialog::deal_tmr_UpdateUI_timeout);
    tmr_UpdateUI->start(100);
    connect(ui->PButton_Exit, &QPushButton::clicked, this, &QDialog::close);

    if (m_tray) {
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // A tray click brings the dialog back only while gDeviceConnected is not 1.
            if (reason == QSystemTrayIcon::Trigger && gDeviceConnected != 1) {
                showNormal();
                activateWindow();
            }
        });
    }
    // The tray members may be null, in which case their connections are skipped.
    if (m_trayShowAction)
        connect(m_trayShowAction, &QAction::triggered, this, &HidConnectDialog::slotOpenWindow);
    if (m_trayQuitAction)
        connect(m_trayQuitAction, &QAction::triggered, this, &HidConnectDialog::slotQuitWindow);
}

HidConnectDialog::~HidConnectDialog()
{
    delete m_mobileNotice;
    delete ui;
}

// ---- pure helpers ---------------------------------------------------------

QString HidConnectDialog::firmwareVersionText(uint32_t revision)
{
    // Example: revision 0x0123 gives major 0x01 padded with a space and minor 0x23 padded with
    // '0', so "V 1.23". Both parts are printed in hex.
    return QStringLiteral("V%1.%2")
        .arg((revision >> 8) & 0xFF, 2, 16, QLatin1Char(' '))
        .arg(revision & 0xFF, 2, 16, QLatin1Char('0'));
}

HidConnectDialog::RevisionClass HidConnectDialog::classifyRevision(uint32_t revision, uint32_t minimum)
{
    // Checked first, so 0x100 counts as DFU even though its 0xF00 bits are not 0x500.
    if (revision == 0x100)
        return RevisionClass::Dfu;
    // Any revision whose third hex digit is 5, such as 0x0512, counts as mobile mode, whatever the
    // minimum.
    if ((revision & 0xF00) == 0x500)
        return RevisionClass::MobileApp;
    if (revision >= minimum)
        return RevisionClass::Usable;
    return RevisionClass::TooOld;
}

uint32_t HidConnectDialog::minimumRevision(const QString &model)
{
    const DialogModel *row = dialogModel(model);
    // 0 for an unknown name, which makes the tick skip classification entirely.
    return row ? row->info().minimumRevision : 0;
}

QString HidConnectDialog::noticeText() const { return ui->Label_Notice->text(); }

QStringList HidConnectDialog::comboItems() const
{
    QStringList items;
    for (int i = 0; i < ui->comboBox_SelectDevice->count(); ++i)
        items << ui->comboBox_SelectDevice->itemText(i);
    return items;
}

QString HidConnectDialog::comboCurrentText() const { return ui->comboBox_SelectDevice->currentText(); }

bool HidConnectDialog::isPanelWidgetVisible(const QString &objectName) const
{
    const QWidget *w = findChild<QWidget *>(objectName);
    // isHidden reports the widget's own hidden flag, so this works even while the dialog itself is
    // not shown.
    return w && !w->isHidden();
}

bool HidConnectDialog::isDetectionActive() const { return tmr_ConnectDetect->isActive(); }
int HidConnectDialog::detectionInterval() const { return tmr_ConnectDetect->interval(); }

QString HidConnectDialog::text(const char *chinese, const char *english) const
{
    return gSystemSetting.isChinese() ? QString::fromUtf8(chinese) : QString::fromUtf8(english);
}

void HidConnectDialog::setNotice(const QString &notice, int pixelSize)
{
    // Saving and restoring keeps the chosen pixel size on the notice label only.
    gFont.save();
    gFont.setPixelSize(pixelSize);
    ui->Label_Notice->setFont(gFont.font());
    gFont.restore();
    ui->Label_Notice->setText(notice);
}

void HidConnectDialog::setNoDeviceNotice()
{
    setNotice(text("无设备连接", "No device connected"), 17);
}

void HidConnectDialog::hidePanelWidgets()
{
    ui->label_UpFirmwareProgress->hide();
    ui->label_CurrentFirmware->hide();
    ui->pushButton_FirmwareUpdate->hide();
    ui->pushButton_Handmovement->hide();
    ui->comboBox_SelectDevice->hide();
    ui->pushButton_MobileInfo->hide();
}

void HidConnectDialog::selectComboText(const QString &value)
{
    QComboBox *combo = ui->comboBox_SelectDevice;
    int index = combo->findText(value);
    // "None" is never rebuilt for: it is the first item of every list rebuildCombo makes.
    if (index < 0 && value != QLatin1String(kNone)) {
        // After a choice among several models the list holds only those; a
        // model attached later alone must still be selectable by its name.
        rebuildCombo(constructionComboModels());
        index = combo->findText(value);
    }
    // A name absent even after the rebuild leaves the current selection unchanged.
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void HidConnectDialog::rebuildCombo(const QStringList &models)
{
    QComboBox *combo = ui->comboBox_SelectDevice;
    // Blocking signals keeps clear() and addItems() from reaching
    // on_comboBox_SelectDevice_currentIndexChanged, which would hide the combo. Adding to the
    // emptied list makes "None" current.
    const QSignalBlocker blocker(combo);
    // Closes an open popup so it does not stay up over a list that is being replaced.
    combo->hidePopup();
    combo->clear();
    combo->addItem(QString::fromLatin1(kNone));
    combo->addItems(models);
}

// ---- the detection tick ---------------------------------------------------

void HidConnectDialog::deal_tmr_ConnectDetect_timeout()
{
    int driverPresent = 0;
    const uint64_t packed = ASIO_countDevicesByModel(&driverPresent);
    const ModelCounts counts{packed};
    QComboBox *combo = ui->comboBox_SelectDevice;

    // Without the driver only the notice changes. Counts, combo and revision handling all wait for
    // a later tick.
    if (!driverPresent) {
        setNotice(text("请安装驱动", "Please install the driver"), 17);
        update();
        return;
    }

    // lastDeviceTotal is left alone in this branch. selectPromptPending set to 1 makes the next
    // tick with several devices ask for a choice again.
    if (counts.anyTwice()) {
        hidePanelWidgets();
        selectComboText(QString::fromLatin1(kNone));
        setNotice(text("每个型号只能接入一台设备，请移除多余的设备。",
                       "Only one device of the same model is supported simultaneously. Please remove extra  devices."),
                  17);
        selectPromptPending = 1;
    } else {
        const int total = counts.total();
        const int previous = lastDeviceTotal;
        lastDeviceTotal = total;
        if (total == 0) {
            selectComboText(QString::fromLatin1(kNone));
            hidePanelWidgets();
            setNoDeviceNotice();
        } else if (total == 1) {
            // With a single device attached, that model is selected directly, with no prompt.
            selectComboText(counts.attachedForChoice().value(0));
            // Hides the panel only while the flag is 0 and then sets it, so a stable single device
            // does not have its panel hidden on every tick. The flag also prompts for a choice
            // once a second device arrives and the current model cannot be kept.
            if (selectPromptPending == 0) {
                hidePanelWidgets();
                selectPromptPending = 1;
            }
        } else {
            // The list is rebuilt only when the count changes. A rebuild on every tick would reset
            // the user's pick.
            if (total != previous) {
                const QString remembered = combo->currentText();
                rebuildCombo(counts.attachedForChoice());
                if (remembered == QLatin1String(kNone)) {
                    combo->setCurrentIndex(0);
                    combo->show();
                } else {
                    selectPromptPending = 1;
                    // Example: Gorvan alone, then a Halcor arrives. "Gorvan" is still in the new
                    // list, so it stays selected and no prompt appears.
                    const int index = combo->findText(remembered);
                    if (index >= 0) {
                        combo->setCurrentIndex(index);
                        selectPromptPending = 0;
                    }
                }
            }
            // Shows the prompt once and clears the flag, so later ticks with the same count leave
            // the user's pick alone.
            if (selectPromptPending == 1) {
                selectPromptPending = 0;
                combo->setCurrentIndex(0);
                combo->show();
                ui->label_UpFirmwareProgress->hide();
                ui->label_CurrentFirmware->hide();
                ui->pushButton_FirmwareUpdate->hide();
                ui->pushButton_Handmovement->hide();
                ui->pushButton_MobileInfo->hide();
                setNotice(text("请选择设备", "Please select a device"), 17);
            }
        }
    }

    const QString chosen = combo->currentText();
    if (chosen != QLatin1String(kNone) && !chosen.isEmpty()) {
        // Must come before readCurrentRevision, because the driver reads the model through this
        // setting's address.
        gSystemSetting.CurrentModel = chosen;
        const uint32_t revision = readCurrentRevision();
        qDebug() << "Device:" << chosen << "  " << "Revision:" << QString::number(revision, 16);
        const uint32_t minimum = minimumRevision(chosen);
        // A name not in kDialogModels gets minimum 0 and is not classified at all.
        if (minimum != 0) {
            switch (classifyRevision(revision, minimum)) {
            case RevisionClass::Dfu:
                deal_DFUdetection_timeout();
                break;
            case RevisionClass::MobileApp:
                setNotice(text("当前模式为移动端应用模式\n     如果需要切换，请查看切换方法：",
                               "The device is currently in mobile application mode\n   To exit that mode, read "
                               "the instructions here:"),
                          15);
                ui->pushButton_MobileInfo->setText(text("查看", "View"));
                ui->pushButton_MobileInfo->show();
                if (gSystemSetting.isChinese())
                    m_mobileNotice->setChineseTexts();
                else
                    m_mobileNotice->setEnglishTexts();
                break;
            case RevisionClass::Usable:
            case RevisionClass::TooOld: {
                m_mobileNotice->hide();
                gFont.save();
                gFont.setPixelSize(17);
                ui->Label_Notice->setFont(gFont.font());
                gFont.restore();
                // Stored so that the too-old panel can show the device's current version.
                if (QString *current = currentFirmwareTextOf(chosen))
                    *current = firmwareVersionText(revision);
                // TooOld fails this test and goes to the firmware detection countdown instead of
                // opening the device.
                if (revision >= minimum)
                    openDevice(chosen);
                else
                    deal_FirmwareDetection_timeout();
                break;
            }
            }
        }
    }
    update();
}

void HidConnectDialog::openDevice(const QString &model)
{
    // One device at a time: a device still held is the console's until it hides.
    if (gHidHandle && gHidHandle->dev)
        return;
    // A failed open returns quietly, and the next detection tick tries again.
    hid_device *dev = HidPort::open(HidPort::VendorId, HidPort::productId(model));
    if (!dev)
        return;
    // The device is stored before the open signal is emitted, so the console already finds it when
    // it reacts.
    HidDeviceHolder::store(dev);
    emitOpen(model);
}

void HidConnectDialog::emitOpen(const QString &model)
{
    if (const DialogModel *row = dialogModel(model))
        emit(this->*(row->openSignal))();
}

void HidConnectDialog::emitHide(const QString &model)
{
    if (const DialogModel *row = dialogModel(model))
        emit(this->*(row->hideSignal))();
}

QString HidConnectDialog::firmwareVersionOf(const QString &model) const
{
    const DialogModel *row = dialogModel(model);
    // An empty string for an unknown name.
    return row ? this->*(row->firmwareVersion) : QString();
}

QString *HidConnectDialog::currentFirmwareTextOf(const QString &model)
{
    const DialogModel *row = dialogModel(model);
    // Points into this dialog's own member; null for an unknown name, which both detection
    // countdowns check before showing a panel.
    return row ? &(this->*(row->currentFirmwareText)) : nullptr;
}

// ---- update manifest and firmware panel --------------------------------------

namespace {

// The members holding the manifest's firmware addresses, by model.
QString HidConnectDialog::*const kFirmwareUrlMembers[] = {
    &HidConnectDialog::firmwareUrl_Dalvo,  &HidConnectDialog::firmwareUrl_Gorvan,
    &HidConnectDialog::firmwareUrl_Bravik, &HidConnectDialog::firmwareUrl_Fennic,
    &HidConnectDialog::firmwareUrl_Halcor,
};
// firmwareUrlOf indexes this and kFirmwareUrlMembers by int(DeviceModel), and parseUpdateManifest
// indexes them by 0 to 4. Their order must therefore follow the enum's numbering.
QString HidConnectDialog::*const kFirmwareVersionMembers[] = {
    &HidConnectDialog::firmwareVersion_Dalvo,  &HidConnectDialog::firmwareVersion_Gorvan,
    &HidConnectDialog::firmwareVersion_Bravik, &HidConnectDialog::firmwareVersion_Fennic,
    &HidConnectDialog::firmwareVersion_Halcor,
};

} // namespace

void HidConnectDialog::requestUpdateManifest()
{
    // Created and connected once, so each reply reaches replyFinished once however many requests
    // are made.
    if (!m_NetManager) {
        m_NetManager = new QNetworkAccessManager(this);
        connect(m_NetManager, &QNetworkAccessManager::finished, this, &HidConnectDialog::replyFinished);
    }
    UpdateManifest::requestManifest(m_NetManager);
    qDebug() << "发送get网络请求";
}

void HidConnectDialog::setAllManifestValues(const QString &value)
{
    for (int i = 0; i < 5; ++i) {
        this->*kFirmwareUrlMembers[i] = value;
        this->*kFirmwareVersionMembers[i] = value;
    }
}

QString HidConnectDialog::firmwareUrlOf(const QString &model) const
{
    const std::optional<DeviceModel> m = deviceModelFromName(model);
    return m ? this->*kFirmwareUrlMembers[int(*m)] : QString();
}

void HidConnectDialog::replyFinished(QNetworkReply *reply)
{
    // Deletion is deferred to the event loop, so the reply can still be read below, including its
    // errorString.
    reply->deleteLater();
    QByteArray body;
    if (ManifestAnswer::take(reply, &body)) {
        parseUpdateManifest(QString::fromUtf8(body));
        return;
    }
    ui->label_UpFirmwareProgress->setText(text("网络连接失败", "Network connection failed"));
    // "warning" is the marker that showPanelButtons reads as no manifest. It disables the update
    // button and shows the network failure text.
    setAllManifestValues(QStringLiteral("warning"));
    qDebug() << "提示连接失败，请重试" << reply->errorString();
}

int HidConnectDialog::parseUpdateManifest(const QString &manifestText)
{
    UpdateManifest manifest;
    // NotObject returns 0 with the previous values kept; only an Ok parse overwrites all five
    // models.
    switch (UpdateManifest::parse(manifestText.toUtf8(), &manifest)) {
    case UpdateManifest::ParseResult::NotJson:
        qDebug() << "root格式错误";
        ui->label_UpFirmwareProgress->setText(text("数据异常", "Data exception"));
        return -1;
    case UpdateManifest::ParseResult::NotObject:
        return 0;
    case UpdateManifest::ParseResult::Ok:
        break;
    }
    for (int i = 0; i < 5; ++i) {
        const DeviceModel model = DeviceModel(i);
        this->*kFirmwareVersionMembers[i] = manifest.firmwareVersionOf(model);
        this->*kFirmwareUrlMembers[i] = manifest.firmwareUrlOf(model);
        qDebug().noquote() << UpdateManifest::firmwareVersionKey(model) << manifest.firmwareVersionOf(model);
        qDebug().noquote() << UpdateManifest::firmwareUrlKey(model) << manifest.firmwareUrlOf(model);
    }
    return 0;
}

void HidConnectDialog::on_pushButton_FirmwareUpdate_clicked()
{
    // Stopped so that detection ticks do not redraw the panel while the download is being started.
    tmr_ConnectDetect->stop();
    if (!deviceModelFromName(gSystemSetting.CurrentModel)) {
        tmr_ConnectDetect->start(1000);
        return;
    }
    startFirmwareDownload(firmwareUrlOf(gSystemSetting.CurrentModel));
}

void HidConnectDialog::startFirmwareDownload(const QString &url)
{
    // A second click during a running download is ignored, and detection stays stopped.
    if (m_download && m_download->isRunning())
        return;
    tmr_ConnectDetect->stop();
    if (!m_NetManagerDown) {
        qDebug() << "m_NetManagerDown == NULL";
        m_NetManagerDown = new QNetworkAccessManager(this);
        m_download = new ArchiveDownload(m_NetManagerDown, this);
        // Queued, so firmwareDownloadFinished, which unpacks and flashes, runs from the event loop
        // after ArchiveDownload's emit has returned.
        connect(m_download, &ArchiveDownload::finished, this, &HidConnectDialog::firmwareDownloadFinished,
                Qt::QueuedConnection);
        connect(m_download, &ArchiveDownload::progress, this, &HidConnectDialog::onDownloadFirmwareProgress);
    }
    qDebug() << "connect(m_NetManagerDown) ";
    if (!m_download->start(url)) {
        qWarning() << "firmware download not started:" << m_download->errorString();
        // A delay of 0 restarts detection at once.
        finishFirmwareUpdate(text("固件下载失败，请重试", "Firmware download failed, please try again"), 0);
        return;
    }
    // Copied here because onReplyFinishedFirmware needs the archive path and its folder after the
    // download ends.
    m_strFileName = m_download->fileName();
    downloadDir = m_download->directory();
    downloadFilePath = m_download->filePath();
    setNotice(text("更新中,请勿关闭软件", "Updating, please do not close the software"), 17);
    ui->label_UpFirmwareProgress->hide();
    ui->label_CurrentFirmware->hide();
    ui->pushButton_FirmwareUpdate->hide();
    ui->pushButton_Handmovement->hide();
}

// Download progress is not shown; the panel's bar is used only while flashing.
void HidConnectDialog::onDownloadFirmwareProgress(qint64, qint64) {}

void HidConnectDialog::firmwareDownloadFinished(int statusCode, bool ok)
{
    // Emitted for every finished download, failed ones included, before the result is checked.
    emit replyFinished_over(statusCode);
    if (!ok) {
        finishFirmwareUpdate(text("固件下载失败，请重试", "Firmware download failed, please try again"), 0);
        return;
    }
    onReplyFinishedFirmware(statusCode);
}

void HidConnectDialog::onReplyFinishedFirmware(int statusCode)
{
    if (statusCode != 200)
        return;
    const FirmwareInstall::Outcome outcome = FirmwareInstall::fromArchive(
        downloadFilePath, downloadDir, FirmwareInstall::Asker(this), [this](const QString &image) {
            // Stopped again just before flashing, so no detection tick runs while the flash loop
            // processes events.
            tmr_ConnectDetect->stop();
            return flashFirmwareImage(image);
        });
    finishFirmwareUpdate(FirmwareInstall::statusText(outcome), 4000);
}

bool HidConnectDialog::flashFirmwareImage(const QString &path)
{
    // gAudioDeviceIndex picks the device for DFU. Each progress report shows the bar and the
    // percent label, and both are hidden again afterwards.
    const bool ok = FirmwareFlasher::flash(path, gAudioDeviceIndex, [this](int done) {
        ui->progressBar_Firmware->show();
        ui->label_FirmwareProgress->show();
        ui->progressBar_Firmware->setMaximum(100);
        ui->progressBar_Firmware->setValue(done);
        ui->label_FirmwareProgress->setText(QString::number(done) + QLatin1Char('%'));
    });
    ui->progressBar_Firmware->hide();
    ui->label_FirmwareProgress->hide();
    return ok;
}

void HidConnectDialog::finishFirmwareUpdate(const QString &notice, int resumeAfterMs)
{
    setNotice(notice, 17);
    // Holds the notice on screen for the given time while still processing events, before
    // detection resumes.
    if (resumeAfterMs > 0)
        delayWithEvents(resumeAfterMs);
    // The next detection ticks show the panel again for a device still waiting.
    dfuTickCount = 1;
    // Restarting the counts at 1 rather than 0 skips a new manifest request. The DFU panel
    // reappears on the sixth tick and the too-old panel on the third.
    firmwareTickCount = 1;
    tmr_ConnectDetect->start(1000);
}

QString HidConnectDialog::getFirmwareFilePath()
{
    return FirmwareImageChooser::choose(this, gSystemSetting.CurrentModel);
}

void HidConnectDialog::on_pushButton_Handmovement_clicked()
{
    // A file picked after the dialog gave way to a console is no answer.
    const QString path = getFirmwareFilePath();
    // Also returns when the dialog was hidden while the file dialog was up.
    if (path.isEmpty() || !isVisible())
        return;
    tmr_ConnectDetect->stop();
    setNotice(text("更新中,请勿关闭软件", "Updating, please do not close the software"), 17);
    ui->label_UpFirmwareProgress->hide();
    ui->label_CurrentFirmware->hide();
    ui->pushButton_FirmwareUpdate->hide();
    ui->pushButton_Handmovement->hide();
    const bool ok = flashFirmwareImage(path);
    finishFirmwareUpdate(FirmwareInstall::statusText(ok ? FirmwareInstall::Outcome::Flashed
                                                        : FirmwareInstall::Outcome::FlashFailed),
                         4000);
}

void HidConnectDialog::deal_DFUdetection_timeout()
{
    // The first call of a DFU episode requests the manifest; the calls that follow give the reply
    // time to arrive.
    if (dfuTickCount == 0)
        requestUpdateManifest();
    const int n = dfuTickCount++;
    // Counting from 0, calls with n from 0 to 5 return early, so the panel first shows on the
    // seventh call.
    if (n < 6)
        return;
    qDebug() << " 计数============================  定时时间到了   ";
    const uint32_t revision = readCurrentRevision();
    // Reads the revision again, so a device that left DFU mode in the meantime gets the no-device
    // notice instead.
    if (revision == 0x100 && gAudioDeviceCount >= 1) {
        qDebug() << "存在设备  检查版本号也正确 是工厂固件";
        // A current model that is not in the table resets the count and shows nothing.
        if (!currentFirmwareTextOf(gSystemSetting.CurrentModel)) {
            dfuTickCount = 1;
            return;
        }
        showDfuPanel(firmwareVersionOf(gSystemSetting.CurrentModel));
    } else {
        ui->label_UpFirmwareProgress->hide();
        ui->label_CurrentFirmware->hide();
        ui->pushButton_FirmwareUpdate->hide();
        ui->pushButton_Handmovement->hide();
        setNoDeviceNotice();
    }
    dfuTickCount = 1;
}

void HidConnectDialog::deal_FirmwareDetection_timeout()
{
    if (firmwareTickCount == 0)
        requestUpdateManifest();
    const int n = firmwareTickCount++;
    // Calls with n from 0 to 2 return early, so the too-old panel first shows on the fourth call
    // and every third call after the reset to 1.
    if (n < 3)
        return;
    const QString *current = currentFirmwareTextOf(gSystemSetting.CurrentModel);
    if (!current) {
        firmwareTickCount = 1;
        return;
    }
    showFirmwareIncompatiblePanel(firmwareVersionOf(gSystemSetting.CurrentModel), *current);
    firmwareTickCount = 1;
}

void HidConnectDialog::showPanelButtons(const QString &version)
{
    // Both styles are built once and shared by every call.
    static const QString enabledStyle = QStringLiteral(
        " QPushButton{   background-color: rgb(80, 80, 80);   color: rgb(161,161,161);   border:none;   "
        "border-radius: 3px;     font-size: 10px;}  QPushButton:hover{   border: 2px solid gray;  "
        "border-radius: 3px;    }");
    static const QString disabledStyle = QStringLiteral(
        " QPushButton{   background-color: rgb(80, 80, 80);   color: rgb(61,61,61);   border:none;   "
        "border-radius: 3px;     font-size: 10px;} ");
    // The update button is labelled in the user's language even while it is
    // disabled, so an English panel never shows the form's Chinese text.
    ui->pushButton_FirmwareUpdate->setText(text("更新固件", "Update firmware"));
    // "warning" comes from replyFinished when the request fails. Any other value, an empty one
    // included, is shown as the version to update to.
    if (version != QLatin1String("warning")) {
        ui->label_UpFirmwareProgress->setText(text("可更新固件版本：", "Updatable firmware version：") + version);
        ui->pushButton_FirmwareUpdate->setEnabled(true);
        ui->pushButton_FirmwareUpdate->setStyleSheet(enabledStyle);
        ui->pushButton_Handmovement->setText(text("手动更新固件", "Manually updating"));
    } else {
        ui->label_UpFirmwareProgress->setText(
            text("网络连接失败 或 数据异常", "Network connection failed  or Data exception"));
        ui->pushButton_FirmwareUpdate->setEnabled(false);
        ui->pushButton_FirmwareUpdate->setStyleSheet(disabledStyle);
    }
    ui->label_UpFirmwareProgress->show();
    ui->pushButton_FirmwareUpdate->show();
    // The manual button is shown in both branches, so a flash from a local file stays possible
    // without a manifest.
    ui->pushButton_Handmovement->show();
}

void HidConnectDialog::showDfuPanel(const QString &version)
{
    setNotice(text("设备进入DFU模式", "Device enters DFU mode"), 17);
    showPanelButtons(version);
}

void HidConnectDialog::showFirmwareIncompatiblePanel(const QString &version, const QString &current)
{
    setNotice(text("当前固件版本不适配，请更新", "The current firmware is not compatible \n please update"), 17);
    showPanelButtons(version);
    // The current version is shown only when the manifest answered; otherwise the line stays as it
    // was.
    if (version != QLatin1String("warning")) {
        ui->label_CurrentFirmware->setText(text("当前固件版本：", "Current firmware version：") + current);
        ui->label_CurrentFirmware->show();
    }
}

// ---- console hand-over ----------------------------------------------------

void HidConnectDialog::deal_tmr_UpdateUI_timeout()
{
    // Repaints the translucent frameless dialog every 100 ms while this timer runs.
    if (tmr_UpdateUI->isActive())
        update();
}

void HidConnectDialog::deal_Stop_tmrConnectDetect()
{
    if (tmr_ConnectDetect->isActive()) {
        tmr_ConnectDetect->stop();
        qDebug() << "close tmr_ConnectDetect stop";
    }
    // During the autostart quiet period the dialog stays hidden while a device connects; after it,
    // the dialog is shown.
    if (withinAutostartQuietPeriod()) {
        qDebug() << "===================没有  超出这个时间=========================";
    } else {
        if (gAutoStarted)
            qDebug() << "===================超出这个时间=========================";
        show();
    }
    // Set after the show decision, so the notice is current whenever the dialog is shown.
    setNotice(text("设备连接中...", "Device is connecting..."), 17);
}

void HidConnectDialog::deal_DialogHide()
{
    if (tmr_ConnectDetect->isActive()) {
        tmr_ConnectDetect->stop();
        qDebug() << "hide tmr_ConnectDetect stop";
    }
    // Both timers stop, so a hidden dialog does no detection and no repainting until
    // deal_DialogOpen.
    if (tmr_UpdateUI->isActive()) {
        tmr_UpdateUI->stop();
        qDebug() << "hide tmr_UpdateUI stop";
    }
    hide();
}

void HidConnectDialog::deal_DialogOpen()
{
    show();
    // Restarts detection at 500 ms, twice the rate set at construction.
    tmr_ConnectDetect->start(500);
    tmr_UpdateUI->start(100);
    hidePanelWidgets();
    setNoDeviceNotice();
    // Emitted last, after the panel and notice are reset, so the current model's console hides as
    // the dialog takes over again.
    emitHide(gSystemSetting.CurrentModel);
}

void HidConnectDialog::deal_DialogClose()
{
    // Only stops the timers; the window itself stays as it is.
    tmr_ConnectDetect->stop();
    tmr_UpdateUI->stop();
}

void HidConnectDialog::slotOpenWindow()
{
    if (gDeviceConnected != 1) {
        showNormal();
        activateWindow();
    }
}

void HidConnectDialog::slotQuitWindow()
{
    qDebug() << "清理工作";
    QCoreApplication::quit();
}

void HidConnectDialog::on_PButton_Min_clicked()
{
    showMinimized();
}

void HidConnectDialog::on_comboBox_SelectDevice_currentIndexChanged(const QString &value)
{
    // Hides the combo once a real model is picked. Rebuilds do not reach this slot because
    // rebuildCombo blocks the combo's signals.
    if (value != QLatin1String(kNone) && !value.isEmpty())
        ui->comboBox_SelectDevice->hide();
}

void HidConnectDialog::on_pushButton_MobileInfo_clicked()
{
    m_mobileNotice->show();
}

void HidConnectDialog::closeEvent(QCloseEvent *event)
{
    hide();
    // Closing, including through PButton_Exit, only hides the dialog. The tray's quit action is
    // what ends the program.
    event->ignore();
}

void HidConnectDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
}
