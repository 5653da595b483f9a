/*
 * Builds the Bravik and Gorvan profiles and constructs the console from a profile. The constructor
 * sets up the form first and creates the parameter model. It then builds the two solo hosts, the
 * two solo engines and the mixer section over that model, connects and loads the workspace
 * selector, wires the strips, and sets fonts and texts. Each profile supplies the per-model
 * differences: splitter sizes, restored window size, mobile port, knob behaviour, hidden inputs,
 * report routes and default names. The base hooks below send the connect request, reset meters,
 * restore the layout on a right click, and send one input or pair through the model.
 */
#include "consoles/BravikGorvanConsole.h"
#include "consoles/BravikGorvanConsoleParts.h"

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "consoles/LinkMerge.h"
#include "consoles/SoloEngine.h"
#include "consoles/SoloHosts.h"
#include "device/DbTables.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "strips/Balance_big.h"
#include "strips/Input.h"
#include "strips/InputMobile.h"
#include "strips/InputStripBase.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/NoContextMenuScrollBar.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "strips/StyleSheets.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleHints>

#include <memory>
#include <vector>

using namespace BravikGorvanParts;

// ---- profiles ----------------------------------------------------------------

BravikGorvanProfile BravikGorvanProfile::bravik()
{
    BravikGorvanProfile p;
    p.model = DeviceModel::Bravik;
    p.form = ConsoleLayout::forModel(p.model);
    // These sizes are applied after construction and applied again when the splitter is
    // right-clicked (see eventFilter).
    p.splitterSizes = {221, 1};
    p.restoredSize = QSize(1010, 660);
    p.mobilePort = true;
    p.knobsFollowDevice = true;
    // Bravik shows only inputs 1 and 2, so strips 3 and 4 are hidden and also lose their INST
    // button.
    p.noInstInputs = {3, 4};
    p.hiddenInputs = {3, 4};
    // Input 1 is mono and feeds both sides of mixer 1; the mobile input is
    // stereo and arrives as channels 2 (left) and 3 (right).
    p.inputRoutes[0] = {1, false, 1, true, true, true};
    // Channel 2 drives strip 2's first meter and the left side of mixer 2, and its switch reports
    // go to strip 2.
    p.inputRoutes[1] = {2, false, 2, true, false, true};
    // Channel 3 uses strip 2's second meter and the right side of mixer 2; switches is false, so
    // strip 2's buttons follow channel 2's reports only.
    p.inputRoutes[2] = {2, true, 2, false, true, false};
    // Channel 4 has strip 0 and mixer 0, so its reports reach no meter and no switch on Bravik.
    p.inputRoutes[3] = {0, false, 0, false, false, false};
    p.auxSwitch = false;
    // Name lists are indexed by strip number minus one and fill in a name edit left empty.
    p.inputNames = QStringList{"Analog IN", "Mobile IN", "IN3", "IN4"};
    p.mixerNames = QStringList{"Analog IN", "Mobile IN", "Playback 1/2", "Playback 3/4", "Playback 5/6", "Playback 7/8"};
    p.pairNames = QStringList{"Output 1+2", "Mobile OUT", "Loopback 1+2", "Loopback 3+4", "Loopback 5+6"};
    p.headOM1Chinese = QStringLiteral("耳机输出");
    p.headOM1English = QStringLiteral("Phone Out");
    return p;
}

