/*
 * Builds, in code, the widget tree of a console main window: a head bar, then a body whose
 * splitter holds the input and loopback sections on the left and the mixer and output sections on
 * the right, with their strips and two monitor panels. ConsoleLayout carries what differs per
 * model; gorvan(), fennic() and halcor() start from bravik() and change only some fields.
 * setupUi() must run first and in one go, because its steps build in a fixed order and later ones
 * read members set by earlier ones. It ends with retranslateUi() and connectSlotsByName().
 * ConsolePairWidgets helpers act on one linked/unlinked strip pair without knowing which console
 * owns it.
 */
#include "consoles/ConsoleForm.h"
#include "consoles/FormHelpers.h"

#include "device/ParmeterRecords.h"

#include "strips/Balance_big.h"
#include "strips/Digital.h"
#include "strips/Digital_L.h"
#include "strips/Input.h"
#include "strips/InputMobile.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceBravik.h"
#include "workspace/WorkspaceFennic.h"
#include "workspace/WorkspaceGorvan.h"
#include "workspace/WorkspaceHalcor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

using FormHelpers::fixSize;
using FormHelpers::named;

namespace {

const char *const kGrey = "color: rgb(161,161,161);";
const char *const kPanel = "background-color: rgb(31, 31, 31);";

// Style for a borderless icon button showing the image at the given resource path, with a rounded
// gray border on hover; used for the settings, save and download buttons of the head bar.
QString iconButtonStyle(const QString &image)
{
    return QStringLiteral("QPushButton{border:none;image: url(%1);}"
                          "QPushButton:hover{border: 2px solid gray;border-radius: 5px;}")
        .arg(image);
}

// Shared look of the two driver boxes (sample rate and buffer size), including their drop-down
// list and the 25 px item rows.
const char *const kComboStyle =
    "QComboBox{border:none;color: rgb(216,216,216);}"
    "QComboBox:hover{color: rgb(216,216,216);border: 2px solid rgb(172,172,172);border-radius: 5px;}"
    "QComboBox::drop-down{border:none;}"
    "QComboBox::down-arrow{image: url(:/images/down_arrow.png);width: 10px;}"
    "QComboBox QAbstractItemView{outline: 0px;border: 1px solid rgb(172,172,172);"
    "color: rgb(216,216,216);background-color: rgb(0,0,0);selection-background-color: rgb(66,66,66);}"
    "QComboBox QAbstractItemView::item{height: 25px;padding-top: 2px;padding-bottom: 2px;}"
    "QComboBox QAbstractItemView::item:hover,QComboBox QAbstractItemView::item:selected"
    "{color: rgb(216,216,216);background-color: rgb(66,66,66);}";

// Look of the mix-bus buttons in the mixer head and of the Analog/Digital page buttons in the
// output head.
const char *const kMixButtonStyle =
    "QPushButton{color: rgb(161,161,161);border:none;font-size: 12px;}"
    "QPushButton:hover{border: 2px solid gray;border-radius: 3px;}";

// A vertical separator line for a head bar: 3 px plain line in the grey text colour, fixed size
// policy, sized through fixSize with the given width and a height of 20.
QFrame *headLine(QWidget *parent, const QString &name, int width)
{
    auto *line = named(new QFrame(parent), name);
    fixSize(line, width, 20);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(3);
    line->setStyleSheet(kGrey);
    return line;
}

// A spacer whose vertical policy is always Minimum, so only its horizontal policy varies between
// callers.
QSpacerItem *hSpacer(int w, int h, QSizePolicy::Policy policy)
{
    return new QSpacerItem(w, h, policy, QSizePolicy::Minimum);
}

// A centred label for the monitor panels, placed by absolute geometry and not by a layout, in a
// YaHei font at the given point size.
QLabel *panelLabel(QWidget *parent, const QString &name, const QRect &geometry, int points,
                   const QString &style)
{
    auto *label = named(new QLabel(parent), name);
    label->setGeometry(geometry);
    QFont font("Microsoft YaHei");
    font.setPointSize(points);
    label->setFont(font);
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// One section of the body: frame, head frame with title, line and an
// expanding spacer, and a scroll area whose content widget's row 0 is the
// strip row.
struct SectionLayout
{
    // Object names of the section's frame, head, title, line, scroll area, content widget, their
    // grids and the strip row.
    const char *frame, *frameGrid, *head, *headGrid, *title, *line, *scroll, *content, *contentGrid, *row;
    // Fixed frame height: buildSection sets it as both the minimum and the maximum height.
    int height;
    // Only the output section draws a raised styled panel; the others have no frame.
    bool styledFrame;
    QSize headSpacer;          // the head's expanding spacer
    int headSpacerColumn;
    int minimumScrollWidth;    // -1: none set
    // Height of the vertically expanding spacer placed in row 1 of the content grid, under the
    // strip row, which keeps the strips at the top.
    int bottomSpacerHeight;
    int contentMargin = 6;     // content grid, left and right
    QMargins rowMargins{};     // the strip row
};

// Input section: 312 px tall, head spacer 308×20 in column 3. Its minimum scroll width of 114 is
// replaced by the layout's inputScrollMinimum in buildSections, so the value here never reaches
// the widget.
const SectionLayout kInputSection{"Frame_Input", "gridLayout_6", "Frame_InputHead", "gridLayout_5", "Label_Input",
                                "Line_InputHead1", "ScrollAreaInputBody", "ScrollAreaInputWidget", "gridLayout",
                                "horizontalLayout", 312, false, QSize(308, 20), 3, 114, 15};
// Loopback section: 290 px tall; its minimum scroll width of 0 does reach setMinimumWidth, since
// buildSection only skips negative values.
const SectionLayout kLoopbackSection{"Frame_Loopback", "gridLayout_7", "Frame_LoopbackHead", "gridLayout_8",
                                   "Label_Loopback", "Line_LoopbackHead1", "ScrollAreaLoopbackBody",
                                   "ScrollAreaLoopbackWidget", "gridLayout_9", "horizontalLayout_3", 290, false,
                                   QSize(408, 20), 3, 0, 15};
// The mixer head keeps columns 3 to 6 for the mix-bus buttons.
const SectionLayout kMixerSection{"Frame_Mixer", "gridLayout_12", "Frame_MixerHead", "gridLayout_14", "Label_Mixer",
                                "Line_MixerHead1", "ScrollAreaMixerBody", "ScrollAreaMixerWidget", "gridLayout_13",
                                "horizontalLayout_4", 312, false, QSize(207, 14), 7, 438, 15};
// Output section: the only styled frame, with a 13 px bottom spacer and no minimum scroll width.
// Its spacer column 3 moves to 5 when the layout has an ADAT row, leaving columns 3 and 4 to the
// page buttons.
const SectionLayout kOutputSection{"Frame_Output", "gridLayout_11", "Frame_OutputHead", "gridLayout_10",
                                 "Label_Output", "Line_OutputHead1", "ScrollAreaOutputBody",
                                 "ScrollAreaOutputWidget", "gridLayout_18", "horizontalLayout_2", 290, true,
                                 QSize(408, 20), 3, -1, 13};

// Where a built section's widgets are kept.
struct SectionMembers
{
    // References to the form's own member pointers, so buildSection writes each built widget
    // straight into the form; buildSections builds this struct from a braced list of those
    // members.
    QFrame *&frame;
    QFrame *&head;
    QLabel *&title;
    QFrame *&line;
    QScrollArea *&scroll;
    QWidget *&content;
    QHBoxLayout *&row;
};

// Builds the section into parent's vertical box; returns the head's grid.
QGridLayout *buildSection(QVBoxLayout *box, QWidget *parent, const SectionLayout &n, const SectionMembers &m)
{
    // The frame's height is fixed by setting minimum and maximum to the same value, so the
    // splitter pane cannot stretch a section vertically.
    m.frame = named(new QFrame(parent), n.frame);
    m.frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m.frame->setMinimumHeight(n.height);
    m.frame->setMaximumHeight(n.height);
    m.frame->setContextMenuPolicy(Qt::NoContextMenu);
    m.frame->setStyleSheet(kPanel);
    if (n.styledFrame) {
        m.frame->setFrameShape(QFrame::StyledPanel);
        m.frame->setFrameShadow(QFrame::Raised);
    } else {
        m.frame->setFrameShape(QFrame::NoFrame);
    }
    // The frame's grid has no spacing and no margins: the head goes in row 0, the scroll area in
    // row 1.
    auto *grid = named(new QGridLayout(m.frame), n.frameGrid);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    // The head is fixed at 26 px tall whatever the section height.
    m.head = named(new QFrame(m.frame), n.head);
    m.head->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m.head->setMinimumHeight(26);
    m.head->setMaximumHeight(26);
    m.head->setFrameShape(QFrame::NoFrame);
    m.head->setStyleSheet(kPanel);
    auto *headGrid = named(new QGridLayout(m.head), n.headGrid);
    headGrid->setHorizontalSpacing(10);
    headGrid->setVerticalSpacing(0);
    headGrid->setContentsMargins(0, 0, 0, 0);
    // Head grid columns: 0 is a fixed 10 px spacer, 1 the title, 2 the 15 px line, then the
    // expanding spacer at headSpacerColumn. Columns between 3 and that spacer are left for buttons
    // the caller adds through the returned grid.
    headGrid->addItem(hSpacer(10, 20, QSizePolicy::Fixed), 0, 0);
    m.title = named(new QLabel(m.head), n.title);
    m.title->setStyleSheet(kGrey);
    headGrid->addWidget(m.title, 0, 1);
    m.line = headLine(m.head, n.line, 15);
    headGrid->addWidget(m.line, 0, 2);
    headGrid->addItem(hSpacer(n.headSpacer.width(), n.headSpacer.height(), QSizePolicy::Expanding), 0,
                      n.headSpacerColumn);
    grid->addWidget(m.head, 0, 0);

    // Both scroll bars are always off; with widgetResizable the content widget follows the area's
    // size.
    m.scroll = named(new QScrollArea(m.frame), n.scroll);
    m.scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (n.minimumScrollWidth >= 0)
        m.scroll->setMinimumWidth(n.minimumScrollWidth);
    m.scroll->setFrameShape(QFrame::NoFrame);
    m.scroll->setContextMenuPolicy(Qt::NoContextMenu);
    m.scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m.scroll->setWidgetResizable(true);
    // The content widget is made without a parent; setWidget below puts it under the scroll area.
    m.content = named(new QWidget(), n.content);
    auto *contentGrid = named(new QGridLayout(m.content), n.contentGrid);
    contentGrid->setSpacing(0);
    contentGrid->setContentsMargins(n.contentMargin, 0, n.contentMargin, 0);
    // The strip row is made without a parent and is owned by the content grid once added to it in
    // row 0, column 0.
    m.row = named(new QHBoxLayout(), n.row);
    m.row->setSpacing(8);
    m.row->setContentsMargins(n.rowMargins);
    contentGrid->addLayout(m.row, 0, 0);
    // This vertically expanding spacer in row 1 takes the spare height, so the strip row stays at
    // the top of the scroll area.
    contentGrid->addItem(new QSpacerItem(20, n.bottomSpacerHeight, QSizePolicy::Minimum, QSizePolicy::Expanding),
                         1, 0);
    m.scroll->setWidget(m.content);
    grid->addWidget(m.scroll, 1, 0);
    // The frame is added to the pane's vertical box last, so sections appear in the order
    // buildSection is called on that box.
    box->addWidget(m.frame);
    return headGrid;
}

// The stack is made under the widget of the row it goes into, and its strips
// under the stack: each strip's style sheet then applies once as its
// children are made, instead of again over the whole strip when it is put
// under the styled window.
QStackedWidget *makeStack(const QString &name, int height, QWidget *parent)
{
    // Stacks are 100 px wide, 254 px tall for output-side pairs and 279 px for mixers, with a
    // fixed size policy.
    auto *stack = named(new QStackedWidget(parent), name);
    fixSize(stack, 100, height);
    stack->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return stack;
}

} // namespace

// The base layout; the other factories copy it and change only what differs. Fields not set here
// keep the defaults of ConsoleLayout.
ConsoleLayout ConsoleLayout::bravik()
{
    ConsoleLayout s;
    s.windowName = "MainWindow_Bravik";
    s.centralName = "Centralwidget";
    s.centralGridName = "gridLayout_4";
    s.initialSize = QSize(1010, 660);
    s.mobileInput2 = true;
    s.pair2Kind = PairStripKind::Loopback;
    s.makeWorkspace = [](QWidget *parent) -> Workspace * { return new WorkspaceBravik(parent); };
    return s;
}

// Gorvan differs from Bravik in window name, a width of 1122, a plain Input strip for input 2 and
// an Output-kind second output pair.
ConsoleLayout ConsoleLayout::gorvan()
{
    ConsoleLayout s = bravik();
    s.windowName = "MainWindow_Gorvan";
    s.initialSize = QSize(1122, 660);
    s.mobileInput2 = false;
    s.pair2Kind = PairStripKind::Output;
    s.makeWorkspace = [](QWidget *parent) -> Workspace * { return new WorkspaceGorvan(parent); };
    return s;
}

// Fennic keeps Bravik's mobile input 2 and Loopback-kind second pair, allows context menus, adds
// an extra output pair (the spdifPair branch of buildOutputs) and shows its inputs left to right
// as 1, 3, 2, 4.
ConsoleLayout ConsoleLayout::fennic()
{
    ConsoleLayout s = bravik();
    s.windowName = "MainWindow_Fennic";
    s.centralName = "CentralWidget";
    s.centralGridName = "gridLayout_3";
    s.noContextMenu = false;
    s.spdifPair = true;
    s.inputOrder = {1, 3, 2, 4};
    s.makeWorkspace = [](QWidget *parent) -> Workspace * { return new WorkspaceFennic(parent); };
    return s;
}

// Halcor builds 8 inputs and 8 mixers and the ADAT output row, so its window starts 2186 px wide;
// its section margins are narrower (content 3, strip row 4/3) than the defaults.
ConsoleLayout ConsoleLayout::halcor()
{
    ConsoleLayout s = bravik();
    s.windowName = "MainWindow_Halcor";
    s.initialSize = QSize(2186, 660);
    s.mobileInput2 = false;
    s.pair2Kind = PairStripKind::Output;
    s.inputCount = 8;
    s.mixerCount = 8;
    s.adatOutputRow = true;
    s.inputOrder = {1, 2, 3, 4, 5, 6, 7, 8};
    s.inputScrollMinimum = 108;
    s.mixerScrollMinimum = 424;
    s.contentMargin = 3;
    s.rowMargins = QMargins(4, 0, 3, 0);
    s.outputRowMargins = QMargins(3, 0, 3, 0);
    s.makeWorkspace = [](QWidget *parent) -> Workspace * { return new WorkspaceHalcor(parent); };
    return s;
}

// Any model not named here gets the Bravik layout.
ConsoleLayout ConsoleLayout::forModel(DeviceModel model)
{
    switch (model) {
    case DeviceModel::Gorvan: return gorvan();
    case DeviceModel::Fennic: return fennic();
    case DeviceModel::Halcor: return halcor();
    default: return bravik();
    }
}

// Only copies the layout; no widget exists until setupUi runs.
ConsoleForm::ConsoleForm(const ConsoleLayout &layout) : m_layout(layout) {}

// Style of a page button: a chosen one always has a 2 px gray border, an unchosen one is
// borderless and shows the border only on hover; colour fills the text colour in both.
QString ConsoleForm::pageButtonStyle(bool chosen, const char *colour)
{
    if (chosen)
        return QStringLiteral("  QPushButton  {       color: %1;       border: 2px solid gray;       "
                              "border-radius: 3px;       font-size: 12px;    }   QPushButton:hover   {       "
                              "border: 2px solid gray;       border-radius: 3px;   }")
            .arg(colour);
    return QStringLiteral("  QPushButton{       color: %1;       border:none;       font-size: 12px;    }   "
                          "QPushButton:hover  {       border: 2px solid gray;       border-radius: 3px;   }")
        .arg(colour);
}

// Style for a dark scroll area with a 7 px horizontal bar whose arrow buttons are 0 px wide; this
// file does not apply it.
const char *ConsoleForm::scrollAreaStyle()
{
    return "QScrollArea {background-color: rgb(31, 31, 31);}QScrollBar:horizontal {border: 1px solid #555555;"
           "background: #666666;height: 7px;margin: 0px 0px 0px 0px;}QScrollBar::handle:horizontal {background: "
           "rgb(161, 161, 161);border: 1px solid rgb(161, 161, 161);min-width: 20px;}"
           "QScrollBar::handle:horizontal:hover {background: #e0e0e0;border: 1px solid rgb(161, 161, 161);}"
           "QScrollBar::handle:horizontal:pressed {background: #d0d0d0;border: 1px solid rgb(161, 161, 161);}"
           "QScrollBar::sub-line:horizontal {border: 1px solid #555555;background: rgb(0, 0, 255);width: 0px;"
           "subcontrol-origin: margin;subcontrol-position: top left;}QScrollBar::add-line:horizontal {border: 1px "
           "solid #555555;background: rgb(0, 0, 255);width: 0px;subcontrol-origin: margin;subcontrol-position: top "
           "right;}QScrollBar::sub-line:horizontal:hover, QScrollBar::add-line:horizontal:hover {background: "
           "#e0e0e0;}QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal {background: none;}";
}

// Maps a 1-based input number to its strip; any number outside 1..8 gives null. Strips 5 to 8 are
// only made by buildInputs when inputCount reaches them.
InputStripBase *ConsoleForm::input(int n) const
{
    switch (n) {
    case 1: return widget_IN1;
    case 2: return widget_IN2;
    case 3: return widget_IN3;
    case 4: return widget_IN4;
    case 5: return widget_IN5;
    case 6: return widget_IN6;
    case 7: return widget_IN7;
    case 8: return widget_IN8;
    default: return nullptr;
    }
}

// Keeps a name the window already has. The window's height is fixed at 660 (minimum and maximum
// alike) while its width may grow from 880 up to Qt's largest widget size, 16777215.
void ConsoleForm::setupUi(QMainWindow *window)
{
    m_window = window;
    if (window->objectName().isEmpty())
        window->setObjectName(m_layout.windowName);
    window->resize(m_layout.initialSize);
    window->setMinimumSize(880, 660);
    window->setMaximumSize(16777215, 660);
    window->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (m_layout.noContextMenu)
        window->setContextMenuPolicy(Qt::NoContextMenu);

    centralWidget = named(new QWidget(window), m_layout.centralName);
    FormHelpers::paintConsoleGround(window, centralWidget);
    if (m_layout.noContextMenu)
        centralWidget->setContextMenuPolicy(Qt::NoContextMenu);
    centralGrid = named(new QGridLayout(centralWidget), m_layout.centralGridName);
    centralGrid->setSpacing(0);
    centralGrid->setContentsMargins(0, 0, 0, 0);

    // The head is built first and put in row 0 of the central grid; the body goes in row 1 once
    // its sections exist.
    buildHead();
    centralGrid->addWidget(Frame_Head, 0, 0);

    Frame_Body = named(new QFrame(centralWidget), "Frame_Body");
    Frame_Body->setFrameShape(QFrame::StyledPanel);
    Frame_Body->setFrameShadow(QFrame::Raised);
    Frame_Body->setContextMenuPolicy(Qt::NoContextMenu);
    // Body margins are 10 left and right and 3 on top, and a fixed 3 px spacer row sits under the
    // splitter.
    gridLayout_19 = named(new QGridLayout(Frame_Body), "gridLayout_19");
    gridLayout_19->setSpacing(0);
    gridLayout_19->setContentsMargins(10, 3, 10, 0);
    splitter = named(new QSplitter(Frame_Body), "splitter");
    splitter->setOrientation(Qt::Horizontal);
    splitter->setHandleWidth(6);
    splitter->setOpaqueResize(true);
    splitter->setChildrenCollapsible(true);
    splitter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    splitter->setFrameShadow(QFrame::Plain);
    splitter->setContextMenuPolicy(Qt::NoContextMenu);
    gridLayout_19->addWidget(splitter, 0, 0);
    gridLayout_19->addItem(new QSpacerItem(20, 3, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);

    // The left pane receives the input and loopback sections, the right pane the mixer and output
    // sections (buildSections).
    layoutWidget = named(new QWidget(splitter), "layoutWidget");
    VerticalLayout_L = named(new QVBoxLayout(layoutWidget), "VerticalLayout_L");
    VerticalLayout_L->setSpacing(0);
    VerticalLayout_L->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(layoutWidget);
    layoutWidget_2 = named(new QWidget(splitter), "layoutWidget_2");
    VerticalLayout_R = named(new QVBoxLayout(layoutWidget_2), "VerticalLayout_R");
    VerticalLayout_R->setSpacing(0);
    VerticalLayout_R->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(layoutWidget_2);
    // The right pane takes what the window gains or loses, so the left pane
    // keeps the width the console gives it once the window is laid out.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    // Builds every section and strip; it needs both panes and their vertical boxes made above.
    buildSections();
    centralGrid->addWidget(Frame_Body, 1, 0);

    window->setCentralWidget(centralWidget);
    // Needs every label and button it sets to exist already, so it runs after the whole tree is
    // built.
    retranslateUi(window);
    // Runs last so every object name is in place: the window's on_<object>_<signal> slots, such as
    // on_PButton_Set_clicked and the driver box slots in ConsoleBase, find their senders by these
    // names, and an object made after this call would not be connected.
    QMetaObject::connectSlotsByName(window);
}

// Head grid columns, left to right: 0 logo, 2 settings button, 4 expanding spacer, 5 workspace
// label, 6 line, 7 workspace selector, 8 save, 9 spacer, 10 download, 11 spacer, 12 rate label, 13
// line, 14 rate box, 15 spacer, 16 buffer label, 17 line, 18 buffer box, 19 spacer. Columns 1 and
// 3 stay empty.
void ConsoleForm::buildHead()
{
    Frame_Head = named(new QFrame(centralWidget), "Frame_Head");
    Frame_Head->setMinimumHeight(33);
    Frame_Head->setMaximumHeight(33);
    Frame_Head->setFrameShape(QFrame::NoFrame);
    Frame_Head->setStyleSheet("color: rgb(161,161,161);\nbackground-color: rgb(31, 31, 31);");
    gridLayout_2 = named(new QGridLayout(Frame_Head), "gridLayout_2");
    gridLayout_2->setHorizontalSpacing(1);
    gridLayout_2->setVerticalSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);

    // The logo keeps 200 px of width and stretches vertically within the 33 px head.
    Label_Logo = named(new QLabel(Frame_Head), "Label_Logo");
    Label_Logo->setMinimumWidth(200);
    Label_Logo->setMaximumWidth(200);
    Label_Logo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    Label_Logo->setStyleSheet("image: url(:/images/vexlora.png);");
    gridLayout_2->addWidget(Label_Logo, 0, 0);

    PButton_Set = named(new QPushButton(Frame_Head), "PButton_Set");
    fixSize(PButton_Set, 20, 20);
    PButton_Set->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    PButton_Set->setFlat(true);
    PButton_Set->setStyleSheet(iconButtonStyle(":/images/global_setting.png"));
    gridLayout_2->addWidget(PButton_Set, 0, 2);

    gridLayout_2->addItem(hSpacer(166, 20, QSizePolicy::Expanding), 0, 4);

    Label_Workspace = named(new QLabel(Frame_Head), "Label_Workspace");
    Label_Workspace->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Label_Workspace->setStyleSheet(kGrey);
    Label_Workspace->setAlignment(Qt::AlignCenter);
    gridLayout_2->addWidget(Label_Workspace, 0, 5);
    Line_Head2 = headLine(Frame_Head, "Line_Head2", 10);
    gridLayout_2->addWidget(Line_Head2, 0, 6);

    // Each model's workspace selector type comes from its layout; its object name is set here so
    // it matches the same name on every model.
    Widget_Workspace = m_layout.makeWorkspace(Frame_Head);
    Widget_Workspace->setObjectName("Widget_Workspace");
    Widget_Workspace->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fixSize(Widget_Workspace, 160, 20);
    gridLayout_2->addWidget(Widget_Workspace, 0, 7);

    pushButton_FlieSave = named(new QPushButton(Frame_Head), "pushButton_FlieSave");
    fixSize(pushButton_FlieSave, 20, 20);
    pushButton_FlieSave->setStyleSheet(iconButtonStyle(":/images/ws_save.png"));
    gridLayout_2->addWidget(pushButton_FlieSave, 0, 8);
    gridLayout_2->addItem(hSpacer(2, 20, QSizePolicy::Fixed), 0, 9);
    // ConsoleBase::finishConstruction connects this button by its object name to
    // on_pushButton_download_clicked, so the name must stay as it is.
    pushButton_download = named(new QPushButton(Frame_Head), "pushButton_download");
    fixSize(pushButton_download, 20, 20);
    pushButton_download->setStyleSheet(iconButtonStyle(":/images/ws_load.png"));
    gridLayout_2->addWidget(pushButton_download, 0, 10);
    gridLayout_2->addItem(hSpacer(10, 20, QSizePolicy::Fixed), 0, 11);

    Label_SampleRate = named(new QLabel(Frame_Head), "Label_SampleRate");
    Label_SampleRate->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Label_SampleRate->setStyleSheet(kGrey);
    Label_SampleRate->setAlignment(Qt::AlignCenter);
    gridLayout_2->addWidget(Label_SampleRate, 0, 12);
    Line_Head3 = headLine(Frame_Head, "Line_Head3", 10);
    gridLayout_2->addWidget(Line_Head3, 0, 13);
    // The derived console hands this box and the buffer-size box to ConsoleBase::setDriverCombos;
    // their names also select the on_ComboBox_* slots.
    ComboBox_SampleRate = named(new QComboBox(Frame_Head), "ComboBox_SampleRate");
    fixSize(ComboBox_SampleRate, 66, 20);
    ComboBox_SampleRate->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ComboBox_SampleRate->setStyleSheet(kComboStyle);
    gridLayout_2->addWidget(ComboBox_SampleRate, 0, 14);
    gridLayout_2->addItem(hSpacer(10, 20, QSizePolicy::Fixed), 0, 15);

    Label_BufferSize = named(new QLabel(Frame_Head), "Label_BufferSize");
    gridLayout_2->addWidget(Label_BufferSize, 0, 16);
    Line_Head4 = headLine(Frame_Head, "Line_Head4", 10);
    gridLayout_2->addWidget(Line_Head4, 0, 17);
    ComboBox_BufferSize = named(new QComboBox(Frame_Head), "ComboBox_BufferSize");
    fixSize(ComboBox_BufferSize, 70, 20);
    ComboBox_BufferSize->setStyleSheet(kComboStyle);
    gridLayout_2->addWidget(ComboBox_BufferSize, 0, 18);
    gridLayout_2->addItem(hSpacer(10, 20, QSizePolicy::Fixed), 0, 19);
}

// Builds the four sections into the two panes, adds the head buttons of the mixer and output
// sections, then fills the sections with strips.
void ConsoleForm::buildSections()
{
    // The model's body margins and minimum widths on the shared sections.
    const auto forModel = [this](SectionLayout n, const QMargins &row) {
        // Each shared section constant is copied by value and given the layout's margins. Halcor,
        // for example, gets content margins of 3 and a strip row of 4 left and 3 right.
        n.contentMargin = m_layout.contentMargin;
        n.rowMargins = row;
        return n;
    };
    // Input and mixer take their minimum scroll widths from the layout (Halcor 108 and 424);
    // loopback and output keep those of their constants.
    SectionLayout inputSection = forModel(kInputSection, m_layout.rowMargins);
    inputSection.minimumScrollWidth = m_layout.inputScrollMinimum;
    SectionLayout mixerSection = forModel(kMixerSection, m_layout.rowMargins);
    mixerSection.minimumScrollWidth = m_layout.mixerScrollMinimum;

    buildSection(VerticalLayout_L, layoutWidget, inputSection,
                 {Frame_Input, Frame_InputHead, Label_Input, Line_InputHead1, ScrollAreaInputBody,
                  ScrollAreaInputWidget, horizontalLayout});
    buildSection(VerticalLayout_L, layoutWidget, forModel(kLoopbackSection, m_layout.rowMargins),
                 {Frame_Loopback, Frame_LoopbackHead, Label_Loopback, Line_LoopbackHead1, ScrollAreaLoopbackBody,
                  ScrollAreaLoopbackWidget, horizontalLayout_3});
    QGridLayout *mixerHead = buildSection(VerticalLayout_R, layoutWidget_2, mixerSection,
                                          {Frame_Mixer, Frame_MixerHead, Label_Mixer, Line_MixerHead1,
                                           ScrollAreaMixerBody, ScrollAreaMixerWidget, horizontalLayout_4});
    // The four bus buttons fill columns 3 to 6 of the mixer head, which kMixerSection leaves free
    // by putting its spacer in column 7. They are made under Frame_MixerHead, which buildSection
    // has just set through its reference.
    QPushButton **buses[4] = {&MixerRoutingA, &MixerRoutingB, &MixerRoutingC, &MixerRoutingD};
    const char *busNames[4] = {"MixerRoutingA", "MixerRoutingB", "MixerRoutingC", "MixerRoutingD"};
    for (int i = 0; i < 4; ++i) {
        auto *b = named(new QPushButton(Frame_MixerHead), busNames[i]);
        b->setMinimumSize(56, 20);
        b->setMaximumSize(16777215, 20);
        b->setStyleSheet(kMixButtonStyle);
        mixerHead->addWidget(b, 0, 3 + i);
        *buses[i] = b;
    }
    // A head with page buttons keeps them right after its title line, as the
    // mixer head keeps its bus buttons; the expanding spacer follows them.
    SectionLayout outputSection = forModel(kOutputSection, m_layout.outputRowMargins);
    // With the ADAT row the spacer moves to column 5, so the Analog and Digital buttons take
    // columns 3 and 4 right after the title line.
    if (m_layout.adatOutputRow)
        outputSection.headSpacerColumn = 5;
    QGridLayout *outputHead = buildSection(VerticalLayout_R, layoutWidget_2, outputSection,
                                           {Frame_Output, Frame_OutputHead, Label_Output, Line_OutputHead1,
                                            ScrollAreaOutputBody, ScrollAreaOutputWidget, horizontalLayout_2});
    if (m_layout.adatOutputRow) {
        QPushButton **pages[2] = {&AnalogButton, &DigitalButton};
        const char *pageNames[2] = {"AnalogButton", "DigitalButton"};
        for (int i = 0; i < 2; ++i) {
            auto *b = named(new QPushButton(Frame_OutputHead), pageNames[i]);
            b->setMinimumSize(56, 20);
            b->setMaximumSize(16777215, 20);
            b->setStyleSheet(kMixButtonStyle);
            outputHead->addWidget(b, 0, 3 + i);
            *pages[i] = b;
        }
    }

    // Order matters: buildLoopbacks leaves the loopback pairs in pairs, and buildOutputs reads
    // them from there before rebuilding the list with the output pairs first.
    buildInputs();
    buildLoopbacks();
    buildMixers();
    buildOutputs();
}

// Every input strip is made under the input section's content widget and given 100×279 through
// fixSize with a fixed size policy.
void ConsoleForm::buildInputs()
{
    auto place = [this](QWidget *strip, const QString &name) {
        strip->setObjectName(name);
        fixSize(strip, 100, 279);
        strip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    };
    widget_IN1 = new Input(ScrollAreaInputWidget);
    place(widget_IN1, "widget_IN1");
    // Input 2 is either an InputMobile or an Input; widget_IN2 points to whichever is made, and
    // the other typed member is not set here.
    if (m_layout.mobileInput2) {
        widget_IN2_Mobile = new InputMobile(ScrollAreaInputWidget);
        widget_IN2 = widget_IN2_Mobile;
    } else {
        widget_IN2_Input = new Input(ScrollAreaInputWidget);
        widget_IN2 = widget_IN2_Input;
    }
    place(widget_IN2, "widget_IN2");
    widget_IN3 = new Input(ScrollAreaInputWidget);
    place(widget_IN3, "widget_IN3");
    widget_IN4 = new Input(ScrollAreaInputWidget);
    place(widget_IN4, "widget_IN4");
    Input **more[4] = {&widget_IN5, &widget_IN6, &widget_IN7, &widget_IN8};
    // Adds strips 5 up to inputCount, never past 8; with Halcor's 8 this makes strips 5, 6, 7 and
    // 8.
    for (int n = 5; n <= m_layout.inputCount && n <= 8; ++n) {
        *more[n - 5] = new Input(ScrollAreaInputWidget);
        place(*more[n - 5], QStringLiteral("widget_IN%1").arg(n));
    }
    // Strips enter the row in the layout's order, so Fennic's {1, 3, 2, 4} shows input 3 second;
    // the trailing expanding spacer keeps them packed to the left.
    for (int n : m_layout.inputOrder)
        horizontalLayout->addWidget(input(n));
    horizontalLayout->addItem(hSpacer(37, 17, QSizePolicy::Expanding));
}

// The stack is made under the row's parent widget, the section's content widget, and holds the
// unlinked strip at index 0 and the linked one at index 1. The kind decides the strip classes:
// Output gives Output_un/Output, anything else Loopback_un/Loopback.
ConsolePairWidgets ConsoleForm::makePair(const QString &stackName, const QString &unlinkedName,
                                         const QString &linkedName, PairStripKind kind, QHBoxLayout *row)
{
    ConsolePairWidgets p;
    p.kind = kind;
    p.stack = makeStack(stackName, 254, row->parentWidget());
    if (kind == PairStripKind::Output) {
        p.unlinked = new Output_un(p.stack);
        p.linked = new Output(p.stack);
    } else {
        p.unlinked = new Loopback_un(p.stack);
        p.linked = new Loopback(p.stack);
    }
    p.unlinked->setObjectName(unlinkedName);
    p.linked->setObjectName(linkedName);
    p.stack->addWidget(p.unlinked);
    p.stack->addWidget(p.linked);
    row->addWidget(p.stack);
    return p;
}

void ConsoleForm::buildLoopbacks()
{
    // Object names of the three loopback pairs: stack, unlinked strip, linked strip.
    const char *names[3][3] = {{"stackedWidget_Loop12", "Loopback12_un", "Loopback12"},
                               {"stackedWidget_Loop34", "Loopback34_un", "Loopback34"},
                               {"stackedWidget_Loop56", "Loopback56_un", "Loopback56"}};
    QVector<ConsolePairWidgets> loops;
    for (auto &n : names)
        loops.append(makePair(n[0], n[1], n[2], PairStripKind::Loopback, horizontalLayout_3));
    horizontalLayout_3->addItem(hSpacer(40, 20, QSizePolicy::Expanding));
    stackedWidget_Loop12 = loops[0].stack;
    stackedWidget_Loop34 = loops[1].stack;
    stackedWidget_Loop56 = loops[2].stack;
    // The casts hold because makePair made these pairs with the Loopback kind.
    Loopback12_un = static_cast<Loopback_un *>(loops[0].unlinked);
    Loopback34_un = static_cast<Loopback_un *>(loops[1].unlinked);
    Loopback56_un = static_cast<Loopback_un *>(loops[2].unlinked);
    Loopback12 = static_cast<Loopback *>(loops[0].linked);
    Loopback34 = static_cast<Loopback *>(loops[1].linked);
    Loopback56 = static_cast<Loopback *>(loops[2].linked);
    // The pairs vector is completed by buildOutputs (outputs come first).
    pairs = loops;
}

// One stack per mixer up to mixerCount, never past 8, each 279 px tall with the Mixer at index 0
// and the Mixer_link at index 1.
void ConsoleForm::buildMixers()
{
    for (int i = 0; i < m_layout.mixerCount && i < 8; ++i) {
        stackedWidget[i] =
            makeStack(QStringLiteral("stackedWidget_%1").arg(i + 1), 279, horizontalLayout_4->parentWidget());
        widget_Mixer[i] = named(new Mixer(stackedWidget[i]), QStringLiteral("widget_Mixer%1").arg(i + 1));
        widget_Mixerlink[i] =
            named(new Mixer_link(stackedWidget[i]), QStringLiteral("widget_Mixerlink%1").arg(i + 1));
        stackedWidget[i]->addWidget(widget_Mixer[i]);
        stackedWidget[i]->addWidget(widget_Mixerlink[i]);
        horizontalLayout_4->addWidget(stackedWidget[i]);
    }
    horizontalLayout_4->addItem(hSpacer(40, 20, QSizePolicy::Expanding));
}

void ConsoleForm::buildOutputs()
{
    // Takes the loopback pairs left by buildLoopbacks so the final list can start with the output
    // pairs.
    const QVector<ConsolePairWidgets> loops = pairs;
    pairs.clear();
    // The first output pair is always Output kind; the second takes the layout's pair2Kind
    // (Loopback for Bravik and Fennic, Output for Gorvan and Halcor), so its members are kept
    // through the common strip types without a cast.
    const ConsolePairWidgets out12 = makePair("stackedWidget_OUT12", "widget_Out_12_un", "widget_Out_12",
                                              PairStripKind::Output, horizontalLayout_2);
    const ConsolePairWidgets out34 = makePair("stackedWidget_OUT34", "widget_Out_34_un", "widget_Out_34",
                                              m_layout.pair2Kind, horizontalLayout_2);
    stackedWidget_OUT12 = out12.stack;
    widget_Out_12 = static_cast<Output *>(out12.linked);
    widget_Out_12_un = static_cast<Output_un *>(out12.unlinked);
    stackedWidget_OUT34 = out34.stack;
    widget_Out_34 = out34.linked;
    widget_Out_34_un = out34.unlinked;
    // In the ADAT row the third and fourth outputs and the S/PDIF pair are Loopback-kind strips,
    // followed by the two Digital panels with minimum sizes 200×254 and 150×254.
    if (m_layout.adatOutputRow) {
        const ConsolePairWidgets out56 = makePair("stackedWidget_OUT56", "widget_Out_56_un", "widget_Out_56",
                                                  PairStripKind::Loopback, horizontalLayout_2);
        const ConsolePairWidgets out78 = makePair("stackedWidget_OUT78", "widget_Out_78_un", "widget_Out_78",
                                                  PairStripKind::Loopback, horizontalLayout_2);
        const ConsolePairWidgets spdif = makePair("stackedWidget_SPDIF1", "widget_Spdif_12_un", "widget_Spdif_12",
                                                  PairStripKind::Loopback, horizontalLayout_2);
        stackedWidget_OUT56 = out56.stack;
        widget_Out_56 = out56.linked;
        widget_Out_56_un = out56.unlinked;
        stackedWidget_OUT78 = out78.stack;
        widget_Out_78 = out78.linked;
        widget_Out_78_un = out78.unlinked;
        stackedWidget_SPDIF1 = spdif.stack;
        widget_Spdif_12 = static_cast<Loopback *>(spdif.linked);
        widget_Spdif_12_un = static_cast<Loopback_un *>(spdif.unlinked);
        QFont appleFont;
        appleFont.setFamily(QStringLiteral(".AppleSystemUIFont"));
        stackedWidget_SPDIF1->setFont(appleFont);
        ADAT = named(new Digital(ScrollAreaOutputWidget), "ADAT");
        ADAT->setMinimumSize(200, 254);
        ADAT_L = named(new Digital_L(ScrollAreaOutputWidget), "ADAT_L");
        ADAT_L->setMinimumSize(150, 254);
        horizontalLayout_2->addWidget(ADAT);
        horizontalLayout_2->addWidget(ADAT_L);
        // Resulting pair order with ADAT: out12, out34, out56, out78, loop12, loop34, loop56,
        // spdif. Without it: out12, out34, loop12, loop34, loop56.
        pairs << out12 << out34 << out56 << out78 << loops << spdif;
    } else {
        pairs << out12 << out34 << loops;
    }
    // Fennic's extra pair sits in the row right after out34 but is appended last to pairs, after
    // the loopbacks.
    if (m_layout.spdifPair) {
        const ConsolePairWidgets out56 = makePair("stackedWidget_OUT56", "widget_Out_56_un", "widget_Out_56",
                                                  PairStripKind::Loopback, horizontalLayout_2);
        stackedWidget_OUT56 = out56.stack;
        widget_Out_56 = out56.linked;
        widget_Out_56_un = out56.unlinked;
        pairs << out56;
    }
    // The monitor panels are added after the expanding spacer, so they sit at the right end of the
    // output row, away from the strips.
    horizontalLayout_2->addItem(hSpacer(40, 20, QSizePolicy::Expanding));
    buildMonitorPanel(0);
    buildMonitorPanel(1);
}

// Builds monitor panel i (0 or 1); panel 1 may widen from 100 to 150 px while panel 2 stays 100
// px. Its children are placed by absolute geometry, top to bottom: title at 0, balance at 30,
// input/playback labels at 94, phone title at 126, level at 170, gain button at 207.
void ConsoleForm::buildMonitorPanel(int i)
{
    const QString n = QString::number(i + 1);
    QFrame *f = named(new QFrame(ScrollAreaOutputWidget), "Frame_OM" + n);
    if (i == 0) {
        f->setMinimumSize(100, 254);
        f->setMaximumSize(150, 254);
    } else {
        fixSize(f, 100, 254);
    }
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    f->setStyleSheet("background-color: rgb(22, 22, 22);\nborder-radius: 5px;");
    Frame_OM[i] = f;

    const QString titleLook = "color: rgb(161,161,161);\nbackground-color: rgb(46, 46, 46);\nborder-radius: 5px;";
    label_Monitor_OM[i] = panelLabel(f, "label_Monitor_OM" + n, QRect(0, 0, 100, 20), 16, titleLook);
    label_Head_OM[i] = panelLabel(f, "label_Head_OM" + n, QRect(0, 126, 100, 20), 16, titleLook);
    widget_OM[i] = named(new Balance_big(f), "widget_OM" + n);
    widget_OM[i]->setGeometry(0, 30, 100, 66);
    widget_OM[i]->setMinimumSize(0, 66);
    widget_OM[i]->setMaximumSize(240, 100);
    pushButton_OM_GAIN[i] = named(new QPushButton(f), "pushButton_OM" + n + "_GAIN");
    pushButton_OM_GAIN[i]->setGeometry(20, 207, 60, 20);
    pushButton_OM_GAIN[i]->setStyleSheet("background-color: rgb(46, 46, 46);\ncolor: rgb(161,161,161);");
    label_OUT_Level_OM[i] = panelLabel(f, "label_OUT_Level_OM" + n, QRect(0, 170, 100, 20), 12, kGrey);
    label_Input_OM[i] = panelLabel(f, "label_Input_OM" + n, QRect(5, 94, 35, 25), 14, kGrey);
    label_playback_OM[i] = panelLabel(f, "label_playback_OM" + n, QRect(45, 94, 55, 25), 14, kGrey);
    horizontalLayout_2->addWidget(f);
}

void ConsoleForm::retranslateUi(QMainWindow *window)
{
    // The translation context is the window name, so each model's texts are looked up under its
    // own name, such as MainWindow_Bravik.
    const QByteArray ctx = m_layout.windowName.toLatin1();
    auto tr = [&ctx](const char *text) { return QCoreApplication::translate(ctx.constData(), text); };
    window->setWindowTitle(tr("MainWindow"));
    Label_Workspace->setText(tr("Workspace"));
    Label_SampleRate->setText(tr("Sample Rate"));
    Label_BufferSize->setText(tr("Buffer Size"));
    Label_Input->setText(tr("Input"));
    Label_Loopback->setText(tr("Loopback"));
    Label_Mixer->setText(tr("Mixer"));
    Label_Output->setText(tr("Output"));
    MixerRoutingA->setText(tr("Mix A"));
    MixerRoutingB->setText(tr("Mix B"));
    MixerRoutingC->setText(tr("Mix C"));
    MixerRoutingD->setText(tr("Mix D"));
    // The Analog and Digital buttons are made only with the ADAT row, so their texts are set only
    // when they exist.
    if (AnalogButton) {
        AnalogButton->setText(tr("Analog"));
        DigitalButton->setText(tr("Digital"));
    }
    // Both panels get the same texts except the phone title: Phone Out1 for the first, Phone Out2
    // for the second.
    for (int i = 0; i < 2; ++i) {
        label_Monitor_OM[i]->setText(tr("Monitor Mix"));
        label_Head_OM[i]->setText(i == 0 ? tr("Phone Out1") : tr("Phone Out2"));
        pushButton_OM_GAIN[i]->setText(tr("Gain"));
        label_OUT_Level_OM[i]->setText(tr("Level:  0dBu"));
        label_Input_OM[i]->setText(tr("Input"));
        label_playback_OM[i]->setText(tr("Playback"));
    }
}

void ConsolePairWidgets::showMutes(const OUTParmeter &o) const
{
    // Output-kind pairs show no mute here. For a loopback-kind pair the linked strip shows the
    // left mute only and the unlinked one shows left and right; a value of 1 turns the lamp on,
    // any other value off.
    if (kind == PairStripKind::Output)
        return;
    static_cast<Loopback *>(linked)->setMUTEEnable(o.MUTEEnable_L == 1);
    static_cast<Loopback_un *>(unlinked)->setMUTEEnable_L(o.MUTEEnable_L == 1);
    static_cast<Loopback_un *>(unlinked)->setMUTEEnable_R(o.MUTEEnable_R == 1);
}

void ConsolePairWidgets::clearOverloadLamps() const
{
    // Clears all four overload lamps (input and output, left and right) on both strips of the
    // pair, whichever is on show.
    for (OutputSideStrip *s : {unlinked, linked}) {
        s->setOverload_IN_L(false);
        s->setOverload_IN_R(false);
        s->setOverload_OUT_L(false);
        s->setOverload_OUT_R(false);
    }
}

void ConsolePairWidgets::resetMeters() const
{
    linked->resetVUMeter();
    unlinked->resetVUMeter();
}

// Writes only into o, never into the pair's widgets. Slider_LR sets both channels: a volume of 80
// stores 80 in OUT_volume_L and OUT_volume_R; any other id leaves o as it was.
void ConsolePairWidgets::storeFader(OUTParmeter &o, Pusgbar_ID id, int volume)
{
    switch (id) {
    case Pusgbar_ID::Slider_L: o.OUT_volume_L = volume; break;
    case Pusgbar_ID::Slider_R: o.OUT_volume_R = volume; break;
    case Pusgbar_ID::Slider_LR: o.OUT_volume_L = volume; o.OUT_volume_R = volume; break;
    default: break;
    }
}
