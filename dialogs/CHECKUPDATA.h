#pragma once

// The update window: the program's installer download and the connected
// device's firmware download, each unpacked from a zip archive into
// "<cwd>/UpdateProgram"; a manual flash of an image chosen from disk; and a
// box that turns the automatic update check off. The settings page fills
// its section texts after every manifest check and shows it.

#include "dialogs/FirmwareInstall.h"

#include <QString>
#include <QWidget>

class ArchiveDownload;
class QCheckBox;
class QLabel;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;

class CHECKUPDATA : public QWidget
{
    Q_OBJECT

public:
    explicit CHECKUPDATA(QWidget *parent = nullptr);
    ~CHECKUPDATA() override;

    void showSoftwareCheckFailed(QString current);
    void showFirmwareCheckFailed(QString current);
    void showSoftwareLatest(QString current);
    void showFirmwareLatest(QString current);
    void showSoftwareUpdatable(QString current, QString latest);
    void showFirmwareUpdatable(QString current, QString latest);
    void setSoftwareUrl(QString url) { m_softwareUrl = url; }
    void setFirmwareUrl(QString url) { m_firmwareUrl = url; }
    void setManualLayout();
    void setAutomaticLayout();
    void showHalcorTips();

    QString softwareUrl() const { return m_softwareUrl; }
    QString firmwareUrl() const { return m_firmwareUrl; }

signals:
    void replyFinished_over(int statusCode);
    void ReceiveThreadSignal(bool enable);

public slots:
    void slotUpdateNow(QString m_strUrl);
    void onDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void onReplyFinished(int statusCode);
    void slotUpdateNowFirmware(QString m_strUrl);
    void onDownloadFirmwareProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void onReplyFinishedFirmware(int statusCode);

private slots:
    void on_pushButton_Update_clicked();
    void on_pushButton_Handmovement_clicked();
    void on_pushButton_FirmwareUpdate_clicked();
    void on_checkBox_AutoCheckUpdate_stateChanged(int state);
    void downloadFinished(int statusCode, bool ok);

private:
    enum class Kind { None, Program, Firmware };

    void buildForm();
    // One section's version line, status line and update button.
    void showSoftwareSection(const QString &current, const QString &status, bool updatable);
    void showFirmwareSection(const QString &current, const QString &status, bool updatable);
    // The firmware section while an image downloads or is written.
    void showFirmwareBusy();
    void startDownload(Kind kind, const QString &url);
    void showProgress(QProgressBar *bar, QLabel *line, qint64 received, qint64 total);
    void setButtonLook(QPushButton *button, bool enabled);
    // Puts a section back as it was before its download, with a failure text.
    void restoreSection(Kind kind, const QString &failure);
    bool flashImage(const QString &path);

    QLabel *label_Head1, *label_Version, *label_UpVersion, *label_Progress;
    QLabel *label_Head2, *label_FirmwareVersion, *label_UpFirmwareProgress, *label_FirmwareProgress;
    QLabel *label_HalcorTips1, *label_HalcorTips2, *label_HalcorTips3;
    QPushButton *pushButton_Update, *pushButton_FirmwareUpdate, *pushButton_Handmovement;
    QProgressBar *progressBar, *progressBar_Firmware;
    QCheckBox *checkBox_AutoCheckUpdate;

    QNetworkAccessManager *m_NetManagerDown = nullptr;
    ArchiveDownload *m_download = nullptr;
    Kind m_kind = Kind::None;
    bool m_downloadOk = false;
    QString m_extractDir;
    QString m_zipPath;
    QString m_softwareUrl;
    QString m_firmwareUrl;
    // Who asked for the firmware download: the page, and the hold of its
    // console then. The image is flashed only while it still may.
    FirmwareInstall::Asker m_flashAsker;
    // Section texts before a download, put back when it fails.
    QString m_savedVersion, m_savedUpVersion, m_savedFirmwareVersion, m_savedUpFirmware;
};
