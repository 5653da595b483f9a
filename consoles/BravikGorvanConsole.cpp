#include "consoles/BravikGorvanConsole.h"

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "consoles/LinkMerge.h"
#include "consoles/SoloEngine.h"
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

namespace {

constexpr int kInputs = 4;
constexpr int kMixers = 6;
constexpr int kPairs = 5;

// Source command of output pairs 1..5.
constexpr int kSourceCode[kPairs] = {0x3501, 0x3601, 0x5701, 0x5801, 0x5901};

// The three switches of an input (MONI, P48V, INST): button id and report
// parameter 1..3.
struct InputSwitch
{
    uint8_t INParmeter::*flag;
    void (InputStripBase::*show)(bool);
    const char *log;
};
const InputSwitch kInputSwitches[3] = {
    {&INParmeter::MONIEnable, &InputStripBase::setMONIEnable, "PButtonID_MONI"},
    {&INParmeter::P48VEnable, &InputStripBase::setP48VEnable, "PButtonID_P48V"},
    {&INParmeter::INSTEnable, &InputStripBase::setINSTEnable, "PButtonID_INST"},
};

void setLinkedVolume(OutputSideStrip *s, int v)
{
    if (auto *o = qobject_cast<Output *>(s))
        o->setVolume(v);
    else if (auto *l = qobject_cast<Loopback *>(s))
        l->setVolume(v);
}

void setUnlinkedVolumes(OutputSideStrip *s, int left, int right)
{
    if (auto *o = qobject_cast<Output_un *>(s)) {
        o->setVolume_L(left);
        o->setVolume_R(right);
    } else if (auto *l = qobject_cast<Loopback_un *>(s)) {
        l->setVolume_L(left);
        l->setVolume_R(right);
    }
}

void setOutputEnables(OutputSideStrip *s, bool hp, bool lineOut)
{
    if (auto *o = qobject_cast<OutputStripBase *>(s)) {
        o->setHPEnable(hp);
        o->setLINEOUTEnable(lineOut);
    }
}

QString busButtonStyle(bool bright, const char *colour)
{
    if (bright)
        return QStringLiteral("  QPushButton  {       color: %1;       border: 2px solid gray;       "
                              "border-radius: 3px;       font-size: 12px;    }   QPushButton:hover   {       "
                              "border: 2px solid gray;       border-radius: 3px;   }")
            .arg(colour);
    return QStringLiteral("  QPushButton{       color: %1;       border:none;       font-size: 12px;    }   "
                          "QPushButton:hover  {       border: 2px solid gray;       border-radius: 3px;   }")
        .arg(colour);
}

const char *const kScrollAreaStyle =
    "QScrollArea {background-color: rgb(31, 31, 31);}QScrollBar:horizontal {border: 1px solid #555555;"
    "background: #666666;height: 7px;margin: 0px 0px 0px 0px;}QScrollBar::handle:horizontal {background: "
    "rgb(161, 161, 161);border: 1px solid rgb(161, 161, 161);min-width: 20px;}"
    "QScrollBar::handle:horizontal:hover {background: #e0e0e0;border: 1px solid rgb(161, 161, 161);}"
    "QScrollBar::handle:horizontal:pressed {background: #d0d0d0;border: 1px solid rgb(161, 161, 161);}"
    "QScrollBar::sub-line:horizontal {border: 1px solid #555555;background: rgb(0, 0, 255);width: 0px;"
    "subcontrol-origin: margin;subcontrol-position: top left;}QScrollBar::add-line:horizontal {border: 1px "
    "solid #555555;background: rgb(0, 0, 255);width: 0px;subcontrol-origin: margin;subcontrol-position: top "
    "right;}QScrollBar::sub-line:horizontal:hover, QScrollBar::add-line:horizontal:hover {background: "
    "#e0e0e0;}QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal {background: none;}";

} // namespace

// ---- solo engine hosts -------------------------------------------------------

class BravikGorvanConsole::InputSoloHost : public SoloEngine::Host
{
public:
    explicit InputSoloHost(BravikGorvanConsole &c) : c(c) {}
    INParmeter &rec(int ch) { return *c.parmeterint->input(ch + 1); }
    uint8_t &muteFlag(int ch) override { return rec(ch).MUTEEnable; }
    uint8_t &soloFlag(int ch) override { return rec(ch).SOLOEnable; }
    void showSolo(int ch, bool on) override
    {
        c.ui->input(ch + 1)->setSOLOEnable(on);
    }
    void showMute(int ch, bool on) override
    {
        c.ui->input(ch + 1)->setMUTEEnable(on);
    }
    void showStoredMutes() override
    {
        for (int ch = 0; ch < kInputs; ++ch)
            showMute(ch, rec(ch).MUTEEnable == 1);
    }
    void sendChannel(int ch) override
    {
        c.sendInput(ch + 1);
    }

private:
    BravikGorvanConsole &c;
};

class BravikGorvanConsole::MixSoloHost : public SoloEngine::Host
{
public:
    explicit MixSoloHost(BravikGorvanConsole &c) : c(c) {}
    MixParmeter &rec(int ch) { return *c.parmeterint->strip(ch / 2 + 1); }
    uint8_t &muteFlag(int ch) override { return ch % 2 ? rec(ch).MUTEEnable_R : rec(ch).MUTEEnable_L; }
    uint8_t &soloFlag(int ch) override { return ch % 2 ? rec(ch).SOLOEnable_R : rec(ch).SOLOEnable_L; }
    void showSolo(int ch, bool on) override
    {
        Mixer *m = c.ui->widget_Mixer[ch / 2];
        ch % 2 ? m->setSOLOEnable_R(on) : m->setSOLOEnable_L(on);
        c.ui->widget_Mixerlink[ch / 2]->setSOLOEnable(on);
    }
    void showMute(int ch, bool on) override
    {
        Mixer *m = c.ui->widget_Mixer[ch / 2];
        ch % 2 ? m->setMUTEEnable_R(on) : m->setMUTEEnable_L(on);
        c.ui->widget_Mixerlink[ch / 2]->setMUTEEnable(on);
    }
    void showStoredMutes() override
    {
        for (int k = 1; k <= kMixers; ++k) {
            const MixParmeter &m = *c.parmeterint->strip(k);
            c.ui->widget_Mixer[k - 1]->setMUTEEnable_L(m.MUTEEnable_L == 1);
            c.ui->widget_Mixer[k - 1]->setMUTEEnable_R(m.MUTEEnable_R == 1);
            c.ui->widget_Mixerlink[k - 1]->setMUTEEnable(m.MUTEEnable_L == 1);
        }
    }
    void sendChannel(int ch) override { c.sendMixSource(1 << ch); }

private:
    BravikGorvanConsole &c;
};

// ---- profiles ----------------------------------------------------------------

