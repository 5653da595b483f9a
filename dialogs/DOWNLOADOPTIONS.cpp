/*
 * Shows the download choice for a console's workspace and carries it out when the user confirms
 * with OK. A radio button click records the choice as 1, 2 or 3. On OK, the row of kDownloadModels
 * for the current model is looked up. That row's save-current or save-as signal is emitted, and
 * then the model's store command is sent. Cancel, or OK with nothing chosen, only closes the
 * window. A console can get its own pair of signals through signalsOf, which reads the same table.
 */
#include "dialogs/DOWNLOADOPTIONS.h"

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "device/DeviceModel.h"
#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ParmeterIntegration_Fennic.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "device/ParmeterIntegration_Halcor.h"
#include "dialogs/DialogForm.h"

#include <QDebug>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Per model: the two save signals and the store command of its parameter model.
struct DownloadModel
{
    // The model this row is for, as deviceModelFromName returns it for the current-model setting.
    DeviceModel model;
    // Emitted for choice 1; saveAsSignal is emitted for choice 2. Choice 3 emits neither.
    void (DOWNLOADOPTIONS::*saveSignal)();
    void (DOWNLOADOPTIONS::*saveAsSignal)();
    // Sends the model's store command through its global parameter object. Every row runs it,
    // whatever the choice.
    void (*store)();
};

// Sends nothing while the model's global parameter object is null, so a store asked for before
// that object exists is dropped.
template <class Model>
void storeThrough(Model *model)
{
    if (model)
        model->sendStore();
}

// One row per model; both OK and signalsOf search it linearly by model. A model missing from it
// gets no save and no store.
const DownloadModel kDownloadModels[] = {
    {DeviceModel::Dalvo, &DOWNLOADOPTIONS::SaveloadSIGNAL, &DOWNLOADOPTIONS::SaveNewloadSIGNAL,
     [] { storeThrough(gParmeterint_Dalvo); }},
    {DeviceModel::Gorvan, &DOWNLOADOPTIONS::SaveloadSIGNAL_Gorvan, &DOWNLOADOPTIONS::SaveNewloadSIGNAL_Gorvan,
     [] { storeThrough(gParmeterint_Gorvan); }},
    {DeviceModel::Bravik, &DOWNLOADOPTIONS::SaveloadSIGNAL_Bravik, &DOWNLOADOPTIONS::SaveNewloadSIGNAL_Bravik,
     [] { storeThrough(gParmeterint_Bravik); }},
    {DeviceModel::Fennic, &DOWNLOADOPTIONS::SaveloadSIGNAL_Fennic, &DOWNLOADOPTIONS::SaveNewloadSIGNAL_Fennic,
     [] { storeThrough(gParmeterint_Fennic); }},
    {DeviceModel::Halcor, &DOWNLOADOPTIONS::SaveloadSIGNAL_Halcor, &DOWNLOADOPTIONS::SaveNewloadSIGNAL_Halcor,
     [] { storeThrough(gParmeterint_Halcor); }},
};

} // namespace

