#pragma once

// ConsoleForm: the widget tree of the consoles on the newer command set
// (Bravik, Gorvan, Fennic), built in code from one description.
//
// The three forms are one layout: a head bar (logo, settings button, workspace
// selector with save and download buttons, sample-rate and buffer-size boxes)
// above a splitter whose left pane holds the input and loopback sections and
// whose right pane holds the mixer and output sections with two monitor-mix
// panels. They differ only in what ConsoleLayout lists.
//
// Usage (in a console constructor, first thing):
//     ui = new ConsoleForm(ConsoleLayout::bravik());
//     ui->setupUi(this);                       // ends with connectSlotsByName
//     ui->widget_IN2_Mobile->setVUMeter(...);  // typed members by object name
//
// Members are named after the objects. Where the class of an object differs
// per model, the member of the generic type (QWidget) carries the object name
// and the typed members of the other classes are null; e.g. widget_IN2 is an
// InputMobile on Bravik (widget_IN2_Mobile set, widget_IN2_Input null) and an
// Input on Gorvan, held as their shared base InputStripBase. Output-side strips whose class differs per model are held
// as their shared base OutputSideStrip. The output-side pairs are kept in
// pairs[] for walking.

#include "device/DeviceModel.h"
#include "strips/StripIdentifiers.h"

#include <QMargins>
#include <QSize>
#include <QString>
#include <QVector>

class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class Balance_big;
class Digital;
class Digital_L;
class Input;
class InputMobile;
class InputStripBase;
class Loopback;
class Loopback_un;
class Mixer;
class Mixer_link;
class Output;
class Output_un;
class OutputSideStrip;
class Workspace;

// The class of an output-side pair's two pages.
enum class PairStripKind { Output, Loopback };

struct ConsoleLayout
{
    QString windowName;          // object name given when the window has none, and
                                 // the translation context of the texts
    QString centralName;         // "Centralwidget" or "CentralWidget"
    QString centralGridName;     // "gridLayout_4" or "gridLayout_3"
    QSize initialSize;
    bool noContextMenu = true;   // on the window and its central widget
    bool mobileInput2 = false;   // widget_IN2 is an InputMobile
    PairStripKind pair2Kind = PairStripKind::Loopback;   // stackedWidget_OUT34
    bool spdifPair = false;      // stackedWidget_OUT56 after OUT34
    int inputCount = 4;          // Input strips widget_IN1..N (up to 8)
    int mixerCount = 6;          // mixer columns stackedWidget_1..N (up to 8)
    // The eight-input output row: pairs 5+6 and 7+8 (loopback strip classes),
    // the S/PDIF pair, the ADAT strips (eight and four channels) and the
    // Analog/Digital page buttons in the output head.
    bool adatOutputRow = false;
    QVector<int> inputOrder{1, 2, 3, 4};   // input strips left to right
    // Section bodies: minimum widths of the input and mixer scroll areas, the
    // content grids' left and right margins, the strip rows' margins.
    int inputScrollMinimum = 114;
    int mixerScrollMinimum = 438;
    int contentMargin = 6;
    QMargins rowMargins;
    QMargins outputRowMargins;
    Workspace *(*makeWorkspace)(QWidget *parent) = nullptr;

    static ConsoleLayout bravik();
    static ConsoleLayout gorvan();
    static ConsoleLayout fennic();
    static ConsoleLayout halcor();
    // The form of a model built on this form (Bravik, Fennic, Gorvan, Halcor);
    // Bravik's for the others.
    static ConsoleLayout forModel(DeviceModel model);
};

// One output-side pair: page 0 unlinked, page 1 linked.
struct OUTParmeter;

struct ConsolePairWidgets
{
    QStackedWidget *stack = nullptr;
    OutputSideStrip *unlinked = nullptr;
    OutputSideStrip *linked = nullptr;
    PairStripKind kind = PairStripKind::Loopback;

