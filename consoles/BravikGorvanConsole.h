#pragma once

// BravikGorvanConsole: the one implementation behind MainWindow_Bravik,
// MainWindow_Gorvan and MainWindow_Fennic. The consoles drive a model of the
// newer command set (NewSetModel: ParmeterIntegration_Gorvan, or
// ParmeterIntegration_Fennic) with four inputs, six mixer strips (twelve mix
// sources), mix buses A to D, two output pairs, three loopback pairs (Fennic:
// and the S/PDIF pair) and the monitor-output controls. Where they differ,
// BravikGorvanProfile says how:
//
//   Bravik: input 2 and output pair 2 serve the mobile port (InputMobile and
//           Loopback strips, names "Disconnected" while the MobileConnected
//           system report says no mobile device is attached); inputs 3, 4 and
//           the second monitor panel are hidden; the monitor-mix knob only
//           shows the device's MonitorMix report.
//   Gorvan: four Input strips, output pair 2 is an Output pair, both monitor
//           panels with knobs the user turns (sendMonitorMix, also sent by the
//           full sync).
//   Fennic: the Bravik console with two analog inputs (strips IN1, IN3, then
//           the mobile IN2), input 4 hidden, a sixth pair (OUT56, the S/PDIF
//           output with its source, level and SpdifMeter reports) and the AUX
//           switch on output pair 1, whose LINEOUT button reads "TRS".
// Which reports complete the connect handshake is the model's
// DeviceModelInfo::isFirstAnswer (Bravik: any report of the device's own
// part; Gorvan: the connect answer).
//
// One path per control: the slot changes the model's record, the model
// derives and sends (updateINState/sendINVolume, sendLiveMixSource,
// updateOUTState/sendOUT, sendINSwitchOne, sendOUTSource, sendMonitorGain,
// sendMonitorMix: the named senders of ParmeterIntegrationNewSet and
// ParmeterIntegration_Gorvan), and the view shows the record. Reports come in
// decoded (decodeReport, device/ReportEvent.h), and the dispatch switches on
// their kind.
//
// Controls are handled by StripConsole's indexed slots (input n = 1..4, mixer
// k = 1..6, pair p = 1..5, Fennic 1..6); the comment above each there lists
// the per-strip slot names it stands for. The solo rules live in two SoloEngine objects (their hosts send
// one channel through the model directly), the mixer strips' buttons, faders,
// link switch, refresh and meters in MixerSection and the link rules in
// LinkMerge; all are shared with the other consoles.
//
// The implementation is split along its seams:
//   BravikGorvanConsole.cpp          profiles, construction, solo hosts, base hooks
//   BravikGorvanConsoleView.cpp      strip wiring, fonts, texts, display helpers
//   BravikGorvanConsoleControls.cpp  control slots (inputs, mixers, pairs, monitor)
//   BravikGorvanConsoleReports.cpp   device-report dispatch
//   BravikGorvanConsoleSync.cpp      full sync, refresh of all strips, mix-bus selection

#include "consoles/ConsoleForm.h"
#include "consoles/StripConsole.h"
#include "strips/SourceMenu.h"
#include "strips/StripIdentifiers.h"

#include <QList>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <memory>

class NewSetModel;
struct ReportEvent;
class InputSoloHost;
class MixerSection;
class MixSoloHost;
class SoloEngine;
class Workspace;

// Where an input report of channel c (1..4, as the device counts inputs)
// goes: the meter of input strip `strip` (0: none; the mobile strip's second
// meter with secondMeter), the input meter of mixer `mixer` on the given
// sides, and, with switches, the MONI/P48V/INST reports to input `strip`.
struct InputReportRoute
{
    int strip;
    bool secondMeter;
    int mixer;
    bool left, right;
    bool switches;
};

struct BravikGorvanProfile
{
    DeviceModel model;                 // identity facts: deviceModelInfo(model)
    ConsoleLayout form;
    QList<int> splitterSizes;          // after construction and on a right click
    QSize restoredSize;                // window size restored by a right click
    bool mobilePort;                   // Bravik: the mobile input/output and its MobileConnected report
    bool knobsFollowDevice;            // Bravik: knob 1 shows the MonitorMix report, takes no mouse
    QVector<int> noInstInputs;         // inputs whose INST button is hidden
    QVector<int> hiddenInputs;         // inputs whose strip is hidden
    InputReportRoute inputRoutes[4];   // input report channels 1..4
    bool auxSwitch;                    // Fennic: pair 1 has AUX, its LINEOUT reads "TRS"
    QStringList inputNames;            // names for an empty name edit, inputs 1..4
    QStringList mixerNames;            // mixers 1..6
    QStringList pairNames;             // pairs 1..5 (Fennic 1..6)
    QString headOM1Chinese, headOM1English;

