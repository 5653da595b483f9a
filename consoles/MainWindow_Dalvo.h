#pragma once

// MainWindow_Dalvo: the console of the Dalvo interface (older command set:
// frames through vx_hid::sendCmd via the parameter model's named senders,
// reports from the receive thread vx_hid_recv on eleven signals).
//
// Two inputs, four mixer strips fed by eight mix sources, mix buses A to C,
// output 1+2 and loopbacks 1+2 and 3+4, the monitor-mix knob (display only)
// and the phone-out level button. The lifecycle is ConsoleBase's; the solo
// rules are two SoloEngine objects with the Dalvo bit layout (counting down
// from bit 15: IN1 0x8000, IN2 0x4000; mix source s at bit 16 - s); the link
// rules are LinkMerge's.
//
// The class is split over four files along its seams:
//   MainWindow_Dalvo.cpp          construction, wiring, texts, fonts, base hooks
//   MainWindow_Dalvo_Controls.cpp input, mixer and output controls, links, solo
//   MainWindow_Dalvo_Reports.cpp  device reports (typed events) and the dump
//   MainWindow_Dalvo_Sync.cpp     full sync, refresh, bus switch, workspace load
// The named slots (deal_IN1_PButtonClicked, ...) forward to StripConsole's
// indexed slots (input n = 1, 2; mixer k = 1..4; pair p = 1 OUT12,
// 2 loopback12, 3 loopback34).

#include "consoles/StripConsole.h"
#include "strips/Input.h"
#include "strips/StripIdentifiers.h"

#include <memory>

class ParmeterIntegration_Dalvo;
class SoloEngine;
class MixerSection;
class InputSoloHost;
class MixSoloHost;

// Which strip a name edit came from (the flag of TextModification).
enum Parmeter_text {
    Parmeter_text_OUT12 = 16,
    Parmeter_text_Loopback12 = 32,
    Parmeter_text_Loopback34 = 48,
    Parmeter_text_MIX1 = 256,
    Parmeter_text_MIX2 = 512,
    Parmeter_text_MIX3 = 768,
    Parmeter_text_MIX4 = 1024,
    Parmeter_text_IN1 = 4096,
    Parmeter_text_IN2 = 8192,
};
class Ui_MainWindow_Dalvo;
struct ReportEvent;

class MainWindow_Dalvo : public StripConsole
{
    Q_OBJECT

public:
    explicit MainWindow_Dalvo(QWidget *parent = nullptr);
    ~MainWindow_Dalvo() override;