BravikGorvanProfile BravikGorvanProfile::bravik()
{
    BravikGorvanProfile p;
    p.model = ConsoleModel::Bravik;
    p.form = ConsoleFormSpec::bravik();
    p.splitterSizes = {221, 1};
    p.restoredSize = QSize(1010, 660);
    p.mobilePort = true;
    p.knobsFollowDevice = true;
    p.firstAnswerAnySystemReport = true;
    p.sourceLabels = SourceModel::Bravik;
    p.inputNames = QStringList{"Analog IN", "Mobile IN", "IN3", "IN4"};
    p.mixerNames = QStringList{"Analog IN", "Mobile IN", "Playback 1/2", "Playback 3/4", "Playback 5/6", "Playback 7/8"};
    p.pairNames = QStringList{"Output 1+2", "Mobile OUT", "Loopback 1+2", "Loopback 3+4", "Loopback 5+6"};
    p.headOM1Chinese = QStringLiteral("耳机输出");
    p.headOM1English = QStringLiteral("Phone Out");
    return p;
}

BravikGorvanProfile BravikGorvanProfile::gorvan()
{
    BravikGorvanProfile p = bravik();
    p.model = ConsoleModel::Gorvan;
    p.form = ConsoleFormSpec::gorvan();
    p.splitterSizes = {294, 1};
    p.restoredSize = QSize(1122, 660);
    p.mobilePort = false;
    p.knobsFollowDevice = false;
    p.firstAnswerAnySystemReport = false;
    p.sourceLabels = SourceModel::Gorvan;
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
    : ConsoleBase(ConsoleProfile::forModel(profile.model), parent), m_profile(profile)
{
    ui = new ConsoleForm(m_profile.form);
    ui->setupUi(this);
    setDriverCombos(ui->ComboBox_SampleRate, ui->ComboBox_BufferSize);

    ui->splitter->setSizes(m_profile.splitterSizes);
    ui->splitter->installEventFilter(this);

    ui->ScrollAreaMixerBody->setHorizontalScrollBar(new NoContextMenuScrollBar(this));
    ui->ScrollAreaOutputBody->setHorizontalScrollBar(new NoContextMenuScrollBar(this));
    ui->ScrollAreaInputBody->setHorizontalScrollBar(new NoContextMenuScrollBar(this));
    ui->ScrollAreaLoopbackBody->setHorizontalScrollBar(new NoContextMenuScrollBar(this));

    setFocusPolicy(Qt::StrongFocus);
    QApplication::styleHints()->setMouseDoubleClickInterval(300);
    setWindowTitle(QStringLiteral("Pultrane"));

    if (m_profile.knobsFollowDevice)
        ui->widget_OM[0]->setMouse_Disabled(false);   // the argument means "mouse enabled"

    gFont.save();
    gFont.setPixelSize(11);
    setFont(gFont.font());
    gFont.restore();

    parmeterint = new ParmeterIntegration_Gorvan;
    if (m_profile.model == ConsoleModel::Bravik)
        parmeterint->setDefaultParmeter_Bravik();
    else
        parmeterint->setDefaultParmeter();
    modelGlobal() = parmeterint;

    m_inputHost = std::make_unique<InputSoloHost>(*this);
    m_mixHost = std::make_unique<MixSoloHost>(*this);
    m_inputSolo = std::make_unique<SoloEngine>(QStringLiteral("IN"), SoloEngine::ascendingBits(kInputs),
                                               parmeterint->IN_solo_enable, parmeterint->INSOLO_Falg,
                                               *m_inputHost);
    m_mixSolo = std::make_unique<SoloEngine>(QStringLiteral("MIX"), SoloEngine::ascendingBits(2 * kMixers),
                                             parmeterint->MIX_solo_enable, parmeterint->MIXSOLO_Falg,
                                             *m_mixHost);

    // The selector is connected first, so that loading the last workspace
    // already refreshes the console.
    connect(ui->Widget_Workspace, &Workspace::UpdataJson_signal, this, &BravikGorvanConsole::UpdataJson_clicked);
    ui->Widget_Workspace->initWorkspace();

    wireStrips();

    finishConstruction();
    setConsoleFonts();
    setLanguageTexts();

    if (m_profile.mobilePort)
        ui->Frame_OM[1]->hide();
    installEventFilter(this);

    // The first answer shows the console (unless autostart holds it back);
    // a shown console gets its scroll bars.
    connect(this, &ConsoleBase::DialogHide, this, [this]() {
        if (!isVisible())
            return;
        for (QScrollArea *area : {ui->ScrollAreaInputBody, ui->ScrollAreaMixerBody, ui->ScrollAreaLoopbackBody,
                                  ui->ScrollAreaOutputBody})
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        for (QScrollArea *area : {ui->ScrollAreaInputBody, ui->ScrollAreaMixerBody, ui->ScrollAreaLoopbackBody,
                                  ui->ScrollAreaOutputBody})
            area->setStyleSheet(kScrollAreaStyle);
    });
}

BravikGorvanConsole::~BravikGorvanConsole()
{
    shutdownConsole();
    delete ui;
    ui = nullptr;
    deleteParameterModel(parmeterint, modelGlobal());
}

ParmeterIntegration_Gorvan *&BravikGorvanConsole::modelGlobal() const
{
    return m_profile.model == ConsoleModel::Bravik ? gParmeterint_Bravik : gParmeterint_Gorvan;
}

void BravikGorvanConsole::wireStrips()
{
    // Inputs: strip n feeds the input slots with its number.
    for (int n = 1; n <= kInputs; ++n) {
        if (n == 2 && ui->widget_IN2_Mobile) {
            InputMobile *s = ui->widget_IN2_Mobile;
            connect(s, &InputMobile::PButtonClicked, this,
                    [this](InputMobile::PButton_ID id) { deal_IN_PButtonClicked(2, int(id)); });
            connect(s, &InputMobile::VolumeChanged, this, [this](int v) { deal_IN_VolumeChanged(2, v); });
            connect(s, &InputMobile::savelineEdit, this, [this](QString t) { deal_IN_TextClicked(2, t); });
            continue;
        }
        Input *s = n == 1 ? ui->widget_IN1 : n == 2 ? ui->widget_IN2_Input : n == 3 ? ui->widget_IN3 : ui->widget_IN4;
        connect(s, &Input::PButtonClicked, this, [this, n](Input::PButton_ID id) { deal_IN_PButtonClicked(n, int(id)); });
        connect(s, &Input::VolumeChanged, this, [this, n](int v) { deal_IN_VolumeChanged(n, v); });
        connect(s, &Input::savelineEdit, this, [this, n](QString t) { deal_IN_TextClicked(n, t); });
    }
    ui->widget_IN3->hideINST();
    ui->widget_IN4->hideINST();
    if (m_profile.mobilePort) {
        ui->widget_IN3->hide();
        ui->widget_IN4->hide();
    }

    // Mixers: both twins of mixer k feed the same slots.
    for (int k = 1; k <= kMixers; ++k) {
        for (MixerStripBase *s : {static_cast<MixerStripBase *>(ui->widget_Mixer[k - 1]),
                                  static_cast<MixerStripBase *>(ui->widget_Mixerlink[k - 1])}) {
            connect(s, &MixerStripBase::PButtonClicked, this, [this, k](PButton_ID id) { deal_Mixer_PButtonClicked(k, id); });
            connect(s, &MixerStripBase::VolumeChanged, this,
                    [this, k](Pusgbar_ID id, int v) { deal_Mixer_VolumeChanged(k, id, v); });
            connect(s, &MixerStripBase::LinkSignal, this, [this, k]() { Interface_SwitchMixer(k); });
            connect(s, &MixerStripBase::savelineEdit, this, [this, k](QString t) { deal_MIX_TextClicked(k, t); });
        }
    }

    // Source menus with the model's entries.
    for (int p = 1; p <= kPairs; ++p) {
        for (OutputSideStrip *s : {ui->pairs[p - 1].linked, ui->pairs[p - 1].unlinked}) {
            if (m_profile.sourceLabels == SourceModel::Bravik)
                s->buildOutChannelMenu_Bravik();
            else
                s->buildOutChannelMenu_Gorvan();
        }
    }

    // Output-side pairs: both pages of pair p feed the same slots.
    for (int p = 1; p <= kPairs; ++p) {
        for (OutputSideStrip *s : {ui->pairs[p - 1].linked, ui->pairs[p - 1].unlinked}) {
            connect(s, &OutputSideStrip::PButtonClicked, this, [this, p](PButton_ID id) { deal_OUT_PButtonClicked(p, id); });
            connect(s, &OutputSideStrip::VolumeChanged, this,
                    [this, p](Pusgbar_ID id, int v) { deal_OUT_VolumeChanged(p, id, v); });
            connect(s, &OutputSideStrip::OutChannelClicked_Gorvan, this,
                    [this, p](OUTmode_type_Gorvan mode) { deal_OUT_OutChannel(p, int(mode)); });
            connect(s, &OutputSideStrip::LinkSignal, this, [this, p]() { Interface_SwitchOut(p); });
            connect(s, &OutputSideStrip::savelineEdit, this, [this, p](QString t) { deal_OUT_TextClicked(p, t); });
        }
    }

    // The knobs start at the model's positions, so that only a real change
    // moves them (and, on Gorvan, sends).
    ui->widget_OM[0]->setValue(parmeterint->mix_percentage_om1);
    ui->widget_OM[1]->setValue(parmeterint->mix_percentage_om2);
    if (!m_profile.knobsFollowDevice) {
        connect(ui->widget_OM[0], &Balance_big::valueChanged, this, &BravikGorvanConsole::deal_OM1_valueChanged);
        connect(ui->widget_OM[1], &Balance_big::valueChanged, this, &BravikGorvanConsole::deal_OM2_valueChanged);
    }

    connect(this, &ConsoleBase::control_SaveasSignal, ui->Widget_Workspace, &Workspace::control_Saveas);
    connect(this, &ConsoleBase::control_SaveSignal, ui->Widget_Workspace, &Workspace::control_Save);
}

void BravikGorvanConsole::setConsoleFonts()
{
    gFont.save();
    gFont.setPixelSize(12);
    const QList<QWidget *> twelve = {ui->Label_Workspace, ui->Label_SampleRate, ui->Label_BufferSize,
                                     ui->ComboBox_SampleRate, ui->ComboBox_BufferSize, ui->Widget_Workspace,
                                     ui->Label_Input, ui->Label_Mixer, ui->Label_Loopback, ui->Label_Output,
                                     ui->label_Head_OM[0], ui->label_Monitor_OM[0], ui->label_Head_OM[1],
                                     ui->label_Monitor_OM[1]};
    for (QWidget *w : twelve)
        w->setFont(gFont.font());
    gFont.setPixelSize(11);
    const QList<QWidget *> eleven = {ui->label_Input_OM[0], ui->label_playback_OM[0], ui->label_OUT_Level_OM[0],
                                     ui->label_Input_OM[1], ui->label_playback_OM[1], ui->label_OUT_Level_OM[1]};
    for (QWidget *w : eleven)
        w->setFont(gFont.font());
    gFont.restore();
}

void BravikGorvanConsole::setLanguageTexts()
{
    const bool zh = gSystemSetting.isChinese();
    auto pick = [this, zh](const char *chinese, const QString &english) {
        return zh ? tr(chinese) : tr(english.toUtf8().constData());
    };
    ui->Label_Workspace->setText(pick("工作区", "Workspace"));
    ui->Label_SampleRate->setText(pick("采样率", "Sample Rate"));
    ui->Label_BufferSize->setText(pick("缓冲区大小", "Buffer Size"));
    ui->Label_Input->setText(pick("输入", "Input"));
    ui->Label_Mixer->setText(pick("混音", "Mixer"));
    ui->Label_Loopback->setText(pick("内录", "Loopback"));
    ui->Label_Output->setText(pick("输出", "Output"));
    ui->label_Monitor_OM[0]->setText(pick("监听比例", "Monitor Mix"));
    ui->label_Monitor_OM[1]->setText(pick("监听比例", "Monitor Mix"));
    ui->label_Head_OM[0]->setText(zh ? tr(m_profile.headOM1Chinese.toUtf8().constData())
                                     : tr(m_profile.headOM1English.toUtf8().constData()));
    ui->label_Head_OM[1]->setText(pick("耳机输出2", "Phone Out2"));
}

// ---- base hooks ----------------------------------------------------------------

void BravikGorvanConsole::sendConnectRequest()
{
    parmeterint->Sendconnect();
}

void BravikGorvanConsole::autoSaveWorkspace()
{
    ui->Widget_Workspace->autoSaveWorkspace();
}

QString BravikGorvanConsole::currentWorkspaceName() const
{
    return ui->Widget_Workspace->currentWorkspaceName();
}

void BravikGorvanConsole::on_pushButton_FlieSave_clicked()
{
    ui->Widget_Workspace->saveWorkspace();
}

void BravikGorvanConsole::resetMeters()
{
    for (int n = 1; n <= kInputs; ++n)
        ui->input(n)->resetVUMeter();
    if (ui->widget_IN2_Mobile)
        ui->widget_IN2_Mobile->resetVUMeter_2();
    for (int k = 0; k < kMixers; ++k) {
        ui->widget_Mixer[k]->resetVUMeter();
        ui->widget_Mixerlink[k]->resetVUMeter();
    }
    for (const ConsolePairWidgets &p : ui->pairs) {
        p.linked->resetVUMeter();
        p.unlinked->resetVUMeter();
    }
}

bool BravikGorvanConsole::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->splitter && event->type() == QEvent::ContextMenu) {
        resize(m_profile.restoredSize);
        ui->splitter->setSizes(m_profile.splitterSizes);
        update();
        return true;
    }
    if (ui->Widget_Workspace->isEditing() && event->type() == QEvent::MouseButtonPress) {
        qDebug() << "Event Filter - Watched Object:" << watched << "Name:" << watched->objectName();
        qDebug() << "  检查是否鼠标点击了QComboBox以外的区域";
        // The press and the selector are compared in screen coordinates.
        const auto *press = static_cast<QMouseEvent *>(event);
        const QRect selector(ui->Widget_Workspace->mapToGlobal(QPoint(0, 0)), ui->Widget_Workspace->size());
        if (!selector.contains(press->globalPos())) {
            qDebug() << "  模拟回车键盘事件";
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), false, 1);
            QCoreApplication::sendEvent(ui->Widget_Workspace, &key);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void BravikGorvanConsole::sendFrame(int cmd, int value)
{
    vx_hid_new().sendFrame(vx_hid_new::frame(cmd, value));
}

