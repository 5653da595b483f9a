#pragma once

// ConsoleBase: what the five console windows share.
//
// A console is a QMainWindow built once, when the connection dialog first
// hands its model a device (ConsoleSet), and alive for the rest of the run,
// mostly hidden. The base owns the part of its life that does not depend on
// the model:
//   - the receive thread of the model's command set (DeviceModelInfo::commandSet:
//     vx_hid_new_recv for Bravik, Fennic and Gorvan, vx_hid_Halcor_recv for
//     Halcor, vx_hid_recv for Dalvo; the recvThread / hid_recv of each console),
//     registered meta types and its disconnect signal;
//   - the 200 ms connect timer (Timedconnection), the driver polling timer
//     (TimerGetASIO, 2000 ms after the first answer, then 1000 ms) and timer_sys;
//   - opening (deal_MainWindowOpen), the first answer (handleFirstAnswer, then
//     deal_MainWindowOpenUI), the lost device (deal_HidDeviceDisconnected), hiding
//     (deal_MainWindowHide), closing (deal_MainWindowClose, closeEvent);
//   - the last-opened workspace (recordLastWorkspace, through the one writer
//     WorkspaceModelInfo::forModel(model).writeLastOpened());
//   - the tray (slotOpenWindow, slotQuitWindow, the single-click handler
//     trayActivated, connected once), the settings and download buttons (the
//     settings page, systemSetting, is closed through close_systemset), the
//     two driver combo boxes.
//     Load_SetSave_clicked and Load_SetSaveas_clicked are what the download
//     options' SaveloadSIGNAL_Bravik / SaveloadSIGNAL_Gorvan and
//     SaveNewloadSIGNAL_Bravik / SaveNewloadSIGNAL_Gorvan reach.
//
// What differs per model is data: the model's identity is its DeviceModelInfo
// row (device/DeviceModel.h), the console layer's own facts are its
// ConsoleProfile (ConsoleProfile::forModel). How a model console derives from
// it (through StripConsole, which adds the strips' control slots), as the
// Bravik and Gorvan consoles do through BravikGorvanConsole:
//
//   class BravikGorvanConsole : public StripConsole {
//       BravikGorvanConsole(const BravikGorvanProfile &profile, QWidget *parent)
//           : StripConsole(ConsoleProfile::forModel(profile.model), parent)
//       {
//           ui = new ConsoleForm(profile.form);   // Ui_MainWindow_Bravik, Ui_MainWindow_Gorvan
//           ui->setupUi(this);          // auto-connects on_* slots, base ones too
//           setDriverCombos(ui->ComboBox_SampleRate, ui->ComboBox_BufferSize);
//           parmeterint = newSetModel(createParameterModel());   // published in gParmeterint_<Model>
//           ... workspace selector, strips, solo engines ...
//           finishConstruction();       // resetDeviceState
//       }
//       ~BravikGorvanConsole() override { shutdownConsole(); delete ui; ... }
//   protected:
//       void sendConnectRequest() override { parmeterint->Sendconnect(); }
//       void syncToDevice() override;            // the full sync
//       void resetMeters() override;             // every strip's meters
//       void dispatchNewFrame(const vx_hid_new::CustomHidFrameInfo &f) override
//       {   // decodeReport(CommandSet::Newer, ...) and a switch on ReportKind
//       }
//       Workspace *workspaceSelector() const override { return ui->Widget_Workspace; }
//   };
//   class MainWindow_Bravik : public BravikGorvanConsole { ... BravikGorvanProfile::bravik() ... };
//
// Rules for derived classes:
//   - Call finishConstruction() at the end of the constructor and
//     shutdownConsole() first thing in the destructor (virtual hooks cannot run
//     from the base destructor). shutdownConsole() is idempotent.
//   - Report handlers run on the GUI thread (queued). Decode a report with
//     decodeReport() (device/ReportEvent.h) and switch on its kind; command
//     codes are never composed or compared in a console, and frames go out
//     through the parameter model's named senders.
//   - When a frame is the device's first answer (isFirstAnswer(), which is
//     the model's DeviceModelInfo::isFirstAnswer), call handleFirstAnswer(): it
//     marks the device connected and, while a sync is due, runs
//     syncToDevice(), stops the connect timer and calls deal_MainWindowOpenUI().
//     The default dispatchNewFrame()/dispatchHalcorFrame() do only that.
//   - The Dalvo console connects the *_param_changed signals it handles of
//     dalvoReceiver() itself; its system slot calls handleFirstAnswer().
//   - Writes to the device happen only on the GUI thread and only between
//     deal_MainWindowOpen and deal_MainWindowHide.

