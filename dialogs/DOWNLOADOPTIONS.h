#pragma once

// The window behind a console's download button: save the current
// workspace, save it as a new one, or neither, and then store the current
// state in the device. The save is done by the console inside the signal
// emission, so it is complete before the store command is sent.

#include "device/DeviceModel.h"

#include <QString>
#include <QWidget>

class QPushButton;
class QRadioButton;

class DOWNLOADOPTIONS : public QWidget
{
    Q_OBJECT

public:
    explicit DOWNLOADOPTIONS(QWidget *parent = nullptr);
    ~DOWNLOADOPTIONS() override;

    void set_currentfile(QString name);
    int option() const { return m_option; }

    // The save-current and save-as signals of a model, for the console that
    // connects its own pair.
    using SaveSignal = void (DOWNLOADOPTIONS::*)();
    static void signalsOf(DeviceModel model, SaveSignal *save, SaveSignal *saveAs);

signals:
    void SaveNewloadSIGNAL();
    void SaveloadSIGNAL();
    void SaveNewloadSIGNAL_Gorvan();
    void SaveloadSIGNAL_Gorvan();
    void SaveNewloadSIGNAL_Bravik();
    void SaveloadSIGNAL_Bravik();
    void SaveNewloadSIGNAL_Fennic();
    void SaveloadSIGNAL_Fennic();
    void SaveNewloadSIGNAL_Halcor();
    void SaveloadSIGNAL_Halcor();

private slots:
    void on_radioButton_Saveload_clicked();
    void on_radioButton_SaveNewload_clicked();
    void on_radioButton_load_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    QRadioButton *radioButton_Saveload, *radioButton_SaveNewload, *radioButton_load;
    QPushButton *pushButton, *pushButton_2;
    int m_option = 0;
    QString m_currentFile = QStringLiteral("Default");
};