DOWNLOADOPTIONS::DOWNLOADOPTIONS(QWidget *parent) : QWidget(parent)
{
    qDebug() << "构造函数 处理";
    DialogForm::setUpPage(this, "DOWNLOADOPTIONS", 420, 180, QStringLiteral(
        "QWidget#DOWNLOADOPTIONS{background-color: rgb(41, 41, 41);}"
        " QWidget#DOWNLOADOPTIONS > QRadioButton{font-size: 12px; color: rgb(216, 216, 216);}"
        " QWidget#DOWNLOADOPTIONS > QRadioButton::indicator{width: 14px; height: 14px; border-radius: 7px;"
        " background-color: rgb(216, 216, 216);}"
        " QWidget#DOWNLOADOPTIONS > QRadioButton::indicator:checked{background-color: rgb(0, 161, 214);"
        " image: url(:/images/确定.png);}"
        " QWidget#DOWNLOADOPTIONS > QPushButton{background-color: rgb(60, 60, 60); color: rgb(161, 161, 161);"
        " border: none; border-radius: 3px; font-size: 14px;}"
        " QWidget#DOWNLOADOPTIONS > QPushButton:hover{border: 2px solid gray;}"));
    using DialogForm::place;
    using DialogForm::text;
    // place gives each child the object name that connectSlotsByName below matches against the
    // on_<name>_clicked slots.
    radioButton_Saveload = place<QRadioButton>(this, "radioButton_Saveload", 10, 16, 400, 20);
    radioButton_SaveNewload = place<QRadioButton>(this, "radioButton_SaveNewload", 10, 52, 371, 20);
    radioButton_load = place<QRadioButton>(this, "radioButton_load", 10, 88, 400, 20);
    pushButton = place<QPushButton>(this, "pushButton", 230, 140, 81, 31);
    pushButton_2 = place<QPushButton>(this, "pushButton_2", 320, 140, 91, 31);

    setWindowTitle(text("下载", "Download"));
    radioButton_Saveload->setText(text("保存当前工作区并下载到设备", "Save the current workspace and download to the device"));
    radioButton_SaveNewload->setText(text("另存为工作区并下载到设备", "Save as workspace and download to device"));
    radioButton_load->setText(text("仅下载到设备", "Download to device only"));
    pushButton->setText(text("取消", "Cancel"));
    pushButton_2->setText(text("确定", "OK"));

    // The shared font is saved and restored so that the 11-pixel size reaches only these three
    // radio buttons and not later users of gFont.
    gFont.save();
    gFont.setPixelSize(11);
    for (QRadioButton *r : {radioButton_Saveload, radioButton_SaveNewload, radioButton_load})
        r->setFont(gFont.font());
    gFont.restore();
    // 0 means nothing chosen yet; OK ignores it until a radio button sets 1, 2 or 3.
    m_option = 0;
    // Must run after every child is named, or the click slots stay unconnected.
    QMetaObject::connectSlotsByName(this);
}

DOWNLOADOPTIONS::~DOWNLOADOPTIONS() = default;

// Writes both outputs only when the model has a row. For any other model the caller's pointers
// keep whatever they held before.
void DOWNLOADOPTIONS::signalsOf(DeviceModel model, SaveSignal *save, SaveSignal *saveAs)
{
    for (const DownloadModel &row : kDownloadModels) {
        if (row.model == model) {
            *save = row.saveSignal;
            *saveAs = row.saveAsSignal;
        }
    }
}

void DOWNLOADOPTIONS::set_currentfile(QString name)
{
    qDebug() << "set_currentfile";
    m_currentFile = name;
    // A workspace named "Default" or "默认" has no file of its own to save into, so only save-as and
    // download-only are offered for it.
    radioButton_Saveload->setVisible(name != QLatin1String("Default") && name != QStringLiteral("默认"));
}

// The three buttons share no group logic of their own; the last one clicked decides the choice.
void DOWNLOADOPTIONS::on_radioButton_Saveload_clicked() { m_option = 1; }
void DOWNLOADOPTIONS::on_radioButton_SaveNewload_clicked() { m_option = 2; }
void DOWNLOADOPTIONS::on_radioButton_load_clicked() { m_option = 3; }

void DOWNLOADOPTIONS::on_pushButton_clicked()
{
    qDebug() << "DOWNLOADOPTIONS    取消";
    close();
}

// Emits the chosen save signal, then sends the store command, then closes.
void DOWNLOADOPTIONS::on_pushButton_2_clicked()
{
    // With no choice made the window stays open, so OK does nothing until a radio button is
    // clicked.
    if (m_option < 1 || m_option > 3)
        return;
    if (m_option == 1)
        qDebug() << "DOWNLOADOPTIONS 保存 并下载";
    else if (m_option == 2)
        qDebug() << "  DOWNLOADOPTIONS   另存为 并下载";
    else
        qDebug() << "DOWNLOADOPTIONS    仅下载";

    // An unknown current model yields no value, so the loop skips every row and the window just
    // closes.
    const std::optional<DeviceModel> model = deviceModelFromName(gSystemSetting.CurrentModel);
    for (const DownloadModel &row : kDownloadModels) {
        if (!model || row.model != *model)
            continue;
        if (m_option == 1)
            emit(this->*(row.saveSignal))();
        else if (m_option == 2)
            emit(this->*(row.saveAsSignal))();
        // Runs after the emit has returned, so any save done by a receiver inside the emission
        // happens before the store is sent. For choice 3 it is the only action.
        row.store();
    }
    // Reached whether or not a row matched.
    close();
}
