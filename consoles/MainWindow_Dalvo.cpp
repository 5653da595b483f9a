// Construction, wiring, texts and fonts of the Dalvo console, and its hooks
// of the console base.
#include "consoles/MainWindow_Dalvo.h"

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "consoles/MixerSection.h"
#include "consoles/SoloHosts.h"
#include "consoles/Ui_MainWindow_Dalvo.h"
#include "device/ParmeterIntegration_Dalvo.h"
#include "device/vx_hid_recv.h"
#include "strips/Balance_big.h"
#include "strips/Input.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QStyleHints>

// The order here matters. The ui comes before anything that reads its widgets, and the parameter
// model before the hosts and engines built on its records. The strips come before both the mix
// host and MixerSection, which share them, and the mix solo engine comes before MixerSection,
// which is handed it.
MainWindow_Dalvo::MainWindow_Dalvo(QWidget *parent)
    : StripConsole(ConsoleProfile::forModel(DeviceModel::Dalvo), parent)
{
    ui = new Ui_MainWindow_Dalvo;
    ui->setupUi(this);
    setDriverCombos(ui->ComboBox_SampleRate, ui->ComboBox_BufferSize);

    setFocusPolicy(Qt::StrongFocus);
    // styleHints is application-wide, so this 300 ms interval applies to every window, not only to
    // this console.
    QApplication::styleHints()->setMouseDoubleClickInterval(300);
    setWindowTitle(QStringLiteral("Pultrane"));
    // The monitor-mix knob only shows the device's value (the argument means "mouse enabled").
    ui->widget_10->setMouse_Disabled(false);

    // Saving and restoring gFont around the change keeps the 11-pixel size confined to this
    // window's font instead of the shared one.
    gFont.save();
    gFont.setPixelSize(11);
    setFont(gFont.font());
    gFont.restore();

    connectReceiver();

    // createParameterModel returns a variant; std::get throws std::bad_variant_access unless it
    // holds the Dalvo model.
    parmeterint = std::get<ParmeterIntegration_Dalvo *>(createParameterModel());
    qDebug() << " 系统 运行 参数初始化";

    // Four mixer columns; the same strip list feeds the mix solo host and MixerSection.
    const QVector<MixerSection::Strip> strips = MixerSection::stripsOf(*ui, *parmeterint, 4);
    // Two input channels, each sent through sendInput.
    m_inputHost = std::make_unique<InputSoloHost>(InputSoloHost::channelsOf(*ui, *parmeterint, 2),
                                                  [this](int n) { sendInput(n); });
    m_mixHost = std::make_unique<MixSoloHost>(strips, [this](int ch) { sendMixChannel(ch); });
    // Two solo bits for the two inputs, in descending order, with the input solo enable and mask
    // held by the parameter model.
    m_inputSolo = std::make_unique<SoloEngine>(SoloEngine::Channels::Inputs, SoloEngine::descendingBits(2),
                                               parmeterint->inSoloEnable(), parmeterint->inSoloMask(),
                                               *m_inputHost);
    // Eight mix sources: the left and right sides of the four mixer columns.
    m_mixSolo = std::make_unique<SoloEngine>(SoloEngine::Channels::MixSources, SoloEngine::descendingBits(8),
                                             parmeterint->mixSoloEnable(), parmeterint->mixSoloMask(),
                                             *m_mixHost);
    m_mixers = std::make_unique<MixerSection>(strips, *m_mixSolo, [this](int ch) { sendMixChannel(ch); });

    // The selector is connected first, so that loading the last workspace
    // already refreshes the strips (nothing is sent: not connected yet).
    connect(ui->Widget_Workspace, &Workspace::UpdataJson_signal, this, &MainWindow_Dalvo::UpdataJson_clicked);
    ui->Widget_Workspace->initWorkspace();
    qDebug() << " 置为 1  为solo模式";

    // Connections made here only take effect from now on, so anything the strips emitted during
    // the workspace load above reached no slot.
    wireStrips();

    finishConstruction();
    applyFonts();
    applyLanguageTexts();
    // The window filters its own events, and eventFilter passes each one to
    // commitWorkspaceNameOnPressOutside.
    installEventFilter(this);
}

MainWindow_Dalvo::~MainWindow_Dalvo()
{
    // The base shutdown runs first, while the ui and the parameter model still exist. The ui is
    // deleted before the model is released, and both pointers are then cleared.
    shutdownConsole();
    delete ui;
    ui = nullptr;
    releaseParameterModel();
    parmeterint = nullptr;
}