void BravikGorvanConsole::sendInput(int n)
{
    parmeterint->updateINState(n);
    parmeterint->sendINVolume(n);
}

void BravikGorvanConsole::sendPair(int p)
{
    parmeterint->updateOUTState(p);
    parmeterint->sendOUT(p);
}

// ---- inputs ----------------------------------------------------------------------

void BravikGorvanConsole::deal_IN_PButtonClicked(int n, int id)
{
    INParmeter *in = parmeterint->input(n);
    if (!in || n > kInputs)
        return;
    const QString input = QStringLiteral("Input%1::").arg(n);
    auto toggle = [](uint8_t &flag) { flag = flag == 0 ? 1 : 0; };
    switch (id) {
    case 1: // MONI
    case 2: // P48V
    case 3: { // INST
        const InputSwitch &sw = kInputSwitches[id - 1];
        toggle(in->*sw.flag);
        (ui->input(n)->*sw.show)(in->*sw.flag == 1);
        sendFrame((0x2000 | (n << 8)) + id, in->*sw.flag);
        qDebug() << input + sw.log;
        break;
    }
    case 4: // SOLO
        inputSoloMute(1 << (n - 1), 4);
        qDebug() << input + "PButtonID_SOLO";
        break;
    case 5: // MUTE
        inputSoloMute(1 << (n - 1), 5);
        qDebug() << input + "PButtonID_MUTE";
        break;
    case 6: // ANTI
        toggle(in->ANTIEnable);
        ui->input(n)->setANTIEnable(in->ANTIEnable == 1);
        qDebug() << input + "PButtonID_ANTI";
        sendInput(n);
        break;
    default:
        break;
    }
}

