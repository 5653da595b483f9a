/*
 * Builds and runs the settings page: system choices go into a working copy shared by every page
 * (gSystemSettingEdit and WS_DATA_PATH_edit), which is written to the settings file when the page
 * closes or restarts the application, while device choices (brightness, standby, mobile mode, safe
 * mode) take effect at once. A bit mask records which system choices differ from the running
 * values, and the restart note and button are shown while any bit is set. Changing the storage
 * directory tests the folder, writes the settings file, moves the workspaces and writes the file
 * again. Update checks finish in replyFinished, which reads the answer through ManifestAnswer and
 * fills the CHECKUPDATA window; destroying the page drops any request still running.
 */
#include "dialogs/SYSTEMSETTING.h"

#include "app/AutoStart.h"
#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "app/OwnedDialog.h"
#include "app/SettingsFile.h"
#include "app/ShowAfterModal.h"
#include "device/AsioFunctions.h"
#include "device/AudioDeviceRecord.h"
#include "device/DeviceModel.h"
#include "dialogs/CHECKUPDATA.h"
#include "dialogs/DeviceSettingSender.h"
#include "dialogs/DialogForm.h"
#include "dialogs/ManifestAnswer.h"
#include "dialogs/UpdateManifest.h"
#include "dialogs/WorkspaceRootMove.h"
#include "platform/ExternalLauncher.h"
#include "platform/UpdateServer.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceStorage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>

// Edited workspace root: filled from WS_DATA_PATH by the first live page, and written to the
// settings file together with the other edited values.
QString WS_DATA_PATH_edit;

// Number of pages alive: the constructor increments it and the destructor decrements it, so the
// working copy is refilled only when the count goes from 0 to 1.
int SYSTEMSETTING::s_livePages = 0;