#include "device/DeviceModel.h"
#include "device/vx_hid.h"
#include "device/vx_hid_Halcor.h"
#include "device/vx_hid_new.h"
#include "dialogs/FirmwareInstall.h"
#include "workspace/WorkspaceJson.h"

#include <QMainWindow>
#include <QString>

#include <QList>
#include <QSignalBlocker>

#include <initializer_list>
#include <memory>
#include <vector>

struct ReportEvent;
class QLabel;
class QWidget;

#include "app/SystemSettingData.h"

class QComboBox;
class QTimer;
class HidReceiveThread;
class QCloseEvent;
class QEvent;
class Workspace;
struct AudioDeviceRecord;
class vx_hid_new_recv;
class vx_hid_Halcor_recv;
class vx_hid_recv;

// What differs between consoles in the console layer alone. The model's
// identity (name, command set and receive thread, first-answer codes,
// last-opened key) is its DeviceModelInfo row.
struct ConsoleProfile
{
    DeviceModel model;
    bool closesDriverDevice;                 // Halcor leaves the driver device open
    QString destructorLog;                   // "析构函数" ("析构函数 Halcor")
    QString openLog;                         // closing log line of deal_MainWindowOpen
    QString quitLog;                         // "清理工作" ("清理工作 Halcor")
    QString lostDeviceLog;                   // after DialogOpen on a lost device (none: empty)
    QString sampleRateLog;                   // a rate handed to the driver
    QString eventFilterLog;                  // a press while a workspace name is typed, before the
                                             // object ("Event Filter - Watched Object:"; Halcor
                                             // "Event Filter - Object:")

    const DeviceModelInfo &info() const { return deviceModelInfo(model); }
    static ConsoleProfile forModel(DeviceModel model);
};

class ConsoleBase : public QMainWindow, public FirmwareInstall::DeviceHolder
{
    Q_OBJECT

public:
    explicit ConsoleBase(const ConsoleProfile &profile, QWidget *parent = nullptr);
    ~ConsoleBase() override;

    const ConsoleProfile &profile() const { return m_profile; }

    // The receive thread of this console's frame set (null for the others).
    vx_hid_new_recv *newReceiver() const { return m_newRecv; }
    vx_hid_Halcor_recv *halcorReceiver() const { return m_halcorRecv; }
    vx_hid_recv *dalvoReceiver() const { return m_dalvoRecv; }
    HidReceiveThread *receiveThread() const;

    bool isConnectTimerActive() const;
    bool isDriverPollActive() const;
    int driverPollInterval() const;

    // The console's hold of its device: a new number each time
    // deal_MainWindowOpen takes one, 0 from the moment it loses it or lets it
    // go (deal_HidDeviceDisconnected, deal_MainWindowHide,
    // deal_MainWindowClose). A flash asked for from its update page goes
    // ahead only under the hold it was asked under (FirmwareInstall).
    quint64 deviceHold() const override { return m_deviceHold; }

signals:
    void StoptmrCon();          // the device was taken over; the handshake starts
    void DialogHide();          // the device answered; the console takes over
    void DialogOpen();          // the device was lost
    void DialogClose();         // declared for the wiring; nothing emits it
    void close_systemset();     // close the settings page
    void control_SaveSignal();  // the workspace selector saves the current workspace
    void control_SaveasSignal(); // the workspace selector enters save-as mode

public slots:
    void deal_MainWindowOpen();
    void deal_MainWindowHide();
    void deal_MainWindowClose();
    void deal_MainWindowOpenUI();
    void deal_HidDeviceDisconnected();
    void deal_ReceiveThread(bool Enable);
    void deal_Timedconnection_timeout();
    void deal_TimerGetASIO_timeout();
    void deal_timer_sys_timeout();

