/*
 * Holds the window logic shared by the consoles: one HID receive thread chosen by command set, a
 * connection handshake, ASIO driver boxes, tray and settings pages, and teardown.
 * deal_MainWindowOpen starts the thread and the 200 ms Timedconnection timer, which sends connect
 * requests. A first-answer report then reaches handleFirstAnswer, which syncs owed state, stops
 * the requests and shows the window through deal_MainWindowOpenUI. That call also starts
 * TimerGetASIO, which reopens the driver and brings the rate and buffer boxes in line with it.
 * gDeviceConnected and gNeedSync carry the connection state between these calls, and a disconnect
 * resets them so the next answer syncs again.
 */
#include "consoles/ConsoleBase.h"
#include "consoles/ConsolePages.h"

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "app/OwnedDialog.h"
#include "app/ProgramHelpers.h"
#include "app/SettingsFile.h"
#include "dialogs/CHECKUPDATA.h"
#include "dialogs/SYSTEMSETTING.h"
#include "app/SystemTray.h"
#include "device/HidDeviceHolder.h"
#include "device/ReportEvent.h"
#include "device/AsioFunctions.h"
#include "device/AudioDeviceRecord.h"
#include "device/vx_hid_Halcor_recv.h"
#include "device/vx_hid_new_recv.h"
#include "device/vx_hid_recv.h"
#include "workspace/WorkspaceModelInfo.h"
#include "workspace/WorkspaceStorage.h"

#include "workspace/Workspace.h"
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

ConsoleProfile ConsoleProfile::forModel(DeviceModel model)
{
    ConsoleProfile p;
    p.model = model;
    // Defaults apply to every model; the Halcor branch overrides them.
    p.closesDriverDevice = true;
    p.destructorLog = QStringLiteral("析构函数");
    p.openLog = QStringLiteral("deal_MainWindowOpen() ");
    p.quitLog = QStringLiteral("清理工作");
    p.sampleRateLog = QStringLiteral("on_ComboBox_SampleRate_currentIndexChanged ");
    p.eventFilterLog = QStringLiteral("Event Filter - Watched Object:");
    if (model == DeviceModel::Halcor) {
        // Halcor consoles leave the driver device open on shutdown and on hide.
        p.closesDriverDevice = false;
        p.destructorLog = QStringLiteral("析构函数 Halcor");
        p.openLog = QStringLiteral("MainWindow_Halcor deal_MainWindowOpen() ");
        p.quitLog = QStringLiteral("清理工作 Halcor");
        // Only Halcor sets lostDeviceLog; elsewhere it stays empty, and a disconnect logs nothing
        // extra.
        p.lostDeviceLog = QStringLiteral("  emit DialogOpen(); ");
        p.sampleRateLog = QStringLiteral("on_ComboBox_SampleRate_currentTextChanged ");
        p.eventFilterLog = QStringLiteral("Event Filter - Object:");
    }
    return p;
}