void BravikGorvanConsole::inputSoloMute(int bit, int id)
{
    const int ch = m_inputSolo->channelOfBit(uint16_t(bit));
    if (id == 4)
        m_inputSolo->soloPressed(ch);
    else if (id == 5)
        m_inputSolo->mutePressed(ch);
}

void BravikGorvanConsole::deal_IN_VolumeChanged(int n, int volume)
{
    INParmeter *in = parmeterint->input(n);
    if (!in || n > kInputs)
        return;
    in->IN_volume = volume;
    qDebug() << QStringLiteral("INParmeter_%1.IN_volume = ").arg(n) << volume;
    sendInput(n);
}

void BravikGorvanConsole::deal_IN_TextClicked(int n, QString Text)
{
    INParmeter *in = parmeterint->input(n);
    if (!in || n > kInputs)
        return;
    if (Text.isEmpty())
        Text = m_profile.inputNames.value(n - 1);
    in->INParmeter_text = Text;
    ui->input(n)->setName(Text);
}

// ---- mixers ----------------------------------------------------------------------

void BravikGorvanConsole::sendMixSource(int bit)
{
    const int ch = m_mixSolo->channelOfBit(uint16_t(bit));
    const int bus = parmeterint->Mixer_main;
    if (ch < 0 || bus < 0 || bus > 3)
        return;
    parmeterint->updateMixState(ch / 2 + 1);
    parmeterint->saveMixSave(bus);   // the senders read the stored bank
    parmeterint->sendMix(bus, ch + 1);
}

void BravikGorvanConsole::mixSoloMute(int bit, int kind)
{
    const int ch = m_mixSolo->channelOfBit(uint16_t(bit));
    if (kind <= 1)
        m_mixSolo->soloPressed(ch);
    else
        m_mixSolo->mutePressed(ch);
}

void BravikGorvanConsole::deal_Mixer_PButtonClicked(int k, PButton_ID id)
{
    MixParmeter *m = parmeterint->strip(k);
    if (!m || k > kMixers)
        return;
    const int left = 2 * (k - 1), right = left + 1;
    switch (id) {
    case PButtonID_SOLO_L: m_mixSolo->soloPressed(left); break;
    case PButtonID_SOLO_R: m_mixSolo->soloPressed(right); break;
    case PButtonID_MUTE_L: m_mixSolo->mutePressed(left); break;
    case PButtonID_MUTE_R: m_mixSolo->mutePressed(right); break;
    case PButtonID_ANTI_L:
        m->ANTIEnable_L = m->ANTIEnable_L == 0 ? 1 : 0;
        ui->widget_Mixer[k - 1]->setANTIEnable_L(m->ANTIEnable_L == 1);
        sendMixSource(1 << left);
        break;
    case PButtonID_ANTI_R:
        m->ANTIEnable_R = m->ANTIEnable_R == 0 ? 1 : 0;
        ui->widget_Mixer[k - 1]->setANTIEnable_R(m->ANTIEnable_R == 1);
        sendMixSource(1 << right);
        break;
    case PButtonID_SOLO: m_mixSolo->linkedSoloPressed(left, right); break;
    case PButtonID_MUTE: m_mixSolo->linkedMutePressed(left, right); break;
    case PButtonID_ANTI: {
        const uint8_t anti = m->ANTIEnable_L == 0 ? 1 : 0;
        m->ANTIEnable_L = anti;
        m->ANTIEnable_R = anti;
        ui->widget_Mixerlink[k - 1]->setANTIEnable(anti == 1);
        sendMixSource(1 << left);
        sendMixSource(1 << right);
        break;
    }
    default:
        break;
    }
}

void BravikGorvanConsole::deal_Mixer_VolumeChanged(int k, Pusgbar_ID id, int volume)
{
    MixParmeter *m = parmeterint->strip(k);
    if (!m || k > kMixers)
        return;
    const int left = 2 * (k - 1), right = left + 1;
    switch (id) {
    case Pusgbar_ID::Slider_L: m->Mix_volume_L = volume; sendMixSource(1 << left); break;
    case Pusgbar_ID::Slider_R: m->Mix_volume_R = volume; sendMixSource(1 << right); break;
    case Pusgbar_ID::Balance_L: m->Mix_channel_L = volume; sendMixSource(1 << left); break;
    case Pusgbar_ID::Balance_R: m->Mix_channel_R = volume; sendMixSource(1 << right); break;
    default: break;
    }
}

void BravikGorvanConsole::deal_MIX_TextClicked(int k, QString Text)
{
    MixParmeter *m = parmeterint->strip(k);
    if (!m || k > kMixers)
        return;
    if (Text.isEmpty())
        Text = m_profile.mixerNames.value(k - 1);
    m->MIXParmeter_text = Text;
    for (int b = 0; b < 4; ++b)
        parmeterint->bank(b)->entry(k)->MIXParmeter_text = Text;
    ui->widget_Mixer[k - 1]->setName(Text);
    ui->widget_Mixerlink[k - 1]->setName(Text);
}

