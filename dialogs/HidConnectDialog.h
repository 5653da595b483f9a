#pragma once

// The small frameless window shown while no interface is in use. It polls the
// driver for attached interfaces, reports what is wrong, lets the user choose
// among several models, gates the chosen one by its firmware revision and
// hands an opened device to the model's console by a signal.

#include <QDialog>
#include <QString>

#include <cstdint>

namespace Ui {
class HidConnectDialog;
}
class ArchiveDownload;
class MobileNoticeDialog;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class HidConnectDialog : public QDialog
{
    Q_OBJECT

public:
    enum class RevisionClass { Dfu, MobileApp, Usable, TooOld };

    explicit HidConnectDialog(QWidget *parent = nullptr);
    ~HidConnectDialog() override;

    // "V 1.08" for 0x108: major in hex padded with blanks, minor in hex with zeros.
    static QString firmwareVersionText(uint32_t revision);
    static RevisionClass classifyRevision(uint32_t revision, uint32_t minimum);
    // Minimum usable revision of a model name; 0 for an unknown name.
    static uint32_t minimumRevision(const QString &model);

    // Read access for tests and the firmware panels.
    QString noticeText() const;
    QStringList comboItems() const;
    QString comboCurrentText() const;
    bool isPanelWidgetVisible(const QString &objectName) const;
    bool isDetectionActive() const;
    int detectionInterval() const;
    MobileNoticeDialog *mobileNotice() const { return m_mobileNotice; }

    QString currentFirmwareText_Dalvo = QStringLiteral("None");
    QString currentFirmwareText_Gorvan = QStringLiteral("None");
    QString currentFirmwareText_Bravik = QStringLiteral("None");
    QString currentFirmwareText_Fennic = QStringLiteral("None");
    QString currentFirmwareText_Halcor = QStringLiteral("None");
    QString firmwareVersion_Dalvo = QStringLiteral("warning");
    QString firmwareVersion_Gorvan = QStringLiteral("warning");
    QString firmwareVersion_Bravik = QStringLiteral("warning");
    QString firmwareVersion_Fennic = QStringLiteral("warning");
    QString firmwareVersion_Halcor = QStringLiteral("warning");
    QString firmwareUrl_Dalvo = QStringLiteral("warning");
    QString firmwareUrl_Gorvan = QStringLiteral("warning");
    QString firmwareUrl_Bravik = QStringLiteral("warning");
    QString firmwareUrl_Fennic = QStringLiteral("warning");
    QString firmwareUrl_Halcor = QStringLiteral("warning");

signals:
    void MainWindowOpen();
    void MainWindowOpen_Gorvan();
    void MainWindowOpen_Bravik();
    void MainWindowOpen_Fennic();
    void MainWindowOpen_Halcor();
    void MainWindowHide();
    void MainWindowHide_Gorvan();
    void MainWindowHide_Bravik();
    void MainWindowHide_Fennic();
    void MainWindowHide_Halcor();
    // Declared for the wiring; nothing emits them.
    void MainWindowClose();
    void MainWindowClose_Gorvan();
    void MainWindowClose_Bravik();
    void MainWindowClose_Fennic();
    void MainWindowClose_Halcor();
    void replyFinished_over(int statusCode);

public slots:
    void deal_tmr_ConnectDetect_timeout();
    void deal_tmr_UpdateUI_timeout();
    void deal_DFUdetection_timeout();
    void deal_FirmwareDetection_timeout();
    void deal_Stop_tmrConnectDetect();
    void deal_DialogHide();
    void deal_DialogOpen();
    void deal_DialogClose();
    void slotOpenWindow();
    void slotQuitWindow();

    // Update manifest and firmware panel.
    void replyFinished(QNetworkReply *reply);
    void onReplyFinishedFirmware(int statusCode);
    void onDownloadFirmwareProgress(qint64 bytesReceived, qint64 bytesTotal);

public:
    // Reads a manifest text into the ten firmware members: 0, or -1 when it is no JSON.
    int parseUpdateManifest(const QString &text);
    void startFirmwareDownload(const QString &url);
    QString getFirmwareFilePath();

private slots:
    void on_pushButton_FirmwareUpdate_clicked();
    void on_pushButton_Handmovement_clicked();
    void firmwareDownloadFinished(int statusCode, bool ok);
    void on_PButton_Min_clicked();
    void on_comboBox_SelectDevice_currentIndexChanged(const QString &text);
    void on_pushButton_MobileInfo_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString text(const char *chinese, const char *english) const;
    void setNotice(const QString &text, int pixelSize);
    void setNoDeviceNotice();
    void hidePanelWidgets();
    void rebuildCombo(const QStringList &models);
    void selectComboText(const QString &text);
    void openDevice(const QString &model);
    void emitOpen(const QString &model);
    void emitHide(const QString &model);
    QString firmwareVersionOf(const QString &model) const;
    QString *currentFirmwareTextOf(const QString &model);
    void showDfuPanel(const QString &version);
    void showFirmwareIncompatiblePanel(const QString &version, const QString &current);
    void showPanelButtons(const QString &version);
    // The update manifest is fetched by the firmware-update code; until it
    // has answered the versions stay "warning".
    void requestUpdateManifest();

    void setAllManifestValues(const QString &value);
    QString firmwareUrlOf(const QString &model) const;
    // Flashes an image with the panel's progress bar; true when the device
    // reported the download finished.
    bool flashFirmwareImage(const QString &path);
    // After a flash or a failed download: the notice, then detection again.
    void finishFirmwareUpdate(const QString &notice, int resumeAfterMs);

    Ui::HidConnectDialog *ui;
    QNetworkAccessManager *m_NetManager = nullptr;
    QNetworkAccessManager *m_NetManagerDown = nullptr;
    ArchiveDownload *m_download = nullptr;
    QString m_strFileName;
    QString downloadDir;
    QString downloadFilePath;
    MobileNoticeDialog *m_mobileNotice = nullptr;
    QTimer *tmr_ConnectDetect = nullptr;
    QTimer *tmr_UpdateUI = nullptr;

    int lastDeviceTotal = 0;
    int selectPromptPending = 1;
    int dfuTickCount = 0;
    int firmwareTickCount = 0;
};