ConsoleBase::ConsoleBase(const ConsoleProfile &profile, QWidget *parent)
    : QMainWindow(parent), m_profile(profile)
{
    setWindowTitle(QStringLiteral("Pultrane"));

    // The meta types are registered before any receiver is created or connected.
    vx_hid::registerMetaTypes();
    // The constructor creates one receiver for the command set. A Dalvo receiver reports only
    // disconnection; no frame-update slot is connected for it.
    switch (m_profile.info().commandSet) {
    case CommandSet::Newer:
        m_newRecv = new vx_hid_new_recv;
        // The parent makes the window own the receiver.
        m_newRecv->setParent(this);
        connect(m_newRecv, &vx_hid_new_recv::HidDeviceDisconnected, this,
                &ConsoleBase::deal_HidDeviceDisconnected);
        connect(m_newRecv, &vx_hid_new_recv::vx_hid_new_recv_update, this,
                &ConsoleBase::deal_vx_hid_new_recv_update);
        break;
    case CommandSet::Halcor:
        m_halcorRecv = new vx_hid_Halcor_recv;
        m_halcorRecv->setParent(this);
        connect(m_halcorRecv, &vx_hid_Halcor_recv::HidDeviceDisconnected, this,
                &ConsoleBase::deal_HidDeviceDisconnected);
        connect(m_halcorRecv, &vx_hid_Halcor_recv::vx_hid_Halcor_recv_update, this,
                &ConsoleBase::deal_vx_hid_Halcor_recv_update);
        break;
    case CommandSet::Dalvo:
        m_dalvoRecv = new vx_hid_recv;
        m_dalvoRecv->setParent(this);
        connect(m_dalvoRecv, &vx_hid_recv::HidDeviceDisconnected, this,
                &ConsoleBase::deal_HidDeviceDisconnected);
        break;
    }

    timer_sys = new QTimer(this);
    connect(timer_sys, &QTimer::timeout, this, &ConsoleBase::deal_timer_sys_timeout);
    timer_sys->start(1000);
    // Timedconnection and TimerGetASIO start stopped. deal_MainWindowOpen starts Timedconnection,
    // and deal_MainWindowOpenUI starts TimerGetASIO.
    Timedconnection = new QTimer(this);
    connect(Timedconnection, &QTimer::timeout, this, &ConsoleBase::deal_Timedconnection_timeout);
    TimerGetASIO = new QTimer(this);
    connect(TimerGetASIO, &QTimer::timeout, this, &ConsoleBase::deal_TimerGetASIO_timeout);
}

ConsoleBase::~ConsoleBase()
{
    // A derived destructor normally ran shutdownConsole() already; this only
    // makes sure no thread or device outlives the window.
    if (!m_shutDown) {
        // The timers stop first so that no slot fires into a thread or device that is being
        // closed.
        timer_sys->stop();
        Timedconnection->stop();
        TimerGetASIO->stop();
        stopReceiveThread();
        closeDriverDevice();
    }
}

void ConsoleBase::buildEmptyForm()
{
    // The form is only a dark, empty central widget at a fixed 1010 by 660 size.
    setCentralWidget(new QWidget(this));
    centralWidget()->setStyleSheet(QStringLiteral("background-color: rgb(31, 31, 31);"));
    resize(1010, 660);
}

ParameterModel ConsoleBase::createParameterModel()
{
    // The model is kept in m_parameterModel, so releaseParameterModel hands the same one back.
    m_parameterModel = WorkspaceModelInfo::forModel(m_profile.model).createConsoleModel();
    return m_parameterModel;
}

void ConsoleBase::releaseParameterModel()
{
    WorkspaceModelInfo::forModel(m_profile.model).releaseConsoleModel(m_parameterModel);
    // After release the member holds an empty ParameterModel again.
    m_parameterModel = ParameterModel();
}

void ConsoleBase::finishConstruction()
{
    // The download button is looked up by object name, so only forms that have it get the
    // connection.
    if (auto *download = findChild<QPushButton *>(QStringLiteral("pushButton_download")))
        connect(download, &QPushButton::clicked, this, &ConsoleBase::on_pushButton_download_clicked);
    resetDeviceState();
}

void ConsoleBase::shutdownConsole()
{
    // Repeated calls do nothing. m_shutDown also stops the destructor from repeating this work.
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_deviceHold = 0;
    qDebug().noquote() << m_profile.destructorLog;
    DeleteSystemTray();
    timer_sys->stop();
    Timedconnection->stop();
    TimerGetASIO->stop();
    // The thread must not read from a device that is about to be closed.
    if (HidReceiveThread *thread = receiveThread(); thread && thread->isRunning()) {
        // The HID device is closed only when the thread was still running.
        stopReceiveThread();
        closeHidDevice();
    }
    if (m_profile.closesDriverDevice)
        closeDriverDevice();
    // The workspace name is recorded last, after the device is released.
    recordLastWorkspace();
}

HidReceiveThread *ConsoleBase::receiveThread() const
{
    // At most one receiver is set by the constructor; they are checked in the order newer, Halcor,
    // Dalvo.
    if (m_newRecv)
        return m_newRecv;
    if (m_halcorRecv)
        return m_halcorRecv;
    return m_dalvoRecv;
}

