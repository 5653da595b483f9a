#pragma once

// MainWindow_Halcor: the console of model Halcor. Eight inputs, eight mixer
// columns (sixteen mix sources) with mix buses A to D (the form offers A to C,
// the bank D exists), output pairs 1+2 to 7+8, loopbacks 1+2 to 5+6, the
// S/PDIF pair and the ADAT output on an analog and a digital page, and two
// monitor outputs with knobs and +17 dBu switches.
//
// Built on the shared pieces: ConsoleBase (lifecycle, handshake, timers,
// driver boxes, tray), StripConsole (the strips' indexed control slots),
// ConsoleForm (the form, laid out by ConsoleLayout::halcor()),
// SoloEngine (input and mix solo), LinkMerge (link switching) and the strips.
// The sources are split along the console's seams:
//   MainWindow_Halcor.cpp           construction, wiring, fonts, texts, base hooks
//   MainWindow_Halcor_Controls.cpp  control slots, solo steps, link switches
//   MainWindow_Halcor_Reports.cpp   report dispatch and meter mirroring
//   MainWindow_Halcor_Sync.cpp      full sync, strip refresh, pages, ADAT layout
//
// Controls are handled by StripConsole's indexed slots; each one's comment
// there lists the named slots it stands for (input n = 1..8, mixer k = 1..8, output-side pair
// p = 1..8 in the order Output 1+2, 3+4, 5+6, 7+8, Loopback 1+2, 3+4, 5+6,
// S/PDIF OUT, i.e. the slot suffixes OUT1..OUT7 and OUTSPDIF1).

#include "consoles/ConsoleForm.h"
#include "consoles/StripConsole.h"
#include "device/ReportEvent.h"
#include "strips/StripIdentifiers.h"

#include <array>
#include <memory>
#include <vector>

class InputSoloHost;
class MixerSection;
class MixSoloHost;
class ParmeterIntegration_Halcor;
class SoloEngine;

// The Halcor form: the shared console form in its eight-input layout.
class Ui_MainWindow_Halcor : public ConsoleForm
{
public:
    Ui_MainWindow_Halcor() : ConsoleForm(ConsoleLayout::halcor()) {}
};

class MainWindow_Halcor : public StripConsole
{
    Q_OBJECT

public:
    explicit MainWindow_Halcor(QWidget *parent = nullptr);
    ~MainWindow_Halcor() override;

    ParmeterIntegration_Halcor *model() const { return parmeterint; }
    Ui_MainWindow_Halcor *form() const { return ui; }

    bool eventFilter(QObject *watched, QEvent *event) override;

    ParmeterIntegration_Halcor *parmeterint = nullptr;

    // Controls (StripConsole's indexed slots): inputs n = 1..8, mixers
    // k = 1..8, pairs p = 1..8 (see above); pair modes are OUTmode_type_Halcor.
    void deal_IN_PButtonClicked(int n, int id) override;
    void deal_IN_VolumeChanged(int n, int volume) override;
    void deal_IN_TextClicked(int n, QString Text) override;
    void deal_MIX_TextClicked(int k, QString Text) override;
    void deal_OUT_PButtonClicked(int p, PButton_ID id) override;
    void deal_OUT_OutChannel(int p, int mode) override;
    void deal_OUT_TextClicked(int p, QString Text) override;
    void Interface_SwitchOut(int p) override;
    // Whole state (UpdataJson_clicked is ConsoleBase's)
    void onComboxSelect(int index) override;
    void UISet_MixerRouting(int index) override;

public slots:
    void deal_OUTADAT_VolumeChanged(int volume);
    void deal_OUTADAT_OutChannel(int mode);   // OUTmode_type_Halcor 9, 11, 13, 15
    void deal_OUTADAT_TextClicked(QString Text);
    void deal_OM1_valueChanged(int value);
    void deal_OM2_valueChanged(int value);
    void deal_pushButton_OM1_GAIN_clicked();
    void deal_pushButton_OM2_GAIN_clicked();

    // Pages
    void DigitalAnalogSelect(int index);
    void UISet_DigitalAnalogSelect(int index);
    void deal_TimerGetMacCoreAudio_timeout() {}