    void deal_vx_hid_new_recv_update(vx_hid_new::CustomHidFrameInfo chfi);
    void deal_vx_hid_Halcor_recv_update(vx_hid_Halcor::CustomHidFrameInfo chfi);

    void slotOpenWindow();
    void slotQuitWindow();

    void Load_SetSave_clicked();
    void Load_SetSaveas_clicked();
    // A workspace was loaded into the model: refresh the strips and, when the
    // device is connected, send the whole state.
    void UpdataJson_clicked();

    // Head-bar buttons and driver boxes; connected by name when the derived
    // form has objects of these names.
    void on_PButton_Set_clicked();
    void on_ComboBox_SampleRate_currentIndexChanged(const QString &text);
    void on_ComboBox_BufferSize_currentIndexChanged(const QString &text);

public:
    // The download button. Not a slot, so that the Dalvo form (its button is
    // pushButton_2, with its own slot) starts without a connect-by-name
    // warning; finishConstruction() connects it to a form's
    // pushButton_download.
    void on_pushButton_download_clicked();
    // Fills both driver boxes from the selected driver record.
    void fillDriverCombos();

protected:
    // --- hooks for the model consoles ---------------------------------------
    virtual void sendConnectRequest() = 0;      // the model's connect request
    virtual void syncToDevice() = 0;            // send the whole state
    virtual void refreshAllStrips() {}          // show the model on every strip
    virtual void resetMeters() {}               // clear every meter, peak and lamp
    bool isFirstAnswer(int cmd) const;          // the model's DeviceModelInfo::isFirstAnswer
    // The device settings every model reports alike (connect answer, auto
    // standby, mobile-app mode, brightness, hardware and software version):
    // stored in the program-wide settings and logged. Other reports are left
    // to the console.
    static void applyDeviceSettingReport(const ReportEvent &e);
    // Label texts in the language of the settings (Chinese or English).
    struct LabelText
    {
        QLabel *label;
        const char *chinese;
        const char *english;
    };
    static void setLabelTexts(std::initializer_list<LabelText> texts);
    // The program font at 12 px on the head bar and section titles, at 11 px
    // on the monitor panel's small labels.
    static void setLabelFonts(std::initializer_list<QWidget *> twelvePx, std::initializer_list<QWidget *> elevenPx);
    // For a refresh: controls that it moves echo through their slots and
    // send. Until the device has answered, the input strips 1..inputs, the
    // mixer strips 1..mixers (both twins), every output-side pair and the
    // strips in `more` are kept silent (the full sync follows); the blockers
    // end with the returned value.
    using StripSilence = std::vector<std::unique_ptr<QSignalBlocker>>;
    template <class Form>
    static StripSilence silenceStripsUntilConnected(Form &ui, int inputs, int mixers,
                                                    std::initializer_list<QObject *> more = {})
    {
        StripSilence silence;
        if (deviceAnswered())
            return silence;
        QList<QObject *> strips;
        for (int n = 1; n <= inputs; ++n)
            strips << ui.input(n);
        for (int k = 0; k < mixers; ++k)
            strips << ui.widget_Mixer[k] << ui.widget_Mixerlink[k];
        for (const auto &p : ui.pairs)
            strips << p.linked << p.unlinked;
        for (QObject *o : more)
            strips << o;
        for (QObject *o : strips)
            silence.push_back(std::make_unique<QSignalBlocker>(o));
        return silence;
    }
    static bool deviceAnswered();   // the device connected flag is set
    // The head-bar and section titles every console form has.
    template <class Form>
    static void setHeadBarTexts(Form &ui)
    {
        setLabelTexts({
            {ui.Label_Workspace, "工作区", "Workspace"},
            {ui.Label_SampleRate, "采样率", "Sample Rate"},
            {ui.Label_BufferSize, "缓冲区大小", "Buffer Size"},
            {ui.Label_Input, "输入", "Input"},
            {ui.Label_Mixer, "混音", "Mixer"},
            {ui.Label_Loopback, "内录", "Loopback"},
            {ui.Label_Output, "输出", "Output"},
        });
    }
    virtual void dispatchNewFrame(const vx_hid_new::CustomHidFrameInfo &chfi);
    virtual void dispatchHalcorFrame(const vx_hid_Halcor::CustomHidFrameInfo &chfi);
    // The console's workspace selector (none while it is not built).
    virtual Workspace *workspaceSelector() const { return nullptr; }
    // The loaded workspace's name: the selector's; without a selector the one
    // last recorded, so that nothing is overwritten.
    QString currentWorkspaceName() const;
    // Settings page and download options; placeholders until those pages exist.
    virtual void refreshAndShowSettingsPage();
    virtual void startAutomaticUpdateCheck();
    // Hides the settings page and its update window (when the page exists).
    virtual void hideSettingsPage();
    virtual void openDownloadOptions();
    // Driver rate: read by the box fill and by every driver poll (0 when the
    // driver does not answer); asked for from the sample-rate box.
    virtual void driverRateRead(uint32_t) {}
    virtual void sampleRateRequested(uint32_t) {}