bool ConsoleBase::isConnectTimerActive() const { return Timedconnection->isActive(); }
bool ConsoleBase::isDriverPollActive() const { return TimerGetASIO->isActive(); }
int ConsoleBase::driverPollInterval() const { return TimerGetASIO->interval(); }

bool ConsoleBase::isCurrentModel() const
{
    // The setting holds a display name, so it is compared against the model's display name.
    return gSystemSetting.CurrentModel == m_profile.info().displayName();
}

bool ConsoleBase::mayShowNow() const
{
    return !withinAutostartQuietPeriod();
}

void ConsoleBase::startReceiveThread()
{
    // A missing global handle starts the thread with a null device.
    if (HidReceiveThread *thread = receiveThread())
        thread->startReading(gHidHandle ? gHidHandle->dev : nullptr);
}

void ConsoleBase::stopReceiveThread()
{
    if (HidReceiveThread *thread = receiveThread())
        thread->stopReading();
}

void ConsoleBase::closeHidDevice()
{
    HidDeviceHolder::closeCurrent();
}

void ConsoleBase::closeDriverDevice()
{
    // m_driverOpen is set only after ASIO_initialization succeeds, so the driver is closed at most
    // once for each successful open.
    if (!m_driverOpen)
        return;
    m_driverOpen = false;
    ASIO_closeDevice();
}

void ConsoleBase::connectTrayOnce()
{
    // Tray signals are connected only on the first open, so reopening the window never makes a
    // slot fire twice.
    if (m_trayConnected)
        return;
    m_trayConnected = true;
    if (m_tray) {
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Only a plain click (Trigger) opens the window; other activations are ignored.
            if (reason == QSystemTrayIcon::Trigger)
                slotOpenWindow();
        });
    }
    if (m_trayShowAction)
        connect(m_trayShowAction, &QAction::triggered, this, &ConsoleBase::slotOpenWindow);
    if (m_trayQuitAction)
        connect(m_trayQuitAction, &QAction::triggered, this, &ConsoleBase::slotQuitWindow);
}

void ConsoleBase::letDeviceGo()
{
    m_deviceHold = 0;
    // The update check is ended only if a settings page has already been created.
    if (auto *page = findChild<SYSTEMSETTING *>(QString(), Qt::FindDirectChildrenOnly))
        page->endUpdateCheck();
}

void ConsoleBase::deal_MainWindowOpen()
{
    // The counter is static, so it is shared by all consoles. Each open gets a new nonzero hold
    // number: for example, 1 on the first open and 2 on the next.
    static quint64 lastHold = 0;
    m_deviceHold = ++lastHold;
    qDebug() << "开启接收线程 ";
    startReceiveThread();
    // Connect requests go out every 200 ms until handleFirstAnswer stops the timer.
    Timedconnection->start(200);
    emit StoptmrCon();
    // A negative result leaves m_driverOpen false, so closeDriverDevice will not call
    // ASIO_closeDevice later.
    if (ASIO_initialization() >= 0)
        m_driverOpen = true;
    fillDriverCombos();
    connectTrayOnce();
    qDebug().noquote() << m_profile.openLog;
}

void ConsoleBase::deal_Timedconnection_timeout()
{
    // A timeout delivered after the timer was stopped sends nothing.
    if (!Timedconnection->isActive()) {
        qDebug() << "deal_Timedconnection_timeout  为啥在运行 ";
        return;
    }
    sendConnectRequest();
}

void ConsoleBase::handleFirstAnswer()
{
    gDeviceConnected = 1;
    // gNeedSync is 1 until a first answer follows it; deal_HidDeviceDisconnected sets it again.
    // Only one answer per connection syncs; later answers just keep gDeviceConnected at 1.
    if (gNeedSync != 1)
        return;
    gNeedSync = 0;
    // The device is synced before the requests stop and before the window is shown.
    syncToDevice();
    Timedconnection->stop();
    deal_MainWindowOpenUI();
}