    ParmeterIntegration_Dalvo *parmeterint = nullptr;
    Ui_MainWindow_Dalvo *form() const { return ui; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void TextModification(Parmeter_text flag, QString Text);
    void updatebuffer();   // declared for the wiring; nothing emits it

public slots:
    // Device reports, one slot per receive-thread signal.
    void deal_SYSTEM_param_changed(vx_hid::cmd_data cmddata);
    void deal_Parameter1_param_changed(vx_hid::cmd_data cmddata);
    void deal_ParameterSave_param_changed(vx_hid::cmd_data cmddata);   // the stored-parameter dump
    void deal_I1_param_changed(vx_hid::cmd_data cmddata);
    void deal_I2_param_changed(vx_hid::cmd_data cmddata);
    void deal_O_12_param_changed(vx_hid::cmd_data cmddata);
    void deal_O_34_param_changed(vx_hid::cmd_data cmddata);
    void deal_O_56_param_changed(vx_hid::cmd_data cmddata);
    void deal_PB12_param_changed(vx_hid::cmd_data cmddata);
    void deal_PB34_param_changed(vx_hid::cmd_data cmddata);
    void deal_PB56_param_changed(vx_hid::cmd_data cmddata);

    // Inputs and mixers
    void deal_IN1_PButtonClicked(Input::PButton_ID id) { deal_IN_PButtonClicked(1, id); }
    void deal_IN2_PButtonClicked(Input::PButton_ID id) { deal_IN_PButtonClicked(2, id); }
    void deal_IN1_VolumeChanged(int volume) { deal_IN_VolumeChanged(1, volume); }
    void deal_IN2_VolumeChanged(int volume) { deal_IN_VolumeChanged(2, volume); }
    void deal_Mixer1_PButtonClicked(PButton_ID id) { deal_Mixer_PButtonClicked(1, id); }
    void deal_Mixer2_PButtonClicked(PButton_ID id) { deal_Mixer_PButtonClicked(2, id); }
    void deal_Mixer3_PButtonClicked(PButton_ID id) { deal_Mixer_PButtonClicked(3, id); }
    void deal_Mixer4_PButtonClicked(PButton_ID id) { deal_Mixer_PButtonClicked(4, id); }
    void deal_Mixer1_VolumeChanged(Pusgbar_ID id, int volume) { deal_Mixer_VolumeChanged(1, id, volume); }
    void deal_Mixer2_VolumeChanged(Pusgbar_ID id, int volume) { deal_Mixer_VolumeChanged(2, id, volume); }
    void deal_Mixer3_VolumeChanged(Pusgbar_ID id, int volume) { deal_Mixer_VolumeChanged(3, id, volume); }
    void deal_Mixer4_VolumeChanged(Pusgbar_ID id, int volume) { deal_Mixer_VolumeChanged(4, id, volume); }
    void deal_IN1_TextClicked(QString Text) { deal_IN_TextClicked(1, Text); }
    void deal_IN2_TextClicked(QString Text) { deal_IN_TextClicked(2, Text); }
    void deal_MIX1_TextClicked(QString Text) { deal_MIX_TextClicked(1, Text); }
    void deal_MIX2_TextClicked(QString Text) { deal_MIX_TextClicked(2, Text); }
    void deal_MIX3_TextClicked(QString Text) { deal_MIX_TextClicked(3, Text); }
    void deal_MIX4_TextClicked(QString Text) { deal_MIX_TextClicked(4, Text); }
    void deal_control_Text(Parmeter_text flag, QString Text);

    // Links and outputs
    void Interface_SwitchMixer1() { Interface_SwitchMixer(1); }
    void Interface_SwitchMixer2() { Interface_SwitchMixer(2); }
    void Interface_SwitchMixer3() { Interface_SwitchMixer(3); }
    void Interface_SwitchMixer4() { Interface_SwitchMixer(4); }
    void Interface_SwitchOut1() { Interface_SwitchOut(1); }
    void Interface_SwitchOut2() { Interface_SwitchOut(2); }
    void Interface_SwitchOut3() { Interface_SwitchOut(3); }
    void deal_OUT1_PButtonClicked(PButton_ID id) { deal_OUT_PButtonClicked(1, id); }
    void deal_OUT2_PButtonClicked(PButton_ID id) { deal_OUT_PButtonClicked(2, id); }
    void deal_OUT3_PButtonClicked(PButton_ID id) { deal_OUT_PButtonClicked(3, id); }
    void deal_OUT1_VolumeChanged(Pusgbar_ID id, int volume) { deal_OUT_VolumeChanged(1, id, volume); }
    void deal_OUT2_VolumeChanged(Pusgbar_ID id, int volume) { deal_OUT_VolumeChanged(2, id, volume); }
    void deal_OUT3_VolumeChanged(Pusgbar_ID id, int volume) { deal_OUT_VolumeChanged(3, id, volume); }
    void deal_OUT1_OutChannel(OUTmode_type OUTmode) { deal_OUT_OutChannel(1, OUTmode); }
    void deal_OUT2_OutChannel(OUTmode_type OUTmode) { deal_OUT_OutChannel(2, OUTmode); }
    void deal_OUT3_OutChannel(OUTmode_type OUTmode) { deal_OUT_OutChannel(3, OUTmode); }
    void deal_OUT12_TextClicked(QString Text) { deal_OUT_TextClicked(1, Text); }
    void deal_loopback12_TextClicked(QString Text) { deal_OUT_TextClicked(2, Text); }
    void deal_loopback34_TextClicked(QString Text) { deal_OUT_TextClicked(3, Text); }
    void deal_pushButton_clicked(bool Enable);
    // (UpdataJson_clicked, the workspace loaded, is ConsoleBase's.)

private slots:
    void on_pushButton_clicked();   // phone-out level
    void on_pushButton_2_clicked(); // download options
    void on_pushButton_FlieSave_clicked();

public:
    // Indexed operations behind the named slots (StripConsole's indexed
    // slots). A name edit goes out as TextModification with the strip's flag.
    void deal_IN_PButtonClicked(int n, int id) override;   // id: Input::PButton_ID
    void deal_IN_VolumeChanged(int n, int volume) override;
    void deal_IN_TextClicked(int n, QString Text) override;
    void deal_MIX_TextClicked(int k, QString Text) override;
    void Interface_SwitchOut(int p) override;
    void deal_OUT_PButtonClicked(int p, PButton_ID id) override;
    void deal_OUT_OutChannel(int p, int mode) override;
    void deal_OUT_TextClicked(int p, QString Text) override;
    void onComboxSelect(int index) override;
    void UISet_MixerRouting(int index) override;

    // Engine steps (public for the tests).
    void syncToDevice() override;
    void refreshAllStrips() override;
    void clearOverloadLamps();
    void inputSoloMute(int bit, int kind);   // kind 4 SOLO, 5 MUTE
    void mixSoloMute(int bit, int kind);     // kind 0/1 SOLO, 2 or more MUTE
    // Source send of the source with this mask bit: derive its strip, store
    // the live mix into the bus shown, send the source of that bus. A value
    // that is not exactly one source bit sends nothing.
    void sendMixSource(int bit);

protected:
    void sendConnectRequest() override;
    void resetMeters() override;
    Workspace *workspaceSelector() const override;
    void changeEvent(QEvent *) override {}

private:
    void sendMixChannel(int ch) { sendMixSource(0x8000 >> ch); }

    // Construction (MainWindow_Dalvo.cpp)
    void connectReceiver();
    void wireStrips();
    void applyFonts();
    void applyLanguageTexts();

    // Reports (MainWindow_Dalvo_Reports.cpp)
    void handleReport(const ReportEvent &e);
    void handleSystemReport(const ReportEvent &e);
    void handleSettingReport(const ReportEvent &e);
    void handleInputReport(const ReportEvent &e);

    // Display and send helpers (MainWindow_Dalvo_Controls.cpp)
    void sendInput(int n);   // derive input n's word and send it
    void sendPair(int p) override;
    OUTParmeter *pairRecord(int p) const override;
    void showGain(bool on);
    void showPairSource(int p);
    void showPairMutes(int p);
    void showPairVolumes(int p);

    Ui_MainWindow_Dalvo *ui = nullptr;
};