void BravikGorvanConsole::Interface_SwitchMixer(int k)
{
    MixParmeter *m = parmeterint->strip(k);
    if (!m || k > kMixers)
        return;
    const int left = 2 * (k - 1), right = left + 1;
    if (k == 1)
        qDebug() << "================  parmeterint->MixParmeter_1.LinkEnable = " << m->LinkEnable;
    const bool solo = m_mixSolo->soloOn();
    const auto result = LinkMerge::switchMixer(
        {m->LinkEnable, m->MUTEEnable_L, m->MUTEEnable_R, m->ANTIEnable_L, m->ANTIEnable_R, m->Mix_channel_L,
         m->Mix_channel_R, m->Mix_volume_L, m->Mix_volume_R},
        solo, m_mixSolo->inSet(left), m_mixSolo->inSet(right));

    Mixer *unlinked = ui->widget_Mixer[k - 1];
    Mixer_link *linked = ui->widget_Mixerlink[k - 1];
    {
        // The model holds the values already; the sends follow below.
        const QSignalBlocker b1(unlinked), b2(linked);
        if (result.linked) {
            if (k == 1)
                qDebug() << "MIX link1";
            ui->stackedWidget[k - 1]->setCurrentIndex(1);
            linked->setBalance_L(m->Mix_channel_L);
            linked->setBalance_R(m->Mix_channel_R);
            linked->setVolume(m->Mix_volume_L);
            linked->setANTIEnable(m->ANTIEnable_L == 1);
            if (!solo)
                linked->setMUTEEnable(m->MUTEEnable_L == 1);
        } else {
            if (k == 1)
                qDebug() << "MIX 1";
            ui->stackedWidget[k - 1]->setCurrentIndex(0);
            unlinked->setBalance_L(m->Mix_channel_L);
            unlinked->setBalance_R(m->Mix_channel_R);
            unlinked->setVolume_L(m->Mix_volume_L);
            unlinked->setVolume_R(m->Mix_volume_R);
            unlinked->setANTIEnable_L(m->ANTIEnable_L == 1);
            unlinked->setANTIEnable_R(m->ANTIEnable_R == 1);
            if (!solo) {
                unlinked->setMUTEEnable_L(m->MUTEEnable_L == 1);
                unlinked->setMUTEEnable_R(m->MUTEEnable_R == 1);
            }
        }
    }
    if (result.join == LinkMerge::SoloJoin::Right)
        mixSoloMute(1 << right, 1);
    else if (result.join == LinkMerge::SoloJoin::Left)
        mixSoloMute(1 << left, 0);
    sendMixSource(1 << left);
    sendMixSource(1 << right);
}

// ---- output-side pairs -------------------------------------------------------------

bool BravikGorvanConsole::pairIsOutput(int p) const
{
    return ui->pairs[p - 1].kind == PairStripKind::Output;
}

void BravikGorvanConsole::showPairSource(int p)
{
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    const int mode = parmeterint->pair(p)->ChannelOUT_mode;
    for (OutputSideStrip *s : {w.linked, w.unlinked}) {
        if (m_profile.sourceLabels == SourceModel::Bravik)
            s->setOutChannel_Bravik(mode);
        else
            s->setOutChannel_Gorvan(mode);
    }
}

void BravikGorvanConsole::showPairMutes(int p)
{
    if (pairIsOutput(p))
        return;
    const OUTParmeter &o = *parmeterint->pair(p);
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    static_cast<Loopback *>(w.linked)->setMUTEEnable(o.MUTEEnable_L == 1);
    static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_L(o.MUTEEnable_L == 1);
    static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_R(o.MUTEEnable_R == 1);
}

void BravikGorvanConsole::showPairVolumes(int p)
{
    const OUTParmeter &o = *parmeterint->pair(p);
    const int left = o.OUT_volume_L, right = o.OUT_volume_R;
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    // Only the page in use may echo its change into the model: the hidden
    // twin shows the same values without rewriting them.
    const bool linked = o.LinkEnable == 1;
    {
        const QSignalBlocker quiet(linked ? static_cast<QObject *>(w.unlinked) : w.linked);
        setLinkedVolume(w.linked, left);
        setUnlinkedVolumes(w.unlinked, left, right);
    }
}

void BravikGorvanConsole::deal_OUT_PButtonClicked(int p, PButton_ID id)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o || p > kPairs)
        return;
    auto toggle = [](uint8_t &flag) { flag = flag == 0 ? 1 : 0; };
    const bool hasEnables = p <= 2;
    switch (id) {
    case PButtonID_MUTE_L: toggle(o->MUTEEnable_L); break;
    case PButtonID_MUTE_R: toggle(o->MUTEEnable_R); break;
    case PButtonID_MUTE: {
        const uint8_t muted = o->MUTEEnable_L == 0 ? 1 : 0;
        o->MUTEEnable_L = muted;
        o->MUTEEnable_R = muted;
        break;
    }
    case PButtonID_ANTI: toggle(o->ANTIEnable); break;
    case PButtonID_HP: if (hasEnables) toggle(o->HPEnable); break;
    case PButtonID_LINEOUT: if (hasEnables) toggle(o->LINEOUTEnable); break;
    default: break;
    }

    const ConsolePairWidgets &w = ui->pairs[p - 1];
    if (pairIsOutput(p)) {
        if (id == PButtonID_HP || id == PButtonID_LINEOUT) {
            setOutputEnables(w.unlinked, o->HPEnable == 1, o->LINEOUTEnable == 1);
            setOutputEnables(w.linked, o->HPEnable == 1, o->LINEOUTEnable == 1);
        }
    } else if (id == PButtonID_MUTE_L) {
        static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_L(o->MUTEEnable_L == 1);
    } else if (id == PButtonID_MUTE_R) {
        static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_R(o->MUTEEnable_R == 1);
    } else if (id == PButtonID_MUTE) {
        static_cast<Loopback *>(w.linked)->setMUTEEnable(o->MUTEEnable_L == 1);
    }

    if (hasEnables && (id == PButtonID_HP || id == PButtonID_LINEOUT)) {
        if (p == 1)
            parmeterint->sendOUT1Enable();
        else
            parmeterint->sendOUT2Enable();
    }
    sendPair(p);
}

void BravikGorvanConsole::deal_OUT_VolumeChanged(int p, Pusgbar_ID id, int volume)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o || p > kPairs)
        return;
    switch (id) {
    case Pusgbar_ID::Slider_L: o->OUT_volume_L = volume; break;
    case Pusgbar_ID::Slider_R: o->OUT_volume_R = volume; break;
    case Pusgbar_ID::Slider_LR: o->OUT_volume_L = volume; o->OUT_volume_R = volume; break;
    default: break;
    }
    sendPair(p);
}

void BravikGorvanConsole::deal_OUT_OutChannel(int p, int mode)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o || p > kPairs)
        return;
    sendFrame(kSourceCode[p - 1], mode);
    o->ChannelOUT_mode = mode;
    showPairSource(p);
}

void BravikGorvanConsole::deal_OUT_TextClicked(int p, QString Text)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o || p > kPairs)
        return;
    if (Text.isEmpty())
        Text = m_profile.pairNames.value(p - 1);
    o->OUTParmeter_text = Text;
    ui->pairs[p - 1].linked->setName(Text);
    ui->pairs[p - 1].unlinked->setName(Text);
}