void MainWindow_Dalvo::connectReceiver()
{
    // Each receiver signal goes to the slot of the same parameter block; the output and playback
    // blocks come in pairs 12, 34 and 56.
    vx_hid_recv *r = dalvoReceiver();
    connect(r, &vx_hid_recv::SYSTEM_param_changed, this, &MainWindow_Dalvo::deal_SYSTEM_param_changed);
    connect(r, &vx_hid_recv::Parameter1_param_changed, this, &MainWindow_Dalvo::deal_Parameter1_param_changed);
    connect(r, &vx_hid_recv::ParameterSave_param_changed, this,
            &MainWindow_Dalvo::deal_ParameterSave_param_changed);
    connect(r, &vx_hid_recv::I1_param_changed, this, &MainWindow_Dalvo::deal_I1_param_changed);
    connect(r, &vx_hid_recv::I2_param_changed, this, &MainWindow_Dalvo::deal_I2_param_changed);
    connect(r, &vx_hid_recv::O12_param_changed, this, &MainWindow_Dalvo::deal_O_12_param_changed);
    connect(r, &vx_hid_recv::O34_param_changed, this, &MainWindow_Dalvo::deal_O_34_param_changed);
    connect(r, &vx_hid_recv::O56_param_changed, this, &MainWindow_Dalvo::deal_O_56_param_changed);
    connect(r, &vx_hid_recv::PB12_param_changed, this, &MainWindow_Dalvo::deal_PB12_param_changed);
    connect(r, &vx_hid_recv::PB34_param_changed, this, &MainWindow_Dalvo::deal_PB34_param_changed);
    connect(r, &vx_hid_recv::PB56_param_changed, this, &MainWindow_Dalvo::deal_PB56_param_changed);
}

void MainWindow_Dalvo::wireStrips()
{
    connect(ui->widget_IN1, &Input::PButtonClicked, this, &MainWindow_Dalvo::deal_IN1_PButtonClicked);
    connect(ui->widget_IN1, &Input::VolumeChanged, this, &MainWindow_Dalvo::deal_IN1_VolumeChanged);
    connect(ui->widget_IN1, &Input::savelineEdit, this, &MainWindow_Dalvo::deal_IN1_TextClicked);
    connect(ui->widget_IN2, &Input::PButtonClicked, this, &MainWindow_Dalvo::deal_IN2_PButtonClicked);
    connect(ui->widget_IN2, &Input::VolumeChanged, this, &MainWindow_Dalvo::deal_IN2_VolumeChanged);
    connect(ui->widget_IN2, &Input::savelineEdit, this, &MainWindow_Dalvo::deal_IN2_TextClicked);

    using MixerButtons = void (MainWindow_Dalvo::*)(PButton_ID);
    using MixerFaders = void (MainWindow_Dalvo::*)(Pusgbar_ID, int);
    using Plain = void (MainWindow_Dalvo::*)();
    using Names = void (MainWindow_Dalvo::*)(QString);
    // Index k of each array stands for mixer k + 1; for example, k = 2 picks the deal_Mixer3 and
    // Interface_SwitchMixer3 slots.
    const MixerButtons mixerButtons[4] = {&MainWindow_Dalvo::deal_Mixer1_PButtonClicked,
                                          &MainWindow_Dalvo::deal_Mixer2_PButtonClicked,
                                          &MainWindow_Dalvo::deal_Mixer3_PButtonClicked,
                                          &MainWindow_Dalvo::deal_Mixer4_PButtonClicked};
    const MixerFaders mixerFaders[4] = {&MainWindow_Dalvo::deal_Mixer1_VolumeChanged,
                                        &MainWindow_Dalvo::deal_Mixer2_VolumeChanged,
                                        &MainWindow_Dalvo::deal_Mixer3_VolumeChanged,
                                        &MainWindow_Dalvo::deal_Mixer4_VolumeChanged};
    const Plain mixerLinks[4] = {&MainWindow_Dalvo::Interface_SwitchMixer1, &MainWindow_Dalvo::Interface_SwitchMixer2,
                                 &MainWindow_Dalvo::Interface_SwitchMixer3, &MainWindow_Dalvo::Interface_SwitchMixer4};
    const Names mixerNames[4] = {&MainWindow_Dalvo::deal_MIX1_TextClicked, &MainWindow_Dalvo::deal_MIX2_TextClicked,
                                 &MainWindow_Dalvo::deal_MIX3_TextClicked, &MainWindow_Dalvo::deal_MIX4_TextClicked};
    // Both twins of mixer k feed the same slots.
    for (int k = 0; k < 4; ++k) {
        // Both widgets are cast to their common base so that one loop connects the same four base
        // signals for both types.
        for (MixerStripBase *s : {static_cast<MixerStripBase *>(ui->widget_Mixer[k]),
                                  static_cast<MixerStripBase *>(ui->widget_Mixerlink[k])}) {
            connect(s, &MixerStripBase::PButtonClicked, this, mixerButtons[k]);
            connect(s, &MixerStripBase::VolumeChanged, this, mixerFaders[k]);
            connect(s, &MixerStripBase::LinkSignal, this, mixerLinks[k]);
            connect(s, &MixerStripBase::savelineEdit, this, mixerNames[k]);
        }
    }

    const MixerButtons outButtons[3] = {&MainWindow_Dalvo::deal_OUT1_PButtonClicked,
                                        &MainWindow_Dalvo::deal_OUT2_PButtonClicked,
                                        &MainWindow_Dalvo::deal_OUT3_PButtonClicked};
    const MixerFaders outFaders[3] = {&MainWindow_Dalvo::deal_OUT1_VolumeChanged,
                                      &MainWindow_Dalvo::deal_OUT2_VolumeChanged,
                                      &MainWindow_Dalvo::deal_OUT3_VolumeChanged};
    using Sources = void (MainWindow_Dalvo::*)(OUTmode_type);
    const Sources outSources[3] = {&MainWindow_Dalvo::deal_OUT1_OutChannel, &MainWindow_Dalvo::deal_OUT2_OutChannel,
                                   &MainWindow_Dalvo::deal_OUT3_OutChannel};
    const Plain outLinks[3] = {&MainWindow_Dalvo::Interface_SwitchOut1, &MainWindow_Dalvo::Interface_SwitchOut2,
                               &MainWindow_Dalvo::Interface_SwitchOut3};
    // Name edits of pair 0 go to the OUT12 slot, and those of pairs 1 and 2 go to the loopback 12
    // and 34 slots.
    const Names outNames[3] = {&MainWindow_Dalvo::deal_OUT12_TextClicked, &MainWindow_Dalvo::deal_loopback12_TextClicked,
                               &MainWindow_Dalvo::deal_loopback34_TextClicked};
    // Both pages of pair p feed the same slots.
    for (int p = 0; p < 3; ++p) {
        for (OutputSideStrip *s : {ui->pairs[p].linked, ui->pairs[p].unlinked}) {
            connect(s, &OutputSideStrip::PButtonClicked, this, outButtons[p]);
            connect(s, &OutputSideStrip::VolumeChanged, this, outFaders[p]);
            connect(s, &OutputSideStrip::OutChannelClicked, this, outSources[p]);
            connect(s, &OutputSideStrip::LinkSignal, this, outLinks[p]);
            connect(s, &OutputSideStrip::savelineEdit, this, outNames[p]);
        }
    }

    // The window signals text changes to itself, and deal_control_Text handles them.
    connect(this, &MainWindow_Dalvo::TextModification, this, &MainWindow_Dalvo::deal_control_Text);
    // Save and save-as requests raised through the console base end up in the workspace selector.
    connect(this, &ConsoleBase::control_SaveasSignal, ui->Widget_Workspace, &Workspace::control_Saveas);
    connect(this, &ConsoleBase::control_SaveSignal, ui->Widget_Workspace, &Workspace::control_Save);
}