namespace {

// Application version shown on the page and compared with the manifest's latest version;
// versionText renders these two numbers as V1.13.
const int kAppMajor = 1;
const int kAppMinor = 13;

QString versionText(int major, int minor)
{
    // Pads the minor number to two digits: major 1 with minor 5 gives V1.05, and minor 13 gives
    // V1.13.
    return QStringLiteral("V%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

// The page's own rules reach only its direct children, so the message boxes opened from here carry
// this style themselves.
const char kMessageBoxStyle[] =
    "QMessageBox{background-color: rgb(41, 41, 41);}"
    " QLabel{font-size: 18px; color: rgb(216, 216, 216); background-color: rgb(41, 41, 41);}"
    " QPushButton{width: 100px; height: 30px; background-color: rgb(60, 60, 60); color: rgb(161, 161, 161);"
    " border-radius: 3px; font-size: 14px;} QPushButton:hover{border: 2px solid gray;}";

} // namespace

using DialogForm::text;

SYSTEMSETTING::SYSTEMSETTING(QWidget *parent) : QWidget(parent)
{
    buildForm();
    // Clears only the minimize hint and keeps every other window flag.
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);

    // The working copy is shared by every page: the first page alive fills
    // it from the running values; a page built later (on first use) finds
    // it holding what the user chose on the others and leaves it alone.
    if (s_livePages++ == 0) {
        gSystemSettingEdit = gSystemSetting;
        WS_DATA_PATH_edit = WS_DATA_PATH;
    }
    m_restartMask = 0;

    // The shared gFont is bracketed by save and restore, so the 11-pixel size is taken only by
    // this page's font.
    setTexts();
    gFont.save();
    gFont.setPixelSize(11);
    setFont(gFont.font());
    gFont.restore();

    updateVersionLabels();
    Updata_DeviceSetting();
    {
        // Blocked so that setting the box from the device record does not run
        // on_checkBox_SafeMode_stateChanged, which would apply the buffer size again.
        const QSignalBlocker blocker(checkBox_SafeMode);
        checkBox_SafeMode->setChecked(selectedAudioDevice().bufferFlags != 0);
    }
    // Connects the on_<name>_<signal> slots through the object names given in buildForm; the
    // controls are then loaded under their own blockers.
    QMetaObject::connectSlotsByName(this);
    {
        // Controls start at the running values; that is no choice of the user.
        const QSignalBlocker b1(comboBox), b2(comboBox_2), b3(checkBox_firing), b4(checkBox_AotuSave),
            b5(checkBox_AutoCheckUpdate), b6(checkBox_follow);
        loadSettingControls();
    }
    // The mask was just set to 0, so the restart note and button start hidden.
    showRestartControls();

    // Owned by the page; every finished reply from this manager arrives in replyFinished, the only
    // place replies are handled.
    m_netManager = new QNetworkAccessManager(this);
    connect(m_netManager, &QNetworkAccessManager::finished, this, &SYSTEMSETTING::replyFinished);

    // The update window is a child of the page, shown as an application-modal dialog; its
    // ReceiveThreadSignal is passed on as ReceiveThread.
    m_checkUpdate = new CHECKUPDATA(this);
    m_checkUpdate->setWindowFlags(m_checkUpdate->windowFlags() | Qt::Dialog);
    m_checkUpdate->setWindowModality(Qt::ApplicationModal);
    connect(m_checkUpdate, &CHECKUPDATA::ReceiveThreadSignal, this, &SYSTEMSETTING::deal_ReceiveThreadSignal);
}

SYSTEMSETTING::~SYSTEMSETTING()
{
    // Requests still running end while the page is whole, not later with
    // the network manager among its children.
    endUpdateCheck();
    // Decremented only after the requests have ended; a page built after the count returns to 0
    // refills the working copy from the running values.
    --s_livePages;
}

void SYSTEMSETTING::buildForm()
{
    // Sizes the page to 520 by 450 pixels and appends the check box indicator rules for this
    // object name to the style sheet.
    DialogForm::setUpPage(this, "SYSTEMSETTING", 520, 450, QStringLiteral(
        // Every rule names the page's own widgets (its direct children):
        // the update page and the dialogs opened from here (message boxes,
        // the folder dialog) are children too, and keep their own looks.
        "QWidget#SYSTEMSETTING{background-color: rgb(41, 41, 41);}"
        " QWidget#SYSTEMSETTING > QLabel{font-size: 11px; color: rgb(216, 216, 216);"
        " background-color: rgb(41, 41, 41);}"
        " QWidget#SYSTEMSETTING > QCheckBox{font-size: 11px; color: rgb(216, 216, 216);"
        " background-color: rgb(41, 41, 41);}"
        " QWidget#SYSTEMSETTING > QComboBox{color: rgb(216, 216, 216); background-color: rgb(41, 41, 41);"
        " font-size: 12px; border: 2px solid rgb(172, 172, 172); border-radius: 3px; padding-left: 4px;}"
        " QWidget#SYSTEMSETTING > QComboBox::drop-down{border: none; width: 14px;}"
        " QWidget#SYSTEMSETTING > QComboBox::down-arrow{image: url(:/images/down_arrow.png); width: 10px;}"
        " QWidget#SYSTEMSETTING > QComboBox QWidget{background-color: black;}"
        " QWidget#SYSTEMSETTING > QComboBox QAbstractItemView{background-color: black; color: rgb(216, 216, 216);"
        " border: 1px solid rgb(172, 172, 172); outline: none;}"
        " QWidget#SYSTEMSETTING > QComboBox QAbstractItemView::item{height: 20px; padding: 2px;}"
        " QWidget#SYSTEMSETTING > QComboBox QAbstractItemView::item:hover,"
        " QWidget#SYSTEMSETTING > QComboBox QAbstractItemView::item:selected{background-color: rgb(66, 66, 66);}"
        " QWidget#SYSTEMSETTING > QPushButton{background-color: rgb(60, 60, 60); color: rgb(161, 161, 161);"
        " border: none; border-radius: 2px; font-size: 10px;}"
        " QWidget#SYSTEMSETTING > QPushButton:hover{border: 2px solid gray;}"
        " QWidget#SYSTEMSETTING > QPushButton#UpdataSave{font-size: 11px;}"
        " QWidget#SYSTEMSETTING > QLabel#label_Head1, QWidget#SYSTEMSETTING > QLabel#label_Head2,"
        " QWidget#SYSTEMSETTING > QLabel#label_Head3, QWidget#SYSTEMSETTING > QLabel#label_Head4"
        "{font-size: 12px; color: rgb(161, 161, 161); background-color: rgb(41, 41, 41);}"
        " QWidget#SYSTEMSETTING > QLabel#label_PS, QWidget#SYSTEMSETTING > QLabel#label_PS_Device"
        "{font-size: 10px; color: rgb(167, 68, 65); background-color: rgb(41, 41, 41);}"
        " QWidget#SYSTEMSETTING > QFrame#line, QWidget#SYSTEMSETTING > QFrame#line_2"
        "{background-color: rgb(161, 161, 161); border: none;}")
        + DialogForm::checkBoxIndicatorRules("SYSTEMSETTING"));

    using DialogForm::place;
    // Each helper places a widget of the given type with its object name and geometry; combo boxes
    // also accept focus by both tab and click.
    auto label = [this](const char *name, int x, int y, int w, int h) { return place<QLabel>(this, name, x, y, w, h); };
    auto check = [this](const char *name, int x, int y, int w, int h) {
        return place<QCheckBox>(this, name, x, y, w, h);
    };
    auto combo = [this](const char *name, int x, int y, int w, int h) {
        auto *c = place<QComboBox>(this, name, x, y, w, h);
        c->setFocusPolicy(Qt::StrongFocus);
        return c;
    };
    auto button = [this](const char *name, int x, int y, int w, int h) {
        return place<QPushButton>(this, name, x, y, w, h);
    };

    // Left column: system settings and the storage directory.
    label_Head1 = label("label_Head1", 15, 12, 220, 20);
    label_language = label("label_language", 25, 48, 130, 22);
    comboBox = combo("comboBox", 160, 48, 95, 22);
    label_interfacesize = label("label_interfacesize", 25, 85, 130, 22);
    comboBox_2 = combo("comboBox_2", 160, 85, 95, 22);
    checkBox_follow = check("checkBox_follow", 25, 120, 235, 20);
    label_dir = label("label_dir", 25, 155, 170, 22);
    UpdataSave = button("UpdataSave", 195, 155, 60, 22);
    label_PATH = label("label_PATH", 25, 180, 230, 20);
    checkBox_firing = check("checkBox_firing", 25, 210, 235, 20);
    checkBox_AotuSave = check("checkBox_AotuSave", 25, 238, 235, 20);
    checkBox_AutoCheckUpdate = check("checkBox_AutoCheckUpdate", 25, 266, 235, 20);
    label_PS = label("label_PS", 25, 294, 235, 20);

    line_2 = place<QFrame>(this, "line_2", 268, 15, 2, 300);

    // Right column: device settings, then buffer settings.
    label_Head2 = label("label_Head2", 285, 12, 220, 20);
    label_brightness = label("label_brightness", 295, 48, 100, 22);
    comboBox_brightness = combo("comboBox_brightness", 400, 48, 95, 22);
    checkBox_Standby = check("checkBox_Standby", 295, 85, 215, 20);
    checkBox_Mobile = check("checkBox_Mobile", 295, 115, 215, 20);
    label_PS_Device = label("label_PS_Device", 295, 140, 215, 20);
    label_Head4 = label("label_Head4", 285, 185, 220, 20);
    checkBox_SafeMode = check("checkBox_SafeMode", 295, 215, 215, 20);

    line = place<QFrame>(this, "line", 15, 325, 490, 2);

    // Version block and the button row.
    label_Head3 = label("label_Head3", 15, 335, 220, 20);
    label_dev_model = label("label_dev_model", 25, 360, 240, 18);
    label_dev_hardversion = label("label_dev_hardversion", 25, 382, 240, 18);
    label_dev_softversion = label("label_dev_softversion", 285, 360, 225, 18);
    label_Version = label("label_Version", 285, 382, 225, 18);
    pushButton_check = button("pushButton_check", 25, 412, 110, 26);
    pushButton_net = button("pushButton_net", 145, 412, 110, 26);
    pushButton_Reset = button("pushButton_Reset", 385, 412, 120, 26);

    // The item text is what the change handlers store and what loadSettingControls looks up, so a
    // running value that matches no item leaves the box at its current item.
    comboBox->addItems({QStringLiteral("简体中文"), QStringLiteral("English")});
    comboBox_2->addItems({QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("125%"), QStringLiteral("150%")});
}

void SYSTEMSETTING::setTexts()
{
    // DialogForm::text picks one of the two strings; this must run after buildForm, because it
    // fills the widgets that buildForm creates.
    setWindowTitle(text("设置", "Settings"));
    label_Head1->setText(text("系统设置", "System settings"));
    label_language->setText(text("语言选择:", "Language selection:"));
    label_interfacesize->setText(text("界面比例:", "UI Scaling:"));
    checkBox_follow->setText(text("界面比例跟随系统调节", "UI scales with OS display setting"));
    label_dir->setText(text("工作区存储目录:", "Workspace storage directory:"));
    UpdataSave->setText(text("更改目录", "Change"));
    checkBox_firing->setText(text("开机自动运行", "Automatic operation upon startup"));
    checkBox_AotuSave->setText(text("自动保存工作区", "Automatically save workspace"));
    checkBox_AutoCheckUpdate->setText(text("自动检查更新", "Automatically check for updates"));
    label_PS->setText(text("（系统设置重启软件生效）", "（Reopen to take effect）"));
    label_Head2->setText(text("设备设置", "Device settings"));
    label_brightness->setText(text("亮度调节:", "Brightness:"));
    checkBox_Standby->setText(text("自动待机功能", "Automatic standby function"));
    checkBox_Mobile->setText(text("移动端应用", "Mobile applications"));
    label_PS_Device->setText(text("(设备重启生效)", "(Device restart takes effect)"));
    label_Head4->setText(text("缓冲区设置", "Buffer settings"));
    checkBox_SafeMode->setText(text("安全模式", "Safe mode"));
    label_Head3->setText(text("版本信息", "Version information"));
    pushButton_check->setText(text("检查更新", "Check for updates"));
    pushButton_net->setText(text("官网", "Official website"));
    pushButton_Reset->setText(text("重启软件", "Restart application"));
    // With Chinese texts the labels are shorter, so the controls beside them move left to x 150,
    // from 160 for the combo boxes and from 195 for the button.
    if (gSystemSetting.isChinese()) {
        comboBox->move(150, 48);
        comboBox_2->move(150, 85);
        UpdataSave->move(150, 155);
    }
}

// Reloads the page from the running values when it is shown again; unlike the constructor, it
// blocks no signals, so any control that moves writes its running value back into the working
// copy, and the safe-mode box, if it changes, applies the buffer settings again.
void SYSTEMSETTING::refreshPage()
{
    // The mobile option is hidden for the one named model.
    if (gSystemSetting.CurrentModel == QLatin1String("Halcor"))
        checkBox_Mobile->hide();
    updateVersionLabels();
    Updata_DeviceSetting();
    checkBox_SafeMode->setChecked(selectedAudioDevice().bufferFlags != 0);
    loadSettingControls();
    showRestartControls();
}

void SYSTEMSETTING::loadSettingControls()
{
    // A setting value that matches no item leaves the combo box unchanged.
    if (comboBox->findText(gSystemSetting.Language) >= 0)
        comboBox->setCurrentText(gSystemSetting.Language);
    if (comboBox_2->findText(gSystemSetting.InterfaceSize) >= 0)
        comboBox_2->setCurrentText(gSystemSetting.InterfaceSize);
    // Here the path is elided to 130 pixels; after a folder change, the label gets 300 pixels.
    setPathLabel(WS_DATA_PATH, 130);
    checkBox_firing->setChecked(gSystemSetting.SelfStart != 0);
    checkBox_AotuSave->setChecked(gSystemSetting.AutoSaveWorkspace != 0);
    checkBox_AutoCheckUpdate->setChecked(gSystemSetting.AutoCheckUpdate != 0);
    // Only a control that moves reports (through its change signal) and puts
    // the running value back into the working copy, clearing its restart
    // bit. A control already at the running value reports nothing, so a
    // page the user did not touch leaves the shared working copy as the
    // other pages left it. checkBox_follow reports clicks only: its working
    // value and restart bit are not touched here.
    checkBox_follow->setChecked(gSystemSetting.FollowSystem != 0);
}

void SYSTEMSETTING::setPathLabel(const QString &path, int maxWidth)
{
    // The maximum width also keeps a long path from widening the label, and the tooltip always
    // holds the full path; a path 200 pixels wide against a limit of 130 shows its start followed
    // by an ellipsis.
    label_PATH->setMaximumWidth(maxWidth);
    const QFontMetrics metrics(label_PATH->font());
    label_PATH->setText(metrics.horizontalAdvance(path) > maxWidth
                            ? metrics.elidedText(path, Qt::ElideRight, maxWidth)
                            : path);
    label_PATH->setToolTip(path);
}

void SYSTEMSETTING::updateVersionLabels()
{
    // The model and the device versions come from the running settings; m_appVersion and
    // m_deviceVersion keep the same V text for the comparison in evaluateUpdateManifest, so
    // software 2.3 is stored as V2.03.
    const SystemSettingData &s = gSystemSetting;
    label_dev_model->setText(text("设备型号：%1", "Device model：%1").arg(s.CurrentModel));
    label_dev_hardversion->setText(text("设备硬件版本：%1", "Device hardware version：%1")
                                       .arg(versionText(s.HardwareVersion_major, s.HardwareVersion_minor)));
    label_dev_softversion->setText(text("设备软件版本：%1", "Device software version：%1")
                                       .arg(versionText(s.SoftwareVersion_major, s.SoftwareVersion_minor)));
    label_Version->setText(text("Pultrane 版本：%1", "Pultrane version：%1").arg(versionText(kAppMajor, kAppMinor)));
    m_appVersion = versionText(kAppMajor, kAppMinor);
    m_deviceVersion = versionText(s.SoftwareVersion_major, s.SoftwareVersion_minor);
}

void SYSTEMSETTING::Updata_DeviceSetting()
{
    qDebug() << "Updata_DeviceSetting()   ===========   Updata_DeviceSetting()" << gBrightness;
    // The items are rebuilt in the current language and the index is set from gBrightness;
    // setCurrentIndex does not emit activated, so rebuilding sends nothing to the device, and the
    // device note stays hidden until a mobile-mode send succeeds.
    comboBox_brightness->clear();
    if (gSystemSetting.isChinese())
        comboBox_brightness->addItems({QStringLiteral("低"), QStringLiteral("中"), QStringLiteral("高")});
    else
        comboBox_brightness->addItems({QStringLiteral("Dim"), QStringLiteral("Normal"), QStringLiteral("Bright")});
    comboBox_brightness->setCurrentIndex(gBrightness);
    checkBox_Standby->setChecked(gAutoStandby != 0);
    checkBox_Mobile->setChecked(gMobileAppMode != 0);
    label_PS_Device->hide();
}

// ---- restart mask ---------------------------------------------------------------

void SYSTEMSETTING::setRestartBit(uint16_t bit, bool on)
{
    // Each system choice has its own bit, so the note stays while any choice differs from its
    // running value; turning one choice back clears only its bit.
    if (on)
        m_restartMask |= bit;
    else
        m_restartMask &= uint16_t(~bit);
    showRestartControls();
}

void SYSTEMSETTING::showRestartControls()
{
    label_PS->setVisible(m_restartMask != 0);
    pushButton_Reset->setVisible(m_restartMask != 0);
}

void SYSTEMSETTING::on_comboBox_currentIndexChanged(const QString &value)
{
    // The edited value is always stored; its bit is set only while it differs from the running
    // value, so choosing English while running in Chinese sets LanguageBit, and choosing Chinese
    // again clears it.
    gSystemSettingEdit.Language = value;
    setRestartBit(LanguageBit, value != gSystemSetting.Language);
}

void SYSTEMSETTING::on_comboBox_2_currentIndexChanged(const QString &value)
{
    gSystemSettingEdit.InterfaceSize = value;
    setRestartBit(InterfaceSizeBit, value != gSystemSetting.InterfaceSize);
}

void SYSTEMSETTING::on_checkBox_follow_clicked(bool checked)
{
    // Reacts to clicks only, not to stateChanged, so the setChecked call in loadSettingControls
    // never reaches it.
    gSystemSettingEdit.FollowSystem = checked ? 1 : 0;
    setRestartBit(FollowSystemBit, checked != (gSystemSetting.FollowSystem != 0));
}

void SYSTEMSETTING::on_checkBox_firing_stateChanged(int state)
{
    const bool on = state == Qt::Checked;
    // Stored only in the working copy; writeEditedSettings applies auto start when the edit is
    // written.
    gSystemSettingEdit.SelfStart = on ? 1 : 0;
    setRestartBit(SelfStartBit, on != (gSystemSetting.SelfStart != 0));
}

void SYSTEMSETTING::on_checkBox_AotuSave_stateChanged(int state)
{
    const bool on = state == Qt::Checked;
    gSystemSettingEdit.AutoSaveWorkspace = on ? 1 : 0;
    setRestartBit(AutoSaveBit, on != (gSystemSetting.AutoSaveWorkspace != 0));
}

void SYSTEMSETTING::on_checkBox_AutoCheckUpdate_stateChanged(int state)
{
    // Unlike the other system choices, this one takes effect at once: the running and edited
    // values both change and are written immediately, with no restart bit. The early return skips
    // the write when both already hold the new state.
    const uint8_t on = state == Qt::Checked ? 1 : 0;
    if (gSystemSetting.AutoCheckUpdate == on && gSystemSettingEdit.AutoCheckUpdate == on)
        return;
    gSystemSettingEdit.AutoCheckUpdate = on;
    gSystemSetting.AutoCheckUpdate = on;
    writeAutoCheckUpdate();
}

// ---- device settings --------------------------------------------------------------

void SYSTEMSETTING::on_comboBox_brightness_activated(int index)
{
    // Runs only on user activation, so the index that Updata_DeviceSetting sets sends nothing; the
    // chosen index becomes gBrightness before it is sent for the current model.
    qDebug() << "发送亮度调节";
    gBrightness = index;
    UpdataLight_Level_state(index);
}

void SYSTEMSETTING::UpdataLight_Level_state(int level)
{
    DeviceSettingSender::send(DeviceSettingSender::Setting::Brightness, gSystemSetting.CurrentModel, level);
    qDebug().noquote() << "UpdataLight_Level_state:" << gSystemSetting.CurrentModel;
}

void SYSTEMSETTING::on_checkBox_Standby_clicked(bool checked)
{
    // The global is set before the send, whatever the send's outcome.
    gAutoStandby = checked ? 1 : 0;
    UpdataStandby_state(checked);
}

void SYSTEMSETTING::UpdataStandby_state(bool enable)
{
    DeviceSettingSender::send(DeviceSettingSender::Setting::Standby, gSystemSetting.CurrentModel, enable ? 1 : 0);
    qDebug().noquote() << "UpdataStandby_state:" << gSystemSetting.CurrentModel;
}

void SYSTEMSETTING::on_checkBox_Mobile_clicked(bool checked)
{
    gMobileAppMode = checked ? 1 : 0;
    UpdataMobile_state(checked);
}

void SYSTEMSETTING::UpdataMobile_state(bool enable)
{
    // The device-restart note shows only when the send succeeds and the mode is turned on; a
    // failed send leaves the note as it was.
    if (DeviceSettingSender::send(DeviceSettingSender::Setting::MobileMode, gSystemSetting.CurrentModel,
                                  enable ? 1 : 0))
        label_PS_Device->setVisible(enable);
    qDebug().noquote() << "UpdataMobile_state:" << gSystemSetting.CurrentModel;
}

void SYSTEMSETTING::on_checkBox_SafeMode_stateChanged(int state)
{
    // Changes the selected audio device record itself and applies its current buffer size again
    // with the new flags; unchecking the box sets the flags to 0.
    AudioDeviceRecord &rec = selectedAudioDevice();
    rec.bufferFlags = state == Qt::Checked ? 0x10000 : 0;
    ASIO_setBufferSize(rec.asioInstanceInfo, rec.asioInstanceId, rec.currentBufferSize, rec.bufferFlags);
}

void SYSTEMSETTING::deal_ReceiveThreadSignal(bool enable)
{
    emit ReceiveThread(enable);
}

// ---- storage directory --------------------------------------------------------------

void SYSTEMSETTING::showMessage(const QString &title, const QString &message, QMessageBox::Icon icon)
{
    // If the box is destroyed while exec runs, the QPointer reads null and the delete below does
    // nothing.
    QPointer<QMessageBox> box = new QMessageBox(icon, title, message, QMessageBox::Ok, this);
    box->setStyleSheet(QLatin1String(kMessageBoxStyle));
    OwnedDialog::exec(box, this);
    delete box;
}

void SYSTEMSETTING::on_UpdataSave_clicked()
{
    // The folder dialog starts one level above the current directory.
    QDir start(QDir::currentPath());
    start.cdUp();
    // A folder picked after the page went with its console moves nothing.
    auto *dialog = new QFileDialog(this, text("选择文件夹", "Select Directory"), start.absolutePath());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    const QString path = OwnedDialog::chosenFile(dialog, this);
    // Cancelling (an empty path) or choosing the folder already in use changes nothing.
    if (path.isEmpty() || path == WS_DATA_PATH)
        return;
    qDebug() << "更换存储目录 = " << path;

    // The edited root (which closing the page writes) takes the folder only
    // once it is accepted: a "Setting failed" box may still be open when the
    // page closes with its console.
    const QString probe = path + QStringLiteral("/Vexlora_Test");
    // Writability is tested by creating a subfolder and removing it; when a folder of that name
    // already exists, removing it is the test, which also clears a leftover one.
    bool writable = false;
    if (QFileInfo::exists(probe)) {
        writable = QDir(probe).removeRecursively();
        qDebug() << (writable ? "成功删除测试目录：" : "无法删除测试目录：") << probe;
    } else {
        writable = QDir().mkpath(probe) && QDir(probe).removeRecursively();
    }
    if (!writable) {
        showMessage(WorkspaceStorage::unwritableFolderTitle(), WorkspaceStorage::unwritableFolderText());
        return;
    }
    // The settings file must be able to name the folder that holds the
    // workspaces: it is written once with the folder in use (a change of
    // nothing) before anything moves, and nothing moves when it refuses.
    if (!writeWorkspaceRoot()) {
        showMessage(WorkspaceStorage::unwritableFolderTitle(),
                    text("设置文件无法写入，工作区未移动，存储目录未更改",
                         "The settings file cannot be written: the workspaces were not moved and the storage "
                         "directory is unchanged"));
        return;
    }
    Workspace::noteWorkspacesWithoutFile();
    // Name collisions stop the whole move and are listed by name, and any other failure gets the
    // general message; in both cases the edited root and WS_DATA_PATH keep the old folder.
    const WorkspaceRootMove::Result moved = WorkspaceRootMove::move(WS_DATA_PATH, path);
    if (!moved.ok && !moved.collisions.isEmpty()) {
        showMessage(text("工作区未移动", "Workspaces not moved"),
                    text("新目录中已有同名工作区，未移动任何工作区。请重命名以下工作区或重新选择目录：\n",
                         "The new directory already holds workspaces of these names, so no workspace was "
                         "moved. Rename these workspaces or choose another directory:\n")
                        + moved.collisions.join(QLatin1Char('\n')),
                    QMessageBox::Warning);
        return;
    }
    if (!moved.ok) {
        showMessage(WorkspaceStorage::unwritableFolderTitle(),
                    text("工作区无法移动到该目录，请重新选择目录",
                         "The workspaces could not be moved to this directory, please reselect the directory"));
        return;
    }
    // Only after a successful move do the edited root, the label (now up to 300 pixels wide) and
    // the running WS_DATA_PATH take the new folder.
    WS_DATA_PATH_edit = path;
    setPathLabel(WS_DATA_PATH_edit, 300);
    WS_DATA_PATH = WS_DATA_PATH_edit;
    // The consoles list what the new folder holds, the workspaces that were
    // there before too; each keeps its current workspace and state.
    Workspace::listWorkspacesOfNewRoot();
    // The workspaces are in the new folder now: the settings file names it at
    // once, not only when the page closes, so that an end of the program with
    // the page still open (tray exit, a signal, a crash) finds them again.
    if (!writeWorkspaceRoot()) {
        qWarning() << "the new workspace folder could not be stored in the settings file:" << path;
        showMessage(WorkspaceStorage::unwritableFolderTitle(),
                    text("工作区已移动到新目录，但设置文件无法写入：下次启动将找不到它们。\n",
                         "The workspaces were moved to the new directory, but the settings file cannot be "
                         "written: the next start will not find them there.\n")
                        + QDir::toNativeSeparators(path));
    }
}

// ---- settings file, restart, web site ----------------------------------------------

void SYSTEMSETTING::writeEditedSettings()
{
    // Writes the edited values and root; on NotJson or Unreadable it stops there. Auto start is
    // applied only when the edited SelfStart differs from the running one, which is then updated,
    // so a second call applies nothing again.
    const EditedSettingsWrite result = ::writeEditedSettings(gSystemSettingEdit, WS_DATA_PATH_edit);
    if (result == EditedSettingsWrite::NotJson || result == EditedSettingsWrite::Unreadable)
        return;
    if (gSystemSettingEdit.SelfStart != gSystemSetting.SelfStart) {
        gSystemSetting.SelfStart = gSystemSettingEdit.SelfStart;
        applyAutoStart(gSystemSetting.SelfStart != 0);
    }
}

void SYSTEMSETTING::closeEvent(QCloseEvent *event)
{
    // Closing the page saves the edits; the restart that the mask may call for is left to the
    // restart button.
    writeEditedSettings();
    QWidget::closeEvent(event);
}

void SYSTEMSETTING::on_pushButton_Reset_clicked()
{
    // Saves the edits first, then sets gRestartRequested before leaving the event loop.
    writeEditedSettings();
    qDebug() << "结束当前应用程序";
    gRestartRequested = 1;
    QCoreApplication::quit();
}

void SYSTEMSETTING::on_pushButton_net_clicked()
{
    // Opens the root of the update server through ExternalLauncher.
    ExternalLauncher::openUrl(UpdateServer::urlForPath(QStringLiteral("/")));
}

// ---- update check ------------------------------------------------------------------------

void SYSTEMSETTING::on_pushButton_check_clicked()
{
    // The request goes through m_netManager, so its answer arrives in replyFinished, where
    // UpdateCheckMode decides how the result is shown.
    UpdateManifest::requestManifest(m_netManager);
    qDebug() << "发送get网络请求";
}

void SYSTEMSETTING::endUpdateCheck()
{
    // Deletes any update window still waiting to appear (deleting a null pointer does nothing),
    // then drops each running reply that is a direct child of the manager; drop makes the reply
    // finish before it returns, so replyFinished sees it as dropped. UpdateCheckMode is reset only
    // when a request was actually ended.
    delete m_pendingUpdateWindow;
    bool ended = false;
    const auto replies = m_netManager->findChildren<QNetworkReply *>(QString(), Qt::FindDirectChildrenOnly);
    for (QNetworkReply *reply : replies) {
        if (reply->isRunning()) {
            ManifestAnswer::drop(reply);
            ended = true;
        }
    }
    if (ended)
        gSystemSetting.UpdateCheckMode = 0;
}

void SYSTEMSETTING::replyFinished(QNetworkReply *reply)
{
    // Scheduled first, so every path below, the early returns included, frees the reply.
    reply->deleteLater();
    // A dropped reply finished because its page let it go; nothing is shown, and UpdateCheckMode
    // stays as endUpdateCheck left it.
    if (ManifestAnswer::dropped(reply)) {
        qDebug() << "manifest answer dropped: the page's console let its device go";
        return;
    }
    QByteArray body;
    if (ManifestAnswer::take(reply, &body)) {
        evaluateUpdateManifest(body);
        return;
    }
    // On any failure both rows show a failed check; an automatic check (mode 1) ends quietly and
    // resets the mode, while a manual check opens the window.
    qDebug() << "replyFinished    失败" << reply->errorString();
    m_checkUpdate->showSoftwareCheckFailed(m_appVersion);
    m_checkUpdate->showFirmwareCheckFailed(m_deviceVersion);
    if (gSystemSetting.UpdateCheckMode == 1) {
        gSystemSetting.UpdateCheckMode = 0;
        return;
    }
    m_checkUpdate->setManualLayout();
    m_checkUpdate->show();
}

void SYSTEMSETTING::evaluateUpdateManifest(const QByteArray &body)
{
    // The mode is read before it is reset, because the reset applies to every outcome, including
    // the parse failures that return below.
    const bool automatic = gSystemSetting.UpdateCheckMode == 1;
    // Every reply ends the automatic mode, whatever it holds.
    gSystemSetting.UpdateCheckMode = 0;
    UpdateManifest manifest;
    switch (UpdateManifest::parse(body, &manifest)) {
    case UpdateManifest::ParseResult::NotJson: {
        // A non-JSON answer gets a box that does not block, is deleted on close and is bound to
        // the page; a JSON answer that is not an object returns with nothing shown.
        auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("检查失败"),
                                    QStringLiteral("服务器地址错误或JSON格式错误!"), QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setStyleSheet(QLatin1String(kMessageBoxStyle));
        OwnedDialog::bind(box, this);
        box->open();
        return;
    }
    case UpdateManifest::ParseResult::NotObject:
        return;
    case UpdateManifest::ParseResult::Ok:
        break;
    }
    // For an unknown model name, the firmware version and URL stay empty and go to isNewer and the
    // window as they are.
    const std::optional<DeviceModel> model = deviceModelFromName(gSystemSetting.CurrentModel);
    const QString firmwareVersion = model ? manifest.firmwareVersionOf(*model) : QString();
    const QString firmwareUrl = model ? manifest.firmwareUrlOf(*model) : QString();
    // The labels and stored versions are refreshed before the comparison, so the device version
    // used is the one the running settings hold now.
    updateVersionLabels();
    qDebug() << "Verison" << manifest.latestVersion << "CurVerison" << m_appVersion << "HardwareFirmwareVersion"
             << firmwareVersion << "FirmwareUrl" << firmwareUrl;

    bool newer = false;
    // Each row is judged on its own, and newer is set when either one can be updated; for example,
    // app V1.13 against a manifest giving V1.14, with the firmware equal, marks only the software
    // row.
    if (UpdateManifest::isNewer(m_appVersion, manifest.latestVersion)) {
        m_checkUpdate->showSoftwareUpdatable(m_appVersion, manifest.latestVersion);
        m_checkUpdate->setSoftwareUrl(manifest.url);
        newer = true;
    } else {
        m_checkUpdate->showSoftwareLatest(m_appVersion);
    }
    if (UpdateManifest::isNewer(m_deviceVersion, firmwareVersion)) {
        m_checkUpdate->showFirmwareUpdatable(m_deviceVersion, firmwareVersion);
        m_checkUpdate->setFirmwareUrl(firmwareUrl);
        newer = true;
    } else {
        m_checkUpdate->showFirmwareLatest(m_deviceVersion);
    }
    if (automatic) {
        // Unasked for: it never covers a notice that came up first (a
        // workspace folder that cannot be used, told at start).
        if (newer) {
            // An automatic check shows nothing when both rows are current; otherwise any earlier
            // pending window is deleted and the window is queued through ShowAfterModal, whose
            // result is kept so that endUpdateCheck or a later check can delete it.
            m_checkUpdate->setAutomaticLayout();
            delete m_pendingUpdateWindow;
            m_pendingUpdateWindow = ShowAfterModal::show(m_checkUpdate);
        }
        return;
    }
    // A manual check always shows the window, with the manual layout.
    m_checkUpdate->setManualLayout();
    m_checkUpdate->show();
}