void BravikGorvanConsole::Interface_SwitchOut(int p)
{
    OUTParmeter *o = parmeterint->pair(p);
    if (!o || p > kPairs)
        return;
    const bool linked =
        LinkMerge::switchOutput({o->LinkEnable, o->MUTEEnable_L, o->MUTEEnable_R, o->OUT_volume_L, o->OUT_volume_R});
    const ConsolePairWidgets &w = ui->pairs[p - 1];
    {
        const QSignalBlocker b1(w.linked), b2(w.unlinked);
        w.stack->setCurrentIndex(linked ? 1 : 0);
        if (linked) {
            setLinkedVolume(w.linked, o->OUT_volume_L);
            if (!pairIsOutput(p))
                static_cast<Loopback *>(w.linked)->setMUTEEnable(o->MUTEEnable_L == 1);
        } else {
            setUnlinkedVolumes(w.unlinked, o->OUT_volume_L, o->OUT_volume_R);
            if (!pairIsOutput(p)) {
                static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_L(o->MUTEEnable_L == 1);
                static_cast<Loopback_un *>(w.unlinked)->setMUTEEnable_R(o->MUTEEnable_R == 1);
            }
        }
    }
    sendPair(p);
}

// ---- monitor outputs ---------------------------------------------------------------

void BravikGorvanConsole::showMonitorGain(int i)
{
    const uint8_t gain = i == 0 ? parmeterint->Gain1_Enable : parmeterint->Gain2_Enable;
    ui->pushButton_OM_GAIN[i]->setStyleSheet(gain == 1 ? StyleSheet_GAIN_on : StyleSheet_GAIN_off);
    ui->label_OUT_Level_OM[i]->setText(gain == 1 ? QStringLiteral("Level: +17dBu") : QStringLiteral("Level:  0dBu"));
}

void BravikGorvanConsole::sendMonitorGain(int i)
{
    const uint8_t gain = i == 0 ? parmeterint->Gain1_Enable : parmeterint->Gain2_Enable;
    showMonitorGain(i);
    qDebug() << (i == 0 ? " parmeterint->Gain1_Enable " : " parmeterint->Gain2_Enable ") << gain;
    sendFrame(i == 0 ? 0x3502 : 0x3602, gain);
}

void BravikGorvanConsole::on_pushButton_OM1_GAIN_clicked()
{
    parmeterint->Gain1_Enable = parmeterint->Gain1_Enable == 1 ? 0 : 1;
    sendMonitorGain(0);
}

void BravikGorvanConsole::on_pushButton_OM2_GAIN_clicked()
{
    parmeterint->Gain2_Enable = parmeterint->Gain2_Enable == 1 ? 0 : 1;
    sendMonitorGain(1);
}

void BravikGorvanConsole::deal_pushButton_OM1_GAIN_clicked()
{
    sendMonitorGain(0);
}

void BravikGorvanConsole::deal_pushButton_OM2_GAIN_clicked()
{
    sendMonitorGain(1);
}

void BravikGorvanConsole::deal_OM1_valueChanged(int value)
{
    parmeterint->mix_percentage_om1 = value;
    sendFrame(0x3503, value + 50);
    qDebug() << "value1 :" << value + 50;
}

void BravikGorvanConsole::deal_OM2_valueChanged(int value)
{
    parmeterint->mix_percentage_om2 = value;
    sendFrame(0x3603, value + 50);
    qDebug() << "value2 :" << value + 50;
}

// ---- device reports ------------------------------------------------------------------

void BravikGorvanConsole::dispatchNewFrame(const vx_hid_new::CustomHidFrameInfo &chfi)
{
    const int cmd = chfi.cmd & 0xFFFF;
    switch (cmd & 0xF000) {
    case 0x1000: handleSystemReport(cmd, chfi.value); break;
    case 0x2000: handleInputReport(cmd, chfi.value); break;
    case 0x3000: handleOutputReport(cmd, chfi.value); break;
    case 0x4000: handleMixerMeterReport(cmd, chfi.value); break;
    case 0x5000: handleLoopbackReport(cmd, chfi.value); break;
    default: break;
    }
}

void BravikGorvanConsole::handleSystemReport(int cmd, int value)
{
    auto version = [value](uint16_t &major, uint16_t &minor) {
        major = uint16_t(value >> 16);
        minor = uint16_t(value & 0xFFFF);
    };
    switch (cmd) {
    case 0x1101:
        qDebug() << "软件接收到连接指令 关闭发送连接指令定时器  发送给设备的连接信号";
        if (!m_profile.firstAnswerAnySystemReport)
            handleFirstAnswer();
        break;
    case 0x1102:
        gAutoStandby = value == 1 ? 1 : 0;
        qDebug() << (gAutoStandby ? "接收到 自动待机 功能开启" : "接收到 自动待机 功能关闭");
        break;
    case 0x1103:
        gMobileAppMode = value == 1 ? 1 : 0;
        qDebug() << (gMobileAppMode ? "接收到 移动端应用 功能开启" : "接收到 移动端应用  功能关闭");
        break;
    case 0x1104:
        gBrightness = value;
        qDebug() << "接收到 亮度等级 " << value;
        break;
    case 0x1106:
        if (m_profile.mobilePort) {
            MobileConnect_Flag = value != 0 ? 1 : 0;
            showMobileNames();
        }
        break;
    case 0x1201:
        version(gSystemSetting.HardwareVersion_major, gSystemSetting.HardwareVersion_minor);
        qDebug() << "接收到 设备硬件版本V" << gSystemSetting.HardwareVersion_major << "."
                 << gSystemSetting.HardwareVersion_minor;
        break;
    case 0x1202:
        version(gSystemSetting.SoftwareVersion_major, gSystemSetting.SoftwareVersion_minor);
        qDebug() << "接收到 设备软件版本V" << gSystemSetting.SoftwareVersion_major << "."
                 << gSystemSetting.SoftwareVersion_minor;
        break;
    default:
        break;
    }
    if (!m_profile.firstAnswerAnySystemReport)
        return;
    // Any report of the device's own part (channel 1 or 2) answers the connect
    // request; other system reports count only once the device has answered.
    const int channel = (cmd >> 8) & 0xF;
    if (channel == 1 || channel == 2 || gDeviceConnected == 1)
        handleFirstAnswer();
}

QString BravikGorvanConsole::disconnectedText() const
{
    return gSystemSetting.isChinese() ? QStringLiteral("未连接") : QStringLiteral("Disconnected");
}

void BravikGorvanConsole::showMobileNames()
{
    if (!m_profile.mobilePort)
        return;
    const bool on = MobileConnect_Flag == 1;
    InputMobile *in = ui->widget_IN2_Mobile;
    Mixer *mixer = ui->widget_Mixer[1];
    Mixer_link *mixerLink = ui->widget_Mixerlink[1];
    OutputSideStrip *outLinked = ui->pairs[1].linked, *outUnlinked = ui->pairs[1].unlinked;
    in->setNameEditEnabled(on);
    mixer->setNameEditEnabled(on);
    mixerLink->setNameEditEnabled(on);
    outLinked->setNameEditEnabled(on);
    outUnlinked->setNameEditEnabled(on);
    const QString off = disconnectedText();
    in->setName(on ? parmeterint->INParmeter_2.INParmeter_text : off);
    mixer->setName(on ? parmeterint->MixParmeter_2.MIXParmeter_text : off);
    mixerLink->setName(on ? parmeterint->MixParmeter_2.MIXParmeter_text : off);
    outLinked->setName(on ? parmeterint->OUTParmeter_2.OUTParmeter_text : off);
    outUnlinked->setName(on ? parmeterint->OUTParmeter_2.OUTParmeter_text : off);
}