    // Meter mirroring: VUoptimize_DataRotationTraining runs the passes
    // VUoptimize_LOOP1, VUoptimize_LOOP2, VUoptimize_LOOP3, VUoptimize_OUT1 ..
    // VUoptimize_OUT4, VUoptimize_SP1 (mirrorPair with pairs 5, 6, 7, 1..4, 8)
    // and VUoptimize_ADAT, for a level already converted to whole dB. The
    // meters a source channel reaches are worked out once for the sources
    // chosen, and again whenever a pair's or the ADAT output's source differs.
    void VUoptimize_DataRotationTraining(ReportKind kind, int channel, int level);

private slots:
    void on_pushButton_OM1_GAIN_clicked();
    void on_pushButton_OM2_GAIN_clicked();
    void on_MixerRoutingD_clicked();
    void on_AnalogButton_clicked();
    void on_DigitalButton_clicked();
    void on_pushButton_FlieSave_clicked();
    // The shared driver-box slots of ConsoleBase under this console's names.
    void on_ComboBox_SampleRate_currentTextChanged(const QString &arg1);
    void on_ComboBox_BufferSize_currentTextChanged(const QString &arg1);

public:
    // Full sync (sendAllToDevice; the base calls it syncToDevice).
    void syncToDevice() override;
    void sendAllToDevice() { syncToDevice(); }
    void refreshAllStrips() override;
    void clearOverloadLamps();
    void resetAllMeters();
    // Lays the ADAT strips out for a sample rate (digital page only; an
    // unknown rate 0 changes nothing).
    void setAdatLayoutForRate(uint32_t rate);
    bool adatFourChannels() const { return m_adatFourChannels; }

    // Mix sources: applyMixSource derives the source's strip, stores the live
    // mix into the bank shown and sends the source on that bus.
    void applyMixSource(int bit);
    void sendMixSource(int bit) { applyMixSource(bit); }
    // mixSoloOrMute: SOLO (id 0, 1) or MUTE (id > 1) on the source of bit.
    void mixSoloOrMute(int bit, int id);

    // The solo engines. Their steps under the names of this console:
    //   input: setInputSoloEnable = applySoloFlags, enterInputSolo = enterSolo,
    //          toggleInputSoloChannel = toggleSolo, leaveInputSolo = leaveSolo,
    //          muteInputInSolo = muteDuringSolo
    //   mix:   setMixSoloEnable = applySoloFlags, enterMixSolo = enterSolo,
    //          toggleMixSoloChannel = toggleSolo, leaveMixSolo = leaveSolo,
    //          muteMixInSolo = muteDuringSolo, leaveMixSoloByMute = leaveSoloByMute,
    //          toggleMixMute = toggleMute
    // (inputSolo() and mixSolo(), StripConsole's)

protected:
    void sendConnectRequest() override;
    void resetMeters() override { resetAllMeters(); }
    void dispatchHalcorFrame(const vx_hid_Halcor::CustomHidFrameInfo &chfi) override;
    Workspace *workspaceSelector() const override;
    void driverRateRead(uint32_t rate) override;
    void sampleRateRequested(uint32_t rate) override;
    void changeEvent(QEvent *) override {}

    // Report handlers of the dispatch (deal_vx_hid_Halcor_recv_update)
    void deal_recv_update_SYSTEM(const ReportEvent &e);
    void deal_recv_update_IN(const ReportEvent &e);
    void deal_recv_update_OUT(const ReportEvent &e);
    void deal_recv_update_PB(const ReportEvent &e);
    void deal_recv_update_MixBus(const ReportEvent &e);

    Ui_MainWindow_Halcor *ui = nullptr;

private:
    void wireStrips();
    void setLabelFonts();
    void setLanguageTexts();
    void showScrollBars();

    // Helpers
    void sendInput(int n);     // derive input n's word and send it
    void sendPair(int p) override;
    OUTParmeter *pairRecord(int p) const override;
    void showPairSource(int p);
    void showPairMutes(int p);
    void showPairVolumes(int p);
    void showAdatSource();
    void showMonitorGain(int monitor);
    void sendMonitorGain(int monitor);
    bool pairIsOutput(int p) const;

    // Mirroring of one source channel: the output-side strips' sides, in
    // the order of the passes, and the ADAT meter (0: none).
    struct MirrorSide
    {
        OutputSideStrip *strip;
        bool right;
    };
    struct MirrorRoute
    {
        std::vector<MirrorSide> sides;
        int adatMeter = 0;
    };
    static constexpr int MirrorKinds = 3;   // inputs, playback, mix buses
    static constexpr int MirrorChannels = 8;
    void workOutMirrorRoutes();
    void mirrorPair(int p, ReportKind kind, int channel, MirrorRoute &route) const;
    void VUoptimize_ADAT(ReportKind kind, int channel, MirrorRoute &route) const;
    std::array<const OUTParmeter *, 8> m_mirrorRecords{};   // pairs 1..8 (null: none)
    std::array<int, 9> m_mirrorSources{};   // their sources and ADAT's when worked out
    bool m_mirrorWorkedOut = false;
    std::array<MirrorRoute, MirrorKinds * MirrorChannels> m_mirrorRoutes;

    uint32_t m_adatLayoutRate = 0;      // the rate the ADAT strips were laid out for
    bool m_adatFourChannels = false;    // ADAT_L shown instead of ADAT
};