    // MUTE lamps of a loopback pair from its record (an output pair has none).
    void showMutes(const OUTParmeter &o) const;
    void clearOverloadLamps() const;
    void resetMeters() const;
    // A fader move of either twin into the pair's record (Slider_L, Slider_R,
    // or Slider_LR for both sides); other ids change nothing.
    static void storeFader(OUTParmeter &o, Pusgbar_ID id, int volume);
};

class ConsoleForm
{
public:
    explicit ConsoleForm(const ConsoleLayout &layout);

    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);

    const ConsoleLayout &consoleLayout() const { return m_layout; }

    // Looks the consoles give the form at run time: a bank or page button,
    // chosen (bordered) or not, in a colour; the scroll areas once shown.
    static QString pageButtonStyle(bool chosen, const char *colour);
    static const char *scrollAreaStyle();

    // Window and body
    QWidget *centralWidget = nullptr;
    QGridLayout *centralGrid = nullptr;
    QFrame *Frame_Head = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QFrame *Frame_Body = nullptr;
    QGridLayout *gridLayout_19 = nullptr;
    QSplitter *splitter = nullptr;
    QWidget *layoutWidget = nullptr;
    QVBoxLayout *VerticalLayout_L = nullptr;
    QWidget *layoutWidget_2 = nullptr;
    QVBoxLayout *VerticalLayout_R = nullptr;

    // Head bar
    QLabel *Label_Logo = nullptr;
    QPushButton *PButton_Set = nullptr;
    QLabel *Label_Workspace = nullptr;
    QFrame *Line_Head2 = nullptr;
    Workspace *Widget_Workspace = nullptr;
    QPushButton *pushButton_FlieSave = nullptr;
    QPushButton *pushButton_download = nullptr;
    QLabel *Label_SampleRate = nullptr;
    QFrame *Line_Head3 = nullptr;
    QComboBox *ComboBox_SampleRate = nullptr;
    QLabel *Label_BufferSize = nullptr;
    QFrame *Line_Head4 = nullptr;
    QComboBox *ComboBox_BufferSize = nullptr;

    // Sections
    QFrame *Frame_Input = nullptr, *Frame_Loopback = nullptr, *Frame_Mixer = nullptr, *Frame_Output = nullptr;
    QFrame *Frame_InputHead = nullptr, *Frame_LoopbackHead = nullptr, *Frame_MixerHead = nullptr,
           *Frame_OutputHead = nullptr;
    QLabel *Label_Input = nullptr, *Label_Loopback = nullptr, *Label_Mixer = nullptr, *Label_Output = nullptr;
    QFrame *Line_InputHead1 = nullptr, *Line_LoopbackHead1 = nullptr, *Line_MixerHead1 = nullptr,
           *Line_OutputHead1 = nullptr;
    QScrollArea *ScrollAreaInputBody = nullptr, *ScrollAreaLoopbackBody = nullptr,
                *ScrollAreaMixerBody = nullptr, *ScrollAreaOutputBody = nullptr;
    QWidget *ScrollAreaInputWidget = nullptr, *ScrollAreaLoopbackWidget = nullptr,
            *ScrollAreaMixerWidget = nullptr, *ScrollAreaOutputWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr, *horizontalLayout_3 = nullptr, *horizontalLayout_4 = nullptr,
                *horizontalLayout_2 = nullptr;
    QPushButton *MixerRoutingA = nullptr, *MixerRoutingB = nullptr, *MixerRoutingC = nullptr,
                *MixerRoutingD = nullptr;

    QPushButton *AnalogButton = nullptr, *DigitalButton = nullptr;   // adatOutputRow only

    // Inputs; input(n) is strip n (1..inputCount) as the class the two kinds share,
    // null for any other n.
    InputStripBase *input(int n) const;
    Input *widget_IN1 = nullptr;
    InputStripBase *widget_IN2 = nullptr;
    Input *widget_IN2_Input = nullptr;
    InputMobile *widget_IN2_Mobile = nullptr;
    Input *widget_IN3 = nullptr;
    Input *widget_IN4 = nullptr;
    Input *widget_IN5 = nullptr, *widget_IN6 = nullptr, *widget_IN7 = nullptr, *widget_IN8 = nullptr;

    // Mixer strips 1..mixerCount (index 0..) and their stacks; the objects are
    // named stackedWidget_1 .. stackedWidget_8 (stackedWidget_2 stackedWidget_3
    // stackedWidget_4 stackedWidget_5 stackedWidget_6 stackedWidget_7),
    // widget_Mixer1 widget_Mixer2 widget_Mixer3 widget_Mixer4 widget_Mixer5
    // widget_Mixer6 widget_Mixer7 widget_Mixer8 and widget_Mixerlink1
    // widget_Mixerlink2 widget_Mixerlink3 widget_Mixerlink4 widget_Mixerlink5
    // widget_Mixerlink6 widget_Mixerlink7 widget_Mixerlink8.
    QStackedWidget *stackedWidget[8] = {};
    Mixer *widget_Mixer[8] = {};
    Mixer_link *widget_Mixerlink[8] = {};

    // Output-side pairs in the consoles' pair order: OUT12, OUT34, Loop12,
    // Loop34, Loop56, then OUT56 when the form has it; with the ADAT output
    // row: OUT12, OUT34, OUT56, OUT78, Loop12, Loop34, Loop56, SPDIF1.
    QVector<ConsolePairWidgets> pairs;
    QStackedWidget *stackedWidget_OUT12 = nullptr, *stackedWidget_OUT34 = nullptr,
                   *stackedWidget_OUT56 = nullptr;
    QStackedWidget *stackedWidget_Loop12 = nullptr, *stackedWidget_Loop34 = nullptr,
                   *stackedWidget_Loop56 = nullptr;
    Output *widget_Out_12 = nullptr;
    Output_un *widget_Out_12_un = nullptr;
    OutputSideStrip *widget_Out_34 = nullptr, *widget_Out_34_un = nullptr;
    OutputSideStrip *widget_Out_56 = nullptr, *widget_Out_56_un = nullptr;
    Loopback *Loopback12 = nullptr, *Loopback34 = nullptr, *Loopback56 = nullptr;
    Loopback_un *Loopback12_un = nullptr, *Loopback34_un = nullptr, *Loopback56_un = nullptr;
    QStackedWidget *stackedWidget_OUT78 = nullptr, *stackedWidget_SPDIF1 = nullptr;
    OutputSideStrip *widget_Out_78 = nullptr, *widget_Out_78_un = nullptr;
    Loopback *widget_Spdif_12 = nullptr;
    Loopback_un *widget_Spdif_12_un = nullptr;
    Digital *ADAT = nullptr;
    Digital_L *ADAT_L = nullptr;

    // Monitor-mix panels 1 and 2 (index 0, 1): Frame_OM1 Frame_OM2,
    // label_Monitor_OM1 label_Monitor_OM2, label_Head_OM1 label_Head_OM2,
    // widget_OM1 widget_OM2 (the monitor-mix knobs), pushButton_OM1_GAIN
    // pushButton_OM2_GAIN,
    // label_OUT_Level_OM1 label_OUT_Level_OM2, label_Input_OM1 label_Input_OM2,
    // label_playback_OM1 label_playback_OM2.
    QFrame *Frame_OM[2] = {};
    QLabel *label_Monitor_OM[2] = {};
    QLabel *label_Head_OM[2] = {};
    Balance_big *widget_OM[2] = {};
    QPushButton *pushButton_OM_GAIN[2] = {};
    QLabel *label_OUT_Level_OM[2] = {};
    QLabel *label_Input_OM[2] = {};
    QLabel *label_playback_OM[2] = {};

private:
    void buildHead();
    void buildSections();
    void buildInputs();
    void buildLoopbacks();
    void buildMixers();
    void buildOutputs();
    void buildMonitorPanel(int i);
    ConsolePairWidgets makePair(const QString &stackName, const QString &unlinkedName,
                                const QString &linkedName, PairStripKind kind, QHBoxLayout *row);

    ConsoleLayout m_layout;
    QMainWindow *m_window = nullptr;
};