void BravikGorvanConsole::setMixerInputMeter(int k, bool right, int level)
{
    if (parmeterint->strip(k)->LinkEnable == 1) {
        Mixer_link *m = ui->widget_Mixerlink[k - 1];
        right ? m->setVUMeter_R(level) : m->setVUMeter_L(level);
    } else {
        Mixer *m = ui->widget_Mixer[k - 1];
        right ? m->setVUMeter_R(level) : m->setVUMeter_L(level);
    }
}

void BravikGorvanConsole::handleInputReport(int cmd, int value)
{
    const int n = (cmd >> 8) & 0xF;
    const int param = cmd & 0xFF;
    if (m_profile.mobilePort) {
        // Input 1 is mono and feeds both sides of mixer 1; the mobile input is
        // stereo and arrives as channels 2 (left) and 3 (right).
        if (param == 4) {
            const int level = levelToDB_new(value);
            if (n == 1) {
                ui->widget_IN1->setVUMeter(level);
                setMixerInputMeter(1, false, level);
                setMixerInputMeter(1, true, level);
            } else if (n == 2) {
                ui->widget_IN2_Mobile->setVUMeter(level);
                setMixerInputMeter(2, false, level);
            } else if (n == 3) {
                ui->widget_IN2_Mobile->setVUMeter_2(level);
                setMixerInputMeter(2, true, level);
            }
            return;
        }
        if (n < 1 || n > 2)
            return;
    } else if (n < 1 || n > kInputs) {
        return;
    }
    if (param == 4) {
        const int level = levelToDB_new(value);
        ui->input(n)->setVUMeter(level);
        setMixerInputMeter(n <= 2 ? 1 : 2, n % 2 == 0, level);
        return;
    }
    if (param >= 1 && param <= 3) {
        const InputSwitch &sw = kInputSwitches[param - 1];
        parmeterint->input(n)->*sw.flag = value == 1 ? 1 : 0;
        (ui->input(n)->*sw.show)(value == 1);
    }
}

void BravikGorvanConsole::handleOutputReport(int cmd, int value)
{
    switch (cmd) {
    case 0x3102: case 0x3202: case 0x3302: case 0x3402: {
        const ConsolePairWidgets &w = ui->pairs[cmd < 0x3302 ? 0 : 1];
        const bool right = cmd == 0x3202 || cmd == 0x3402;
        const int level = levelToDB_new(value);
        for (OutputSideStrip *s : {w.linked, w.unlinked})
            right ? s->setVUMeter_R(level) : s->setVUMeter_L(level);
        break;
    }
    case 0x3502:
        parmeterint->Gain1_Enable = value == 1 ? 1 : 0;
        showMonitorGain(0);
        break;
    case 0x3602:
        parmeterint->Gain2_Enable = value == 1 ? 1 : 0;
        showMonitorGain(1);
        break;
    case 0x3503:
        if (m_profile.knobsFollowDevice && uint32_t(value) <= 100)
            ui->widget_OM[0]->setValue(value - 50);
        break;
    default:
        break;
    }
}

void BravikGorvanConsole::handleMixerMeterReport(int cmd, int value)
{
    const int channel = (cmd >> 8) & 0xF;
    if ((cmd & 0xFF) != 0x01 || channel < 1 || channel > 8)
        return;
    setMixerInputMeter(3 + (channel - 1) / 2, channel % 2 == 0, levelToDB_new(value));
}

void BravikGorvanConsole::handleLoopbackReport(int cmd, int value)
{
    const int channel = (cmd >> 8) & 0xF;
    if ((cmd & 0xFF) != 0x02 || channel < 1 || channel > 6)
        return;
    const ConsolePairWidgets &w = ui->pairs[2 + (channel - 1) / 2];
    const int level = levelToDB_new(value);
    for (OutputSideStrip *s : {w.linked, w.unlinked})
        channel % 2 == 0 ? s->setVUMeter_R(level) : s->setVUMeter_L(level);
}

// ---- whole state ---------------------------------------------------------------------

void BravikGorvanConsole::syncToDevice()
{
    qDebug() << "同步的数据到设备";
    parmeterint->sendOUT1Enable();
    parmeterint->sendOUT2Enable();
    sendMonitorGain(0);
    sendMonitorGain(1);
    if (!m_profile.knobsFollowDevice) {
        // Moving a knob echoes through its slot, which sends once more.
        ui->widget_OM[0]->setValue(parmeterint->mix_percentage_om1);
        ui->widget_OM[1]->setValue(parmeterint->mix_percentage_om2);
        sendFrame(0x3503, parmeterint->mix_percentage_om1 + 50);
        qDebug() << "value1 :" << parmeterint->mix_percentage_om1 + 50;
        sendFrame(0x3603, parmeterint->mix_percentage_om2 + 50);
        qDebug() << "value2 :" << parmeterint->mix_percentage_om2 + 50;
    }
    for (int p = 1; p <= kPairs; ++p) {
        sendFrame(kSourceCode[p - 1], parmeterint->pair(p)->ChannelOUT_mode);
        showPairSource(p);
    }
    for (int p = 1; p <= kPairs; ++p) {
        sendPair(p);
    }
    for (int b = 0; b < 4; ++b)
        for (int s = 1; s <= 2 * kMixers; ++s)
            parmeterint->sendMix(b, s);
    for (int n = 1; n <= kInputs; ++n)
        parmeterint->sendINSwitch(n);
    for (int n = 1; n <= kInputs; ++n)
        parmeterint->sendINVolume(n);
}

