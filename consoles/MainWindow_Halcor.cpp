// MainWindow_Halcor: construction, wiring of the strips, fonts and texts, and
// the hooks of the console base.
#include "consoles/MainWindow_Halcor.h"

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "consoles/MixerSection.h"
#include "consoles/SoloHosts.h"
#include "consoles/SoloEngine.h"
#include "device/AsioFunctions.h"
#include "device/ParmeterIntegration_Halcor.h"
#include "strips/Balance_big.h"
#include "strips/Digital.h"
#include "strips/Digital_L.h"
#include "strips/Input.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/NoContextMenuScrollBar.h"
#include "strips/OutputSideStrip.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleHints>

namespace {

// Counts of input strips, mixer columns and output-side pairs; the wiring loops and the solo
// engines are sized from these.
constexpr int kInputs = 8;
constexpr int kMixers = 8;
constexpr int kPairs = 8;

// Splitter sizes 300:1; a context menu on the splitter restores them.
const QList<int> kSplitterSizes{300, 1};
// Starting size, and also the width below which the window cannot shrink.
const QSize kWindowSize(1200, 660);

} // namespace

// ---- construction ------------------------------------------------------------------

MainWindow_Halcor::MainWindow_Halcor(QWidget *parent)
    : StripConsole(ConsoleProfile::forModel(DeviceModel::Halcor), parent)
{
    ui = new Ui_MainWindow_Halcor;
    ui->setupUi(this);
    // The driver boxes are registered with the base first. The two disconnects then remove the
    // base's currentIndexChanged slot connections, so the currentTextChanged slots below forward
    // the changes instead.
    setDriverCombos(ui->ComboBox_SampleRate, ui->ComboBox_BufferSize);
    // The driver boxes answer under this console's slot names only.
    disconnect(ui->ComboBox_SampleRate, SIGNAL(currentIndexChanged(QString)), this,
               SLOT(on_ComboBox_SampleRate_currentIndexChanged(QString)));
    disconnect(ui->ComboBox_BufferSize, SIGNAL(currentIndexChanged(QString)), this,
               SLOT(on_ComboBox_BufferSize_currentIndexChanged(QString)));

    resize(kWindowSize);
    setMinimumWidth(kWindowSize.width());
    // Only the D button is hidden; onComboxSelect still accepts bus 3.
    ui->MixerRoutingD->hide();   // bank D exists; the form offers Mix A to Mix C
    ui->splitter->setSizes(kSplitterSizes);
    // The window filters the splitter's events so that a right-click can reset the layout.
    ui->splitter->installEventFilter(this);
    ui->ComboBox_SampleRate->setFixedWidth(70);

    // Each scroll area gets a horizontal bar without a context menu; the area takes it over.
    ui->ScrollAreaMixerBody->setHorizontalScrollBar(new NoContextMenuScrollBar);
    ui->ScrollAreaOutputBody->setHorizontalScrollBar(new NoContextMenuScrollBar);
    ui->ScrollAreaInputBody->setHorizontalScrollBar(new NoContextMenuScrollBar);
    ui->ScrollAreaLoopbackBody->setHorizontalScrollBar(new NoContextMenuScrollBar);

    setFocusPolicy(Qt::StrongFocus);
    // The window filters its own events too, which lets eventFilter commit a workspace name on a
    // press outside the selector.
    installEventFilter(this);
    QApplication::styleHints()->setMouseDoubleClickInterval(300);
    setWindowTitle(QStringLiteral("Pultrane"));

    // The shared font is changed only long enough to set this window's font, then restored for
    // other users.
    gFont.save();
    gFont.setPixelSize(11);
    setFont(gFont.font());
    gFont.restore();

    // std::get throws if the created model is not the Halcor type.
    parmeterint = std::get<ParmeterIntegration_Halcor *>(createParameterModel());

    // The input host sends an input by re-deriving its word through sendInput.
    m_inputHost = std::make_unique<InputSoloHost>(InputSoloHost::channelsOf(*ui, *parmeterint, kInputs),
                                                  [this](int n) { sendInput(n); });
    const QVector<MixerSection::Strip> mixers = MixerSection::stripsOf(*ui, *parmeterint, kMixers);
    // Mix hosts and the mixer section resend a source by turning channel index ch into the bit 1
    // << ch. For example, ch 3 becomes 0x8.
    m_mixHost = std::make_unique<MixSoloHost>(mixers, [this](int ch) { applyMixSource(1 << ch); });
    // Input solo covers 8 channels, while mix solo covers 2 * 8 = 16 mix sources, two per mixer
    // column.
    m_inputSolo = std::make_unique<SoloEngine>(SoloEngine::Channels::Inputs, SoloEngine::ascendingBits(kInputs),
                                               IN_solo_enable_Halcor, INSOLO_Falg_Halcor, *m_inputHost);
    m_mixSolo = std::make_unique<SoloEngine>(SoloEngine::Channels::MixSources, SoloEngine::ascendingBits(2 * kMixers),
                                             MIX_solo_enable_Halcor, MIXSOLO_Falg_Halcor, *m_mixHost);
    m_mixers = std::make_unique<MixerSection>(mixers, *m_mixSolo, [this](int ch) { applyMixSource(1 << ch); });
    // Fader refreshes are limited to the page in use, which matches showPairVolumes blocking the
    // hidden twin.
    m_mixers->setRefreshFadersOfPageInUseOnly(true);

    // Loading the last workspace refreshes the strips before any strip is
    // connected, so the refresh runs none of the control slots.
    connect(ui->Widget_Workspace, &Workspace::UpdataJson_signal, this, &MainWindow_Halcor::UpdataJson_clicked);
    // The workspace signal is connected before initWorkspace, so the first load already reaches
    // UpdataJson_clicked; wireStrips runs afterwards, so that refresh triggers no control slots.
    ui->Widget_Workspace->initWorkspace();

    wireStrips();

    // The base finishes setup before the fonts and texts are applied to the form.
    finishConstruction();
    setLabelFonts();
    setLanguageTexts();

    // The first answer shows the console (unless autostart holds it back);
    // a shown console gets its scroll bars.
    connect(this, &ConsoleBase::DialogHide, this, &MainWindow_Halcor::showScrollBars);
}