void ConsoleBase::deal_MainWindowOpenUI()
{
    qDebug() << " ==============deal_MainWindowOpenUI===============================";
    // Inside the autostart quiet period the console stays hidden, but the rest of the start-up
    // still runs.
    if (mayShowNow())
        show();
    else
        qDebug() << "autostart: the console stays hidden";
    if (gSystemSetting.AutoCheckUpdate) {
        gSystemSetting.UpdateCheckMode = 1;
        startAutomaticUpdateCheck();
    }
    // The first driver poll comes 2 s after showing; each poll then restarts the timer at 1 s.
    TimerGetASIO->start(2000);
    emit DialogHide();
}

void ConsoleBase::recordLastWorkspace()
{
    // A workspace selector, when present, records the name itself.
    if (Workspace *selector = workspaceSelector()) {
        selector->recordLastOpened();
        return;
    }
    const WorkspaceModelInfo &workspace = WorkspaceModelInfo::forModel(m_profile.model);
    // Without its directory the model has no workspace: its files and
    // stored name stay as they are, to be found again once it is back.
    if (!WorkspaceStorage(workspace).isDirectoryUsable()) {
        qWarning().noquote() << "workspace: the directory of" << workspace.modelName
                             << "cannot be listed; nothing of it is recorded";
        return;
    }
    // A member pointer picks the field of gSystemSetting that belongs to this model.
    gSystemSetting.*(workspace.lastOpened) = currentWorkspaceName();
    workspace.writeLastOpened();
}

QString ConsoleBase::currentWorkspaceName() const
{
    if (const Workspace *selector = workspaceSelector())
        return selector->currentWorkspaceName();
    const QString name = gSystemSetting.*(WorkspaceModelInfo::forModel(m_profile.model).lastOpened);
    // An empty stored name reads as "Default".
    return name.isEmpty() ? QStringLiteral("Default") : name;
}

void ConsoleBase::deal_HidDeviceDisconnected()
{
    letDeviceGo();
    gDeviceConnected = 0;
    // gNeedSync 1 makes the next first answer sync the device again.
    gNeedSync = 1;
    // No more requests to a device that is gone.
    Timedconnection->stop();
    recordLastWorkspace();
    emit DialogOpen();
    if (!m_profile.lostDeviceLog.isEmpty())
        qDebug().noquote() << m_profile.lostDeviceLog;
}

void ConsoleBase::deal_MainWindowHide()
{
    qDebug() << "关闭接收线程 ";
    letDeviceGo();
    // Dialogs and the settings page go first. The thread stops before the HID device closes, so it
    // never reads from a closed handle.
    OwnedDialog::endAll(this);
    emit close_systemset();
    hideSettingsPage();
    resetMeters();
    Timedconnection->stop();
    TimerGetASIO->stop();
    stopReceiveThread();
    closeHidDevice();
    if (m_profile.closesDriverDevice)
        closeDriverDevice();
    hide();
}

void ConsoleBase::deal_MainWindowClose()
{
    letDeviceGo();
    Timedconnection->stop();
    stopReceiveThread();
    closeHidDevice();
    emit DialogClose();
    // close() reaches closeEvent, which only hides the window.
    close();
}

void ConsoleBase::closeEvent(QCloseEvent *event)
{
    // Closing the window only hides it; slotQuitWindow is the way to quit the application.
    event->ignore();
    hide();
    OwnedDialog::endAll(this);
    hideSettingsPage();
}

void ConsoleBase::deal_ReceiveThread(bool Enable)
{
    qDebug() << "ReceiveThread  " << Enable;
    // Only the driver poll stops here; the Enable flag is only logged.
    TimerGetASIO->stop();
}

void ConsoleBase::deal_timer_sys_timeout() {}

bool ConsoleBase::isFirstAnswer(int cmd) const
{
    // The check uses the model's own first-answer rule.
    return m_profile.info().isFirstAnswer(cmd);
}