void BravikGorvanConsole::refreshAllStrips()
{
    // Controls that the refresh moves echo through their slots and send. A
    // device that has not answered yet gets nothing: the full sync follows.
    QList<QObject *> strips;
    if (gDeviceConnected != 1) {
        strips << ui->widget_IN1 << ui->widget_IN2 << ui->widget_IN3 << ui->widget_IN4;
        for (int k = 0; k < kMixers; ++k)
            strips << ui->widget_Mixer[k] << ui->widget_Mixerlink[k];
        for (const ConsolePairWidgets &p : ui->pairs)
            strips << p.linked << p.unlinked;
    }
    std::vector<std::unique_ptr<QSignalBlocker>> silence;
    for (QObject *s : strips)
        silence.push_back(std::make_unique<QSignalBlocker>(s));

    // Inputs
    for (int n = 1; n <= kInputs; ++n) {
        const INParmeter in = *parmeterint->input(n);
        InputStripBase *s = ui->input(n);
        s->setMONIEnable(in.MONIEnable == 1);
        s->setP48VEnable(in.P48VEnable == 1);
        s->setINSTEnable(in.INSTEnable == 1);
        s->setANTIEnable(in.ANTIEnable == 1);
        s->setGain(in.IN_volume);
    }
    for (int n = 1; n <= kInputs; ++n) {
        const bool solo = parmeterint->input(n)->SOLOEnable == 1;
        ui->input(n)->setSOLOEnable(solo);
    }
    for (int n = 1; n <= kInputs; ++n) {
        const bool muted = m_inputSolo->soloOn() ? !m_inputSolo->inSet(n - 1) : parmeterint->input(n)->MUTEEnable == 1;
        ui->input(n)->setMUTEEnable(muted);
    }
    for (int n = 1; n <= kInputs; ++n) {
        const QString name = parmeterint->input(n)->INParmeter_text;
        ui->input(n)->setName(name);
    }

    // Mixers
    for (int k = 1; k <= kMixers; ++k) {
        const MixParmeter m = *parmeterint->strip(k);
        ui->widget_Mixer[k - 1]->setName(m.MIXParmeter_text);
        ui->widget_Mixerlink[k - 1]->setName(m.MIXParmeter_text);
    }
    for (int k = 1; k <= kMixers; ++k) {
        const MixParmeter m = *parmeterint->strip(k);
        const bool linked = m.LinkEnable == 1;
        Mixer *unlinked = ui->widget_Mixer[k - 1];
        Mixer_link *link = ui->widget_Mixerlink[k - 1];
        // Only the page in use may echo into the model (values copied first).
        const QSignalBlocker quiet(linked ? static_cast<QObject *>(unlinked) : link);
        unlinked->setBalance_L(m.Mix_channel_L);
        unlinked->setBalance_R(m.Mix_channel_R);
        link->setBalance_L(m.Mix_channel_L);
        link->setBalance_R(m.Mix_channel_R);
        unlinked->setSOLOEnable_L(m.SOLOEnable_L == 1);
        unlinked->setSOLOEnable_R(m.SOLOEnable_R == 1);
        link->setSOLOEnable(m.SOLOEnable_L == 1);
        ui->stackedWidget[k - 1]->setCurrentIndex(linked ? 1 : 0);
        link->setVolume(m.Mix_volume_L);
        unlinked->setVolume_L(m.Mix_volume_L);
        unlinked->setVolume_R(m.Mix_volume_R);
    }
    for (int k = 1; k <= kMixers; ++k) {
        const MixParmeter &m = *parmeterint->strip(k);
        const int left = 2 * (k - 1), right = left + 1;
        if (m_mixSolo->soloOn()) {
            ui->widget_Mixer[k - 1]->setMUTEEnable_L(!m_mixSolo->inSet(left));
            ui->widget_Mixer[k - 1]->setMUTEEnable_R(!m_mixSolo->inSet(right));
            ui->widget_Mixerlink[k - 1]->setMUTEEnable(!m_mixSolo->inSet(left) && !m_mixSolo->inSet(right));
        } else {
            ui->widget_Mixer[k - 1]->setMUTEEnable_L(m.MUTEEnable_L == 1);
            ui->widget_Mixer[k - 1]->setMUTEEnable_R(m.MUTEEnable_R == 1);
            ui->widget_Mixerlink[k - 1]->setMUTEEnable(m.MUTEEnable_L == 1);
        }
        ui->widget_Mixer[k - 1]->setANTIEnable_L(m.ANTIEnable_L == 1);
        ui->widget_Mixer[k - 1]->setANTIEnable_R(m.ANTIEnable_R == 1);
        ui->widget_Mixerlink[k - 1]->setANTIEnable(m.ANTIEnable_L == 1);
    }

    // Output-side pairs
    for (int p = 1; p <= kPairs; ++p)
        ui->pairs[p - 1].stack->setCurrentIndex(parmeterint->pair(p)->LinkEnable == 1 ? 1 : 0);
    for (int p = 1; p <= kPairs; ++p)
        showPairSource(p);
    for (int p = 1; p <= kPairs; ++p) {
        const OUTParmeter &o = *parmeterint->pair(p);
        if (pairIsOutput(p)) {
            setOutputEnables(ui->pairs[p - 1].linked, o.HPEnable == 1, o.LINEOUTEnable == 1);
            setOutputEnables(ui->pairs[p - 1].unlinked, o.HPEnable == 1, o.LINEOUTEnable == 1);
        } else {
            showPairMutes(p);
        }
    }
    for (int p = 1; p <= kPairs; ++p)
        showPairVolumes(p);
    for (int p = 1; p <= kPairs; ++p) {
        const QString name = parmeterint->pair(p)->OUTParmeter_text;
        ui->pairs[p - 1].linked->setName(name);
        ui->pairs[p - 1].unlinked->setName(name);
    }

    // The mobile port's strips show "Disconnected" while nothing is attached.
    if (m_profile.mobilePort && MobileConnect_Flag == 0)
        showMobileNames();

    UISet_MixerRouting(parmeterint->Mixer_main);
    clearOverloadLamps();
}

void BravikGorvanConsole::clearOverloadLamps()
{
    for (int n = 1; n <= kInputs; ++n)
        ui->input(n)->setOverload_IN(0);
    if (ui->widget_IN2_Mobile)
        ui->widget_IN2_Mobile->setOverload_IN_2(0);
    for (int k = 0; k < kMixers; ++k) {
        for (MixerStripBase *s : {static_cast<MixerStripBase *>(ui->widget_Mixer[k]),
                                  static_cast<MixerStripBase *>(ui->widget_Mixerlink[k])}) {
            s->setOverload_IN_L(false);
            s->setOverload_IN_R(false);
            s->setOverload_OUT_L(false);
            s->setOverload_OUT_R(false);
        }
    }
    for (const ConsolePairWidgets &p : ui->pairs) {
        for (OutputSideStrip *s : {p.unlinked, p.linked}) {
            s->setOverload_IN_L(false);
            s->setOverload_IN_R(false);
            s->setOverload_OUT_L(false);
            s->setOverload_OUT_R(false);
        }
    }
}

void BravikGorvanConsole::UpdataJson_clicked()
{
    qDebug() << "第三步 更新显示 ";
    refreshAllStrips();
    if (gDeviceConnected == 1) {
        qDebug() << "第四步 同步数据 ";
        syncToDevice();
    } else {
        qDebug() << "设备还未连接，等连接再同步数据 ";
    }
    qDebug() << "最后 读取文件到更新结束 ";
}

void BravikGorvanConsole::onComboxSelect(int index)
{
    if (index < 0 || index > 3)
        return;
    qDebug() << "onComboxSelect  combobox上一次:  " << parmeterint->Mixer_main;
    if (parmeterint->Mixer_main >= 0 && parmeterint->Mixer_main <= 3)
        parmeterint->saveMixSave(parmeterint->Mixer_main);
    parmeterint->Mixer_main = index;
    parmeterint->loadMixSave(index);
    refreshAllStrips();
}

void BravikGorvanConsole::on_MixerRoutingA_clicked() { onComboxSelect(0); }
void BravikGorvanConsole::on_MixerRoutingB_clicked() { onComboxSelect(1); }
void BravikGorvanConsole::on_MixerRoutingC_clicked() { onComboxSelect(2); }
void BravikGorvanConsole::on_MixerRoutingD_clicked() { onComboxSelect(3); }

void BravikGorvanConsole::UISet_MixerRouting(int index)
{
    if (index < 0 || index > 3)
        return;
    QPushButton *buttons[4] = {ui->MixerRoutingA, ui->MixerRoutingB, ui->MixerRoutingC, ui->MixerRoutingD};
    const char *bright[4] = {"#75CB75", "#309BE8", "#EBCD29", "#ffa500"};
    const char *dim[4] = {"#5ea25e", "#267cba", "#bca421", "#cc8400"};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setStyleSheet(busButtonStyle(i == index, i == index ? bright[i] : dim[i]));
}