void MainWindow_Dalvo::applyFonts()
{
    setLabelFonts({ui->Label_Workspace, ui->Label_SampleRate, ui->Label_BufferSize, ui->ComboBox_SampleRate,
                   ui->ComboBox_BufferSize, ui->Widget_Workspace, ui->Label_Input, ui->Label_Mixer,
                   ui->Label_Loopback, ui->Label_Output, ui->label_Monitor, ui->label_Head},
                  {ui->label_Input, ui->label_playback, ui->label_OUT_Level});
}

void MainWindow_Dalvo::applyLanguageTexts()
{
    setHeadBarTexts(*ui);
    // Each entry gives a label its Chinese and its English text; the head bar texts are set by the
    // shared helper just before.
    setLabelTexts({
        {ui->label_Monitor, "监听比例", "Monitor Mix"},
        {ui->label_Head, "耳机输出", "Phone Out"},
    });
}

// ---- hooks of the console base ---------------------------------------------------

void MainWindow_Dalvo::sendConnectRequest()
{
    parmeterint->Sendconnect();
}

Workspace *MainWindow_Dalvo::workspaceSelector() const
{
    // The embedded selector widget is the workspace this console hands to the base.
    return ui->Widget_Workspace;
}

void MainWindow_Dalvo::resetMeters()
{
    // ui->input numbers inputs from 1, hence the loop over 1 and 2.
    for (int n = 1; n <= 2; ++n)
        ui->input(n)->resetVUMeter();
    // MixerSection resets the mixer meters, and each output and loopback pair resets its own
    // widgets.
    m_mixers->resetMeters();
    for (const ConsolePairWidgets &p : ui->pairs)
        p.resetMeters();
}

void MainWindow_Dalvo::on_pushButton_2_clicked()
{
    openDownloadOptions();
}

void MainWindow_Dalvo::on_pushButton_FlieSave_clicked()
{
    ui->Widget_Workspace->saveWorkspace();
}

bool MainWindow_Dalvo::eventFilter(QObject *watched, QEvent *event)
{
    // Every event first goes through the workspace name check and is then left to QMainWindow's
    // filter, so this filter consumes nothing itself.
    commitWorkspaceNameOnPressOutside(ui->Widget_Workspace, watched, event);
    return QMainWindow::eventFilter(watched, event);
}