    static BravikGorvanProfile bravik();
    static BravikGorvanProfile gorvan();
    static BravikGorvanProfile fennic();   // in MainWindow_Fennic.cpp
};

class BravikGorvanConsole : public StripConsole
{
    Q_OBJECT

public:
    ~BravikGorvanConsole() override;

    NewSetModel *model() const { return parmeterint; }
    ConsoleForm *form() const { return ui; }
    uint8_t mobileConnected() const { return MobileConnect_Flag; }

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Controls (StripConsole's indexed slots): inputs n = 1..4, mixers
    // k = 1..6, pairs p = 1 OUT12, 2 OUT34, 3..5 loopback12..loopback56 and,
    // on Fennic, 6 OUT56 (the suffixes of the per-strip slot names).
    void deal_IN_PButtonClicked(int n, int id) override;
    void deal_IN_VolumeChanged(int n, int volume) override;
    void deal_IN_TextClicked(int n, QString Text) override;
    void deal_MIX_TextClicked(int k, QString Text) override;
    void deal_OUT_PButtonClicked(int p, PButton_ID id) override;
    void deal_OUT_OutChannel(int p, int mode) override;
    void deal_OUT_TextClicked(int p, QString Text) override;
    void Interface_SwitchOut(int p) override;
    // Whole-state operations (UpdataJson_clicked is ConsoleBase's)
    void onComboxSelect(int index) override;
    void UISet_MixerRouting(int index) override;

public slots:
    void deal_pushButton_OM1_GAIN_clicked();
    void deal_pushButton_OM2_GAIN_clicked();
    void deal_OM1_valueChanged(int value);
    void deal_OM2_valueChanged(int value);

private slots:
    void on_pushButton_OM1_GAIN_clicked();
    void on_pushButton_OM2_GAIN_clicked();
    void on_MixerRoutingD_clicked();
    void on_pushButton_FlieSave_clicked();

public:
    // Engine steps (public for the tests and the other consoles' reuse).
    void syncToDevice() override;
    void refreshAllStrips() override;
    void clearOverloadLamps();
    // The named solo entry points (input bit 1, 2, 4, 8; id 4 SOLO, 5 MUTE;
    // mix source bit, kind 0/1 SOLO, 2+ MUTE); the controls call the engines
    // by channel directly.
    void inputSoloMute(int bit, int id);
    void mixSoloMute(int bit, int kind);
    void sendMixSource(int bit);   // bit of a mix source; see sendMixChannel
    void sendMixChannel(int ch);   // mix source ch + 1 of the shown bus, from the live strip

protected:
    BravikGorvanConsole(const BravikGorvanProfile &profile, QWidget *parent);

    // Hooks of the console base
    void sendConnectRequest() override;
    void resetMeters() override;
    void dispatchNewFrame(const vx_hid_new::CustomHidFrameInfo &chfi) override;
    Workspace *workspaceSelector() const override;
    void changeEvent(QEvent *) override {}

    // Report handlers
    // (decoded by decodeReport(CommandSet::Newer, ...), see device/ReportEvent.h)
    void handleSystemReport(const ReportEvent &e);
    void handleInputReport(const ReportEvent &e);       // InputMeter, InputSwitch
    void handleOutputReport(const ReportEvent &e);      // OutputMeter, MonitorGain, MonitorMix
    void handleMixerMeterReport(const ReportEvent &e);
    void handleLoopbackReport(const ReportEvent &e);   // LoopbackMeter, SpdifMeter (Fennic)

    NewSetModel *parmeterint = nullptr;
    ConsoleForm *ui = nullptr;
    uint8_t MobileConnect_Flag = 0;

private:
    void wireStrips();
    void setConsoleFonts();
    void setLanguageTexts();

    // Display helpers
    void showMonitorGain(int i);
    void sendMonitorGain(int i);
    void showPairSource(int p);
    void showPairMutes(int p);
    void showPairVolumes(int p);
    void showMobileNames();
    bool pairIsOutput(int p) const;
    int pairCount() const;
    void showOutputEnables(int p);
    QString disconnectedText() const;
    void sendInput(int n);   // derive input n's level word and send it
    void sendPair(int p) override;
    OUTParmeter *pairRecord(int p) const override;

    BravikGorvanProfile m_profile;
};