void ConsoleBase::UpdataJson_clicked()
{
    qDebug() << "第三步 更新显示 ";
    // The strips are refreshed in every case. The device gets the data only when it has answered.
    refreshAllStrips();
    if (gDeviceConnected == 1) {
        qDebug() << "第四步 同步数据 ";
        syncToDevice();
    } else {
        qDebug() << "设备还未连接，等连接再同步数据 ";
    }
    qDebug() << "最后 读取文件到更新结束 ";
}

bool ConsoleBase::deviceAnswered()
{
    return gDeviceConnected == 1;
}

void ConsoleBase::setLabelFonts(std::initializer_list<QWidget *> twelvePx, std::initializer_list<QWidget *> elevenPx)
{
    // Saving and restoring leaves gFont at the size it had before the call.
    gFont.save();
    gFont.setPixelSize(12);
    for (QWidget *w : twelvePx)
        w->setFont(gFont.font());
    gFont.setPixelSize(11);
    for (QWidget *w : elevenPx)
        w->setFont(gFont.font());
    gFont.restore();
}

void ConsoleBase::setLabelTexts(std::initializer_list<LabelText> texts)
{
    const bool zh = gSystemSetting.isChinese();
    for (const LabelText &t : texts)
        t.label->setText(QString::fromUtf8(zh ? t.chinese : t.english));
}

void ConsoleBase::applyDeviceSettingReport(const ReportEvent &e)
{
    auto version = [&e](uint16_t &major, uint16_t &minor) {
        // The high 16 bits are the major version and the low 16 bits the minor. For example,
        // 0x00020005 reads as 2.5.
        major = uint16_t(e.value >> 16);
        minor = uint16_t(e.value & 0xFFFF);
    };
    switch (e.system) {
    case SystemReport::ConnectAnswer:
        qDebug() << "软件接收到连接指令 关闭发送连接指令定时器  发送给设备的连接信号";
        break;
    case SystemReport::AutoStandby:
        gAutoStandby = e.value == 1 ? 1 : 0;
        qDebug() << (gAutoStandby ? "接收到 自动待机 功能开启" : "接收到 自动待机 功能关闭");
        break;
    case SystemReport::MobileAppMode:
        gMobileAppMode = e.value == 1 ? 1 : 0;
        qDebug() << (gMobileAppMode ? "接收到 移动端应用 功能开启" : "接收到 移动端应用  功能关闭");
        break;
    case SystemReport::Brightness:
        gBrightness = e.value;
        qDebug() << "接收到 亮度等级 " << e.value;
        break;
    case SystemReport::HardwareVersion:
        version(gSystemSetting.HardwareVersion_major, gSystemSetting.HardwareVersion_minor);
        qDebug() << "接收到 设备硬件版本V" << gSystemSetting.HardwareVersion_major << "."
                 << gSystemSetting.HardwareVersion_minor;
        break;
    case SystemReport::SoftwareVersion:
        version(gSystemSetting.SoftwareVersion_major, gSystemSetting.SoftwareVersion_minor);
        qDebug() << "接收到 设备软件版本V" << gSystemSetting.SoftwareVersion_major << "."
                 << gSystemSetting.SoftwareVersion_minor;
        break;
    default:
        break;
    }
}

void ConsoleBase::deal_vx_hid_new_recv_update(vx_hid_new::CustomHidFrameInfo chfi)
{
    dispatchNewFrame(chfi);
}

void ConsoleBase::deal_vx_hid_Halcor_recv_update(vx_hid_Halcor::CustomHidFrameInfo chfi)
{
    dispatchHalcorFrame(chfi);
}

void ConsoleBase::dispatchNewFrame(const vx_hid_new::CustomHidFrameInfo &chfi)
{
    // Only the low 16 bits of the command are compared with the first-answer rule.
    if (isFirstAnswer(chfi.cmd & 0xFFFF))
        handleFirstAnswer();
}

void ConsoleBase::dispatchHalcorFrame(const vx_hid_Halcor::CustomHidFrameInfo &chfi)
{
    if (isFirstAnswer(chfi.cmd & 0xFFFF))
        handleFirstAnswer();
}