// The console shuts down while the form and model still exist. The form is then deleted before the
// model is released, and both pointers are nulled.
MainWindow_Halcor::~MainWindow_Halcor()
{
    // Stops the timers and the receive thread, closes the HID device and
    // records the workspace; the driver device, which hiding leaves selected,
    // is closed here too.
    shutdownConsole();
    // Closes the driver device that hiding leaves selected.
    ASIO_closeDevice();
    delete ui;
    ui = nullptr;
    releaseParameterModel();
    parmeterint = nullptr;
}

// Each lambda captures its 1-based index, so all strips of a kind share one indexed slot.
void MainWindow_Halcor::wireStrips()
{
    for (int n = 1; n <= kInputs; ++n) {
        auto *s = static_cast<Input *>(ui->input(n));
        connect(s, &Input::PButtonClicked, this, [this, n](Input::PButton_ID id) { deal_IN_PButtonClicked(n, int(id)); });
        connect(s, &Input::VolumeChanged, this, [this, n](int v) { deal_IN_VolumeChanged(n, v); });
        connect(s, &Input::savelineEdit, this, [this, n](QString t) { deal_IN_TextClicked(n, t); });
        // Only inputs 1 and 2 keep their INST button.
        if (n > 2)
            s->hideINST();
    }

    for (int k = 1; k <= kMixers; ++k) {
        // The plain and linked strips of mixer k report to the same slots under the same k.
        for (MixerStripBase *s : {static_cast<MixerStripBase *>(ui->widget_Mixer[k - 1]),
                                  static_cast<MixerStripBase *>(ui->widget_Mixerlink[k - 1])}) {
            connect(s, &MixerStripBase::PButtonClicked, this, [this, k](PButton_ID id) { deal_Mixer_PButtonClicked(k, id); });
            connect(s, &MixerStripBase::VolumeChanged, this,
                    [this, k](Pusgbar_ID id, int v) { deal_Mixer_VolumeChanged(k, id, v); });
            connect(s, &MixerStripBase::LinkSignal, this, [this, k]() { Interface_SwitchMixer(k); });
            connect(s, &MixerStripBase::savelineEdit, this, [this, k](QString t) { deal_MIX_TextClicked(k, t); });
        }
    }

    // Every pair's source menu is built before any signal is connected.
    for (int p = 1; p <= kPairs; ++p) {
        for (OutputSideStrip *s : {ui->pairs[p - 1].linked, ui->pairs[p - 1].unlinked})
            s->buildOutChannelMenu_Halcor();
    }
    for (int p = 1; p <= kPairs; ++p) {
        // Both the linked and unlinked twins of pair p report as pair p.
        for (OutputSideStrip *s : {ui->pairs[p - 1].linked, ui->pairs[p - 1].unlinked}) {
            connect(s, &OutputSideStrip::PButtonClicked, this, [this, p](PButton_ID id) { deal_OUT_PButtonClicked(p, id); });
            connect(s, &OutputSideStrip::VolumeChanged, this,
                    [this, p](Pusgbar_ID id, int v) { deal_OUT_VolumeChanged(p, id, v); });
            connect(s, &OutputSideStrip::OutChannelClicked_Halcor, this,
                    [this, p](OUTmode_type_Halcor mode) { deal_OUT_OutChannel(p, int(mode)); });
            connect(s, &OutputSideStrip::LinkSignal, this, [this, p]() { Interface_SwitchOut(p); });
            connect(s, &OutputSideStrip::savelineEdit, this, [this, p](QString t) { deal_OUT_TextClicked(p, t); });
        }
    }

    // Both ADAT strips, the two- and four-channel layouts, drive the same three slots.
    for (AdatStrip *s : {static_cast<AdatStrip *>(ui->ADAT), static_cast<AdatStrip *>(ui->ADAT_L)}) {
        connect(s, &AdatStrip::VolumeChanged, this, &MainWindow_Halcor::deal_OUTADAT_VolumeChanged);
        connect(s, &AdatStrip::OutChannelClicked_Halcor, this,
                [this](OUTmode_type_Halcor mode) { deal_OUTADAT_OutChannel(int(mode)); });
        connect(s, &AdatStrip::savelineEdit, this, &MainWindow_Halcor::deal_OUTADAT_TextClicked);
    }

    // Each monitor knob has its own slot and send.
    connect(ui->widget_OM[0], &Balance_big::valueChanged, this, &MainWindow_Halcor::deal_OM1_valueChanged);
    connect(ui->widget_OM[1], &Balance_big::valueChanged, this, &MainWindow_Halcor::deal_OM2_valueChanged);

    // Save and Save As requests from the base are handled by the workspace widget.
    connect(this, &ConsoleBase::control_SaveasSignal, ui->Widget_Workspace, &Workspace::control_Saveas);
    connect(this, &ConsoleBase::control_SaveSignal, ui->Widget_Workspace, &Workspace::control_Save);
}