// Gorvan starts from the Bravik profile, so noInstInputs {3, 4}, auxSwitch false and the names not
// reassigned below (mixers 3..6, pairs 1 and 3..5) carry over.
BravikGorvanProfile BravikGorvanProfile::gorvan()
{
    BravikGorvanProfile p = bravik();
    p.model = DeviceModel::Gorvan;
    p.form = ConsoleLayout::forModel(p.model);
    p.splitterSizes = {294, 1};
    p.restoredSize = QSize(1122, 660);
    p.mobilePort = false;
    p.knobsFollowDevice = false;
    // All four input strips are shown on Gorvan.
    p.hiddenInputs = {};
    // Inputs 1, 2 feed mixer 1 (left, right), inputs 3, 4 mixer 2.
    for (int c = 1; c <= 4; ++c)
        p.inputRoutes[c - 1] = {c, false, c <= 2 ? 1 : 2, c % 2 == 1, c % 2 == 0, true};
    p.inputNames[0] = QStringLiteral("IN1");
    p.inputNames[1] = QStringLiteral("IN2");
    p.mixerNames[0] = QStringLiteral("IN1+2");
    p.mixerNames[1] = QStringLiteral("IN3+4");
    p.pairNames[1] = QStringLiteral("Output 3+4");
    p.headOM1Chinese = QStringLiteral("耳机输出1");
    p.headOM1English = QStringLiteral("Phone Out1");
    return p;
}

// ---- construction ------------------------------------------------------------

BravikGorvanConsole::BravikGorvanConsole(const BravikGorvanProfile &profile, QWidget *parent)
    : StripConsole(ConsoleProfile::forModel(profile.model), parent), m_profile(profile)
{
    // The console owns the form and deletes it in the destructor.
    ui = new ConsoleForm(m_profile.form);
    ui->setupUi(this);
    setDriverCombos(ui->ComboBox_SampleRate, ui->ComboBox_BufferSize);

    ui->splitter->setSizes(m_profile.splitterSizes);
    // The splitter's right click is caught in eventFilter to restore the profile layout.
    ui->splitter->installEventFilter(this);

    ui->ScrollAreaMixerBody->setHorizontalScrollBar(new NoContextMenuScrollBar(this));
    ui->ScrollAreaOutputBody->setHorizontalScrollBar(new NoContextMenuScrollBar(this));
    ui->ScrollAreaInputBody->setHorizontalScrollBar(new NoContextMenuScrollBar(this));
    ui->ScrollAreaLoopbackBody->setHorizontalScrollBar(new NoContextMenuScrollBar(this));

    setFocusPolicy(Qt::StrongFocus);
    // This interval is application-wide, so it changes double-click timing for every widget in the
    // process.
    QApplication::styleHints()->setMouseDoubleClickInterval(300);
    setWindowTitle(QStringLiteral("Pultrane"));

    if (m_profile.knobsFollowDevice)
        ui->widget_OM[0]->setMouse_Disabled(false);   // the argument means "mouse enabled"

    // The shared font's state is saved and restored around the change, so only this console gets
    // the 11-pixel size.
    gFont.save();
    gFont.setPixelSize(11);
    setFont(gFont.font());
    gFont.restore();

    // The model must exist first: the solo hosts, engines and mixer section below are built from
    // its records and flags.
    parmeterint = newSetModel(createParameterModel());

    m_inputHost = std::make_unique<InputSoloHost>(InputSoloHost::channelsOf(*ui, *parmeterint, kInputs),
                                                  [this](int n) { sendInput(n); });
    const QVector<MixerSection::Strip> mixers = MixerSection::stripsOf(*ui, *parmeterint, kMixers);
    m_mixHost = std::make_unique<MixSoloHost>(mixers, [this](int ch) { sendMixChannel(ch); });
    // Each engine gets one bit per channel in ascending order (2 * kMixers mix sources, two per
    // mixer strip) and keeps its state in the model's enable and flag fields; it holds a reference
    // to its host, which is why the hosts are created first.
    m_inputSolo = std::make_unique<SoloEngine>(SoloEngine::Channels::Inputs, SoloEngine::ascendingBits(kInputs),
                                               parmeterint->IN_solo_enable, parmeterint->INSOLO_Falg,
                                               *m_inputHost);
    m_mixSolo = std::make_unique<SoloEngine>(SoloEngine::Channels::MixSources, SoloEngine::ascendingBits(2 * kMixers),
                                             parmeterint->MIX_solo_enable, parmeterint->MIXSOLO_Falg,
                                             *m_mixHost);
    // Built after m_mixSolo because it keeps a reference to that engine.
    m_mixers = std::make_unique<MixerSection>(mixers, *m_mixSolo, [this](int ch) { sendMixChannel(ch); });

    // The selector is connected first, so that loading the last workspace
    // already refreshes the console.
    connect(ui->Widget_Workspace, &Workspace::UpdataJson_signal, this, &BravikGorvanConsole::UpdataJson_clicked);
    ui->Widget_Workspace->initWorkspace();

    wireStrips();

    finishConstruction();
    setConsoleFonts();
    setLanguageTexts();

    // On Bravik the second monitor panel is hidden.
    if (m_profile.mobilePort)
        ui->Frame_OM[1]->hide();
    // The console also filters its own events, so eventFilter can commit a workspace name edit on
    // presses elsewhere.
    installEventFilter(this);

    // The first answer shows the console (unless autostart holds it back);
    // a shown console gets its scroll bars.
    connect(this, &ConsoleBase::DialogHide, this, [this]() {
        // The handler runs on every DialogHide, so a later emission while the console is visible
        // still sets the scroll bar policy and style.
        if (!isVisible())
            return;
        for (QScrollArea *area : {ui->ScrollAreaInputBody, ui->ScrollAreaMixerBody, ui->ScrollAreaLoopbackBody,
                                  ui->ScrollAreaOutputBody})
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        for (QScrollArea *area : {ui->ScrollAreaInputBody, ui->ScrollAreaMixerBody, ui->ScrollAreaLoopbackBody,
                                  ui->ScrollAreaOutputBody})
            area->setStyleSheet(ConsoleForm::scrollAreaStyle());
    });
}