void ConsoleBase::slotOpenWindow()
{
    // The tray opens the window only while the device is connected and this console's model is the
    // current one.
    if (gDeviceConnected == 1 && isCurrentModel()) {
        showNormal();
        activateWindow();
    }
}

void ConsoleBase::slotQuitWindow()
{
    qDebug().noquote() << m_profile.quitLog;
    QCoreApplication::quit();
}

void ConsoleBase::Load_SetSave_clicked()
{
    qDebug() << "发送保存信号  到工作区处理";
    emit control_SaveSignal();
}

void ConsoleBase::Load_SetSaveas_clicked()
{
    qDebug() << "发送另存为信号  到工作区处理";
    emit control_SaveasSignal();
}

void ConsoleBase::on_PButton_Set_clicked()
{
    recordLastWorkspace();
    refreshAndShowSettingsPage();
}

void ConsoleBase::on_pushButton_download_clicked()
{
    openDownloadOptions();
}

void ConsoleBase::refreshAndShowSettingsPage()
{
    ConsolePages::showSettingsPage(this);
}

void ConsoleBase::hideSettingsPage()
{
    // The page is built on first use: a console without one has nothing shown.
    auto *page = findChild<SYSTEMSETTING *>(QString(), Qt::FindDirectChildrenOnly);
    if (!page)
        return;
    // The update window is application modal; left up it would block the
    // connection dialog.
    page->checkUpdate()->hide();
    page->hide();
}

void ConsoleBase::startAutomaticUpdateCheck()
{
    ConsolePages::startUpdateCheck(this);
}

void ConsoleBase::openDownloadOptions()
{
    ConsolePages::openDownloadOptions(this, currentWorkspaceName());
}

// ---- driver boxes ---------------------------------------------------------

void ConsoleBase::setDriverCombos(QComboBox *sampleRate, QComboBox *bufferSize)
{
    ComboBox_SampleRate = sampleRate;
    ComboBox_BufferSize = bufferSize;
}

void ConsoleBase::fillDriverCombos()
{
    AudioDeviceRecord &rec = selectedAudioDevice();

    // While the flag is 0, the sample-rate slot ignores the items and selection set here.
    ChangeSampleRate_enable = 0;
    if (ComboBox_SampleRate) {
        ComboBox_SampleRate->clear();
        // The count is also bounded by kAudioDeviceMaxRates, so a larger count cannot read past
        // the record's arrays.
        for (uint32_t i = 0; i < rec.sampleRateCount && i < kAudioDeviceMaxRates; ++i)
            ComboBox_SampleRate->addItem(QString::number(rec.sampleRates[i]));
    }
    const uint32_t rate = ASIO_getCurrentSampleRate(rec.handle);
    rec.currentSampleRate = rate;
    // Current and shown rates are set to the same value, so the next poll does not refill the
    // buffer box.
    rec.shownSampleRate = rate;
    driverRateRead(rate);
    ChangeSampleRate_enable = 1;
    if (ComboBox_SampleRate)
        ComboBox_SampleRate->setCurrentText(QString::number(rate));

    ChangeBuffer_enable = 0;
    // The buffer box is filled while ChangeBuffer_enable is 0, for the same reason as the rate
    // box.
    fillBufferSizeBox(rec);
    for (uint32_t i = 0; i < rec.bufferSizeCount && i < kAudioDeviceMaxRates; ++i)
        qDebug() << "SupportedBufferSizes[]" << rec.bufferSizes[i];
    qDebug() << "当前缓冲区大小" << rec.currentBufferSize;
    ChangeBuffer_enable = 1;
    if (ComboBox_BufferSize)
        ComboBox_BufferSize->setCurrentText(QString::number(rec.currentBufferSize));
}

void ConsoleBase::fillBufferSizeBox(const AudioDeviceRecord &rec)
{
    if (!ComboBox_BufferSize)
        return;
    ComboBox_BufferSize->clear();
    for (uint32_t i = 0; i < rec.bufferSizeCount && i < kAudioDeviceMaxRates; ++i)
        ComboBox_BufferSize->addItem(QString::number(rec.bufferSizes[i]));
}