void MainWindow_Halcor::setLabelFonts()
{
    // The first list gets one font and the second, the monitor panels' detail labels, another, as
    // the base's setLabelFonts decides.
    ConsoleBase::setLabelFonts({ui->Label_Workspace, ui->Label_SampleRate, ui->ComboBox_SampleRate,
                                ui->Widget_Workspace, ui->Label_Input, ui->Label_Mixer, ui->Label_Loopback,
                                ui->Label_Output, ui->label_Head_OM[0], ui->label_Monitor_OM[0],
                                ui->label_Head_OM[1], ui->label_Monitor_OM[1]},
                               {ui->label_Input_OM[0], ui->label_playback_OM[0], ui->label_OUT_Level_OM[0],
                                ui->label_Input_OM[1], ui->label_playback_OM[1], ui->label_OUT_Level_OM[1]});
}

void MainWindow_Halcor::setLanguageTexts()
{
    setHeadBarTexts(*ui);
    // Each label is given a Chinese and an English text.
    setLabelTexts({
        {ui->label_Monitor_OM[0], "监听比例", "Monitor Mix"},
        {ui->label_Monitor_OM[1], "监听比例", "Monitor Mix"},
        {ui->label_Head_OM[0], "耳机输出1", "Phone Out1"},
        {ui->label_Head_OM[1], "耳机输出2", "Phone Out2"},
    });
}

// Does nothing while hidden, so the bars appear only on a console that is shown.
void MainWindow_Halcor::showScrollBars()
{
    if (!isVisible())
        return;
    for (QScrollArea *area : {ui->ScrollAreaInputBody, ui->ScrollAreaMixerBody, ui->ScrollAreaLoopbackBody,
                              ui->ScrollAreaOutputBody}) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Turns on the as-needed horizontal bar and the shared style for each area.
        area->setStyleSheet(ConsoleForm::scrollAreaStyle());
    }
}

// ---- base hooks ------------------------------------------------------------------

void MainWindow_Halcor::sendConnectRequest()
{
    // The handshake request goes through the model's Sendconnect.
    parmeterint->Sendconnect();
}

Workspace *MainWindow_Halcor::workspaceSelector() const
{
    return ui->Widget_Workspace;
}

void MainWindow_Halcor::on_pushButton_FlieSave_clicked()
{
    ui->Widget_Workspace->saveWorkspace();
}

// Forwards to the base's index slot, which the constructor disconnected from the box.
void MainWindow_Halcor::on_ComboBox_SampleRate_currentTextChanged(const QString &arg1)
{
    on_ComboBox_SampleRate_currentIndexChanged(arg1);
}

void MainWindow_Halcor::on_ComboBox_BufferSize_currentTextChanged(const QString &arg1)
{
    on_ComboBox_BufferSize_currentIndexChanged(arg1);
}

// The strips are laid out again only when the rate changes. For example, reading 48000 twice lays
// them out once.
void MainWindow_Halcor::driverRateRead(uint32_t rate)
{
    // The ADAT strips follow the rate the driver reports, laid out again
    // whenever it differs from the rate they were laid out for.
    if (rate != m_adatLayoutRate)
        setAdatLayoutForRate(rate);
}

// The requested rate is ignored; the rate read back from the selected device is used instead.
void MainWindow_Halcor::sampleRateRequested(uint32_t)
{
    // The ADAT layout follows the rate the driver reports, never the one
    // asked for: a refused request leaves strips, source and device as they
    // are, and an accepted one shows at once in the read-back.
    driverRateRead(ASIO_getCurrentSampleRate(selectedAudioDevice().handle));
}

// A context menu on the splitter restores the window size and splitter sizes and is consumed. Any
// other event first passes through the workspace-name check and then to QMainWindow.
bool MainWindow_Halcor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->splitter && event->type() == QEvent::ContextMenu) {
        resize(kWindowSize);
        ui->splitter->setSizes(kSplitterSizes);
        return true;
    }
    commitWorkspaceNameOnPressOutside(ui->Widget_Workspace, watched, event);
    return QMainWindow::eventFilter(watched, event);
}