BravikGorvanConsole::~BravikGorvanConsole()
{
    // Shutdown runs while the form and model still exist; the model is released last and both
    // pointers are then cleared.
    shutdownConsole();
    delete ui;
    ui = nullptr;
    releaseParameterModel();
    parmeterint = nullptr;
}

// ---- base hooks ----------------------------------------------------------------

void BravikGorvanConsole::sendConnectRequest()
{
    parmeterint->Sendconnect();
}

Workspace *BravikGorvanConsole::workspaceSelector() const
{
    return ui->Widget_Workspace;
}

void BravikGorvanConsole::on_pushButton_FlieSave_clicked()
{
    ui->Widget_Workspace->saveWorkspace();
}

void BravikGorvanConsole::resetMeters()
{
    // The mobile strip's second meter is reset only when the form has that widget.
    for (int n = 1; n <= kInputs; ++n)
        ui->input(n)->resetVUMeter();
    if (ui->widget_IN2_Mobile)
        ui->widget_IN2_Mobile->resetVUMeter_2();
    m_mixers->resetMeters();
    for (const ConsolePairWidgets &p : ui->pairs)
        p.resetMeters();
}

bool BravikGorvanConsole::eventFilter(QObject *watched, QEvent *event)
{
    // A right click on the splitter restores the profile's window size and splitter sizes;
    // returning true consumes the event, so no context menu appears.
    if (watched == ui->splitter && event->type() == QEvent::ContextMenu) {
        resize(m_profile.restoredSize);
        ui->splitter->setSizes(m_profile.splitterSizes);
        update();
        return true;
    }
    // Every other event is offered first to the workspace name commit and then to the base filter.
    commitWorkspaceNameOnPressOutside(ui->Widget_Workspace, watched, event);
    return QMainWindow::eventFilter(watched, event);
}

void BravikGorvanConsole::sendInput(int n)
{
    // The input state is derived from the record before the level word is sent.
    parmeterint->updateINState(n);
    parmeterint->sendINVolume(n);
}

OUTParmeter *BravikGorvanConsole::pairRecord(int p) const
{
    // Pairs above pairCount get no record, and each pair slot returns early on null.
    return p <= pairCount() ? parmeterint->pair(p) : nullptr;
}

void BravikGorvanConsole::sendPair(int p)
{
    // Same order as sendInput: derive the state from the record, then send.
    parmeterint->updateOUTState(p);
    parmeterint->sendOUT(p);
}
