#pragma once

// The settings page of a console: program settings that act at the next
// start (language, interface size, follow-system scaling, autostart,
// automatic workspace saving) with the restart mask, label and button; the
// automatic update check (at once); the workspace root and its move; the
// device's brightness, standby and mobile mode; the driver's ASIO safe
// mode; version labels, the update check and the maker's web site.
//
// All pages share the working copy gSystemSettingEdit: the first page built
// fills it from the running settings, and afterwards only a control the user
// changes writes into it (a reload that moves a control back to the running
// value puts that value back). Closing a page writes the working copy into
// the settings file (writeEditedSettings).

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

class CHECKUPDATA;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class ShowAfterModal;

// The working copy of the workspace root, empty until a page is built.
extern QString WS_DATA_PATH_edit;

class SYSTEMSETTING : public QWidget
{
    Q_OBJECT

public:
    // The bits of the restart mask.
    enum RestartBit : uint16_t {
        FollowSystemBit = 0x0400,
        AutoSaveBit = 0x0800,
        SelfStartBit = 0x1000,
        InterfaceSizeBit = 0x4000,
        LanguageBit = 0x8000,
    };

    explicit SYSTEMSETTING(QWidget *parent = nullptr);
    ~SYSTEMSETTING() override;

    void refreshPage();
    void writeEditedSettings();
    // Ends the manifest requests still running (the console lets its device
    // go): their answers, whenever they would have come, show nothing, and
    // an automatic check ends with them (UpdateCheckMode 0), as does its
    // update window while it waits to be shown.
    void endUpdateCheck();

    CHECKUPDATA *checkUpdate() const { return m_checkUpdate; }
    uint16_t restartMask() const { return m_restartMask; }
    QString appVersion() const { return m_appVersion; }
    QString deviceVersion() const { return m_deviceVersion; }

signals:
    void ReceiveThread(bool enable);

public slots:
    void UpdataStandby_state(bool enable);
    void UpdataMobile_state(bool enable);
    void UpdataLight_Level_state(int level);
    void replyFinished(QNetworkReply *reply);
    void deal_ReceiveThreadSignal(bool enable);
    void on_pushButton_check_clicked();

private slots:
    void on_UpdataSave_clicked();
    void on_comboBox_brightness_activated(int index);
    void on_pushButton_net_clicked();
    void on_comboBox_currentIndexChanged(const QString &text);
    void on_comboBox_2_currentIndexChanged(const QString &text);
    void on_checkBox_firing_stateChanged(int state);
    void on_checkBox_Standby_clicked(bool checked);
    void on_checkBox_AotuSave_stateChanged(int state);
    void on_checkBox_SafeMode_stateChanged(int state);
    void on_checkBox_Mobile_clicked(bool checked);
    void on_checkBox_follow_clicked(bool checked);
    void on_pushButton_Reset_clicked();
    void on_checkBox_AutoCheckUpdate_stateChanged(int state);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void setTexts();
    void updateVersionLabels();
    void Updata_DeviceSetting();
    void loadSettingControls();
    void setRestartBit(uint16_t bit, bool on);
    void showRestartControls();
    void setPathLabel(const QString &path, int maxWidth);
    void evaluateUpdateManifest(const QByteArray &text);
    void showMessage(const QString &title, const QString &message,
                     QMessageBox::Icon icon = QMessageBox::Critical);

    CHECKUPDATA *m_checkUpdate = nullptr;
    QLabel *label_Head1, *label_Head2, *label_Head3, *label_Head4;
    QLabel *label_language, *label_interfacesize, *label_dir, *label_PATH, *label_PS;
    QLabel *label_brightness, *label_PS_Device;
    QLabel *label_dev_model, *label_dev_hardversion, *label_dev_softversion, *label_Version;
    QComboBox *comboBox, *comboBox_2, *comboBox_brightness;
    QCheckBox *checkBox_follow, *checkBox_firing, *checkBox_AotuSave, *checkBox_AutoCheckUpdate;
    QCheckBox *checkBox_Standby, *checkBox_Mobile, *checkBox_SafeMode;
    QPushButton *UpdataSave, *pushButton_check, *pushButton_net, *pushButton_Reset;
    QFrame *line, *line_2;

    QNetworkAccessManager *m_netManager = nullptr;
    uint16_t m_restartMask = 0;
    QString m_appVersion;
    QString m_deviceVersion;
    // The automatic check's update window, waiting for a notice that was
    // open first to be answered; dropped when the console lets its device go.
    QPointer<ShowAfterModal> m_pendingUpdateWindow;

    // Pages alive; the first one fills the shared working copy.
    static int s_livePages;
};