    // --- services for the model consoles --------------------------------------
    // The plain dark window of a console whose strips are not built yet.
    void buildEmptyForm();
    // Makes the console's parameter model at the model's factory defaults and
    // publishes it in the model's program-wide pointer, as the workspace
    // layer's model table says (WorkspaceModelInfo::createConsoleModel);
    // releaseParameterModel() clears the pointer and deletes the model.
    ParameterModel createParameterModel();
    void releaseParameterModel();
    void finishConstruction();
    void shutdownConsole();
    void handleFirstAnswer();
    // Saves (when auto-save is on) and writes the last-opened name; neither
    // while the model's workspace directory cannot be listed. A built
    // selector does it (Workspace::recordLastOpened).
    void recordLastWorkspace();
    void setDriverCombos(QComboBox *sampleRate, QComboBox *bufferSize);
    bool mayShowNow() const;    // the 30 s autostart rule
    bool isCurrentModel() const;
    // For a console's event filter: while a workspace name is being typed, a
    // mouse press outside the selector commits it with a Return key press.
    // Consumes nothing.
    void commitWorkspaceNameOnPressOutside(Workspace *selector, QObject *watched, QEvent *event) const;

    void closeEvent(QCloseEvent *event) override;

    QTimer *timer_sys = nullptr;
    QTimer *Timedconnection = nullptr;
    QTimer *TimerGetASIO = nullptr;
    uint8_t ChangeBuffer_enable = 0;
    uint8_t ChangeSampleRate_enable = 0;
    QComboBox *ComboBox_SampleRate = nullptr;
    QComboBox *ComboBox_BufferSize = nullptr;

private:
    void stopReceiveThread();
    void startReceiveThread();
    void closeHidDevice();
    void closeDriverDevice();
    void connectTrayOnce();
    // The device is gone or let go: the hold ends, and so does the settings
    // page's manifest request still running (a late answer shows nothing).
    void letDeviceGo();
    // Refills the buffer-size box from rec (ChangeBuffer_enable is the caller's).
    void fillBufferSizeBox(const AudioDeviceRecord &rec);

    ConsoleProfile m_profile;
    ParameterModel m_parameterModel;
    vx_hid_new_recv *m_newRecv = nullptr;
    vx_hid_Halcor_recv *m_halcorRecv = nullptr;
    vx_hid_recv *m_dalvoRecv = nullptr;
    bool m_trayConnected = false;
    bool m_driverOpen = false;
    bool m_shutDown = false;
    quint64 m_deviceHold = 0;
};