void ConsoleBase::deal_TimerGetASIO_timeout()
{
    // A timeout delivered after stop() does nothing.
    if (!TimerGetASIO->isActive())
        return;
    // Each tick reopens the driver and rereads its rate and buffer sizes.
    ASIO_reopenDevice();
    TimerGetASIO->start(1000);

    AudioDeviceRecord &rec = selectedAudioDevice();
    rec.currentSampleRate = ASIO_getCurrentSampleRate(rec.handle);
    if (ComboBox_SampleRate)
        ComboBox_SampleRate->setCurrentText(QString::number(rec.currentSampleRate));
    driverRateRead(rec.currentSampleRate);

    ASIO_getInstanceInfo(&rec.asioInstanceInfo, 0, &rec.asioInstanceId);
    rec.currentBufferSize = ASIO_getBufferSizes(rec.asioInstanceInfo, rec.bufferSizes, &rec.bufferSizeCount);

    // The buffer box is refilled only when the rate has changed since it was last shown. For
    // example, a change from 48000 to 44100 refills it once, and later ticks leave it alone.
    if (rec.currentSampleRate != rec.shownSampleRate) {
        ChangeBuffer_enable = 0;
        rec.shownSampleRate = rec.currentSampleRate;
        qDebug() << "清除 缓冲区大小 ";
        fillBufferSizeBox(rec);
    }
    ChangeBuffer_enable = 1;
    if (ComboBox_BufferSize)
        ComboBox_BufferSize->setCurrentText(QString::number(rec.currentBufferSize));
}

void ConsoleBase::on_ComboBox_SampleRate_currentIndexChanged(const QString &text)
{
    const AudioDeviceRecord &rec = selectedAudioDevice();
    const uint32_t rate = text.toUInt();
    // A value of 0 comes from empty or non-numeric text. It is ignored, as are the current rate
    // and any change made while the box is being filled.
    if (rate == 0 || rate == rec.currentSampleRate || ChangeSampleRate_enable == 0)
        return;
    qDebug().noquote() << m_profile.sampleRateLog << rate;
    ASIO_setSampleRate(rec.handle, rate);
    sampleRateRequested(rate);
}

void ConsoleBase::on_ComboBox_BufferSize_currentIndexChanged(const QString &text)
{
    qDebug() << "on_ComboBox_BufferSize_currentIndexChanged ";
    qDebug() << "ChangeBuffer_enable         " << ChangeBuffer_enable;
    const AudioDeviceRecord &rec = selectedAudioDevice();
    const uint32_t size = text.toUInt();
    // The same rules apply to buffer sizes: 0, the current size and changes made during filling
    // are ignored.
    if (size == 0 || size == rec.currentBufferSize || ChangeBuffer_enable == 0)
        return;
    qDebug() << "确定修改 缓冲区 大小" << size;
    ASIO_setBufferSize(rec.asioInstanceInfo, rec.asioInstanceId, size, rec.bufferFlags);
}

void ConsoleBase::commitWorkspaceNameOnPressOutside(Workspace *selector, QObject *watched, QEvent *event) const
{
    // Only a mouse press while the selector's name is being edited is handled.
    if (!selector || !selector->isEditing() || event->type() != QEvent::MouseButtonPress)
        return;
    qDebug() << qUtf8Printable(m_profile.eventFilterLog) << watched << "Name:" << watched->objectName();
    qDebug() << "  检查是否鼠标点击了QComboBox以外的区域";
    // The press and the selector are compared in screen coordinates.
    const auto *press = static_cast<QMouseEvent *>(event);
    // The selector's area is mapped to screen coordinates to match the press position.
    const QRect area(selector->mapToGlobal(QPoint(0, 0)), selector->size());
    if (!area.contains(press->globalPos())) {
        qDebug() << "  模拟回车键盘事件";
        // A press outside the selector ends the edit as if Return had been pressed in it.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), false, 1);
        QCoreApplication::sendEvent(selector, &key);
    }
}
