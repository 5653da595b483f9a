/*
 * Builds a fixed 880 by 660 console window in code. A head bar with settings, workspace,
 * sample-rate and buffer-size controls sits over a body grid of four panels (input, mixer,
 * loopback, output), each a head frame over a body frame built from one kPanels row. setupUi calls
 * the build steps in an order where each later step fills frames and layouts an earlier one
 * created. Mixer and output-side strips are stacks with the unlinked strip on page 0 and the
 * linked one on page 1, recorded in stackedWidget, widget_Mixer, widget_Mixerlink and pairs for
 * the console. connectSlotsByName then binds the window's slots to the named children.
 */
#include "consoles/Ui_MainWindow_Dalvo.h"
#include "consoles/FormHelpers.h"

#include "strips/Balance_big.h"
#include "strips/Input.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "workspace/Workspace.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>

using FormHelpers::fixSize;
using FormHelpers::named;

namespace {

// Grey text shared by titles, labels and the separator rules.
const char *const kGrey = "color: rgb(161,161,161);";
// Dark ground reused by panel frames, heads and bodies.
const char *const kPanel = "background-color: rgb(31, 31, 31);";
// Grey text on a lighter rounded ground, used for the two titles of the monitor panel.
const char *const kTitleLook = "color: rgb(161,161,161);\nbackground-color: rgb(46, 46, 46);\nborder-radius: 5px;";

// A borderless button painted with an image, where hovering draws a grey border of border px with
// a corner radius of radius px. The settings button uses 2 and 5; the save and load buttons use 1
// and 3.
QString iconButtonStyle(const char *image, int border, int radius)
{
    return QStringLiteral("QPushButton\n{\n\tborder:none;\n\timage: url(%1);\n}\nQPushButton:hover\n{\n"
                          "\tborder: %2px solid gray;\n    border-radius: %3px;\n}")
        .arg(QLatin1String(image))
        .arg(border)
        .arg(radius);
}

// The two combo looks differ only in the popup. The sample-rate one adds a 1px top margin to the
// item view and uses 20px items; the buffer-size one uses 25px items and no margin.
QString comboStyle(bool sampleRate)
{
    // The two arg calls fill %1 and then %2; an empty QString for %1 leaves the margin rule out.
    return QStringLiteral(
               "QComboBox{border:none;color: rgb(216,216,216);}"
               "QComboBox:hover{border: 2px solid rgb(172,172,172);border-radius: 5px;}"
               "QComboBox::drop-down{border:none;}"
               "QComboBox::down-arrow{image: url(:/images/down_arrow.png);width: 10px;}"
               "QComboBox QAbstractItemView{outline: 0px;border: 1px solid rgb(172,172,172);"
               "color: rgb(216,216,216);background-color: rgb(0,0,0);"
               "selection-background-color: rgb(66,66,66);%1}"
               "QComboBox QAbstractItemView::item{padding-top: 2px;padding-bottom: 2px;height: %2px;}"
               "QComboBox QAbstractItemView::item:hover,QComboBox QAbstractItemView::item:selected"
               "{color: rgb(216,216,216);background-color: rgb(66,66,66);}")
        .arg(sampleRate ? QStringLiteral("margin-top: 1px;") : QString())
        .arg(sampleRate ? 20 : 25);
}

// The bus button look. buildMixerHead gives Mix C 12px text and the other two 11px.
QString routingStyle(int fontPx)
{
    return QStringLiteral("QPushButton{color: rgb(161,161,161);border:none;font-size: %1px;}"
                          "QPushButton:hover{border: 2px solid gray;border-radius: 3px;}")
        .arg(fontPx);
}

// A 10px wide vertical rule of the given height, drawn as a plain 3px grey line. It is used as the
// separator after panel and header titles.
QFrame *vLine(QWidget *parent, const QString &name, int height)
{
    auto *line = named(new QFrame(parent), name);
    fixSize(line, 10, height);
    QFont font;
    font.setPointSize(9);
    line->setFont(font);
    line->setStyleSheet(kGrey);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(3);
    line->setFrameShape(QFrame::VLine);
    return line;
}

// A horizontal spacer with a width hint of w and a height hint of 20. The policy decides whether
// it takes up free width.
QSpacerItem *hSpacer(int w, QSizePolicy::Policy policy)
{
    return new QSpacerItem(w, 20, policy, QSizePolicy::Minimum);
}

// A centered label placed by absolute geometry, for the monitor panel, which has no layout.
QLabel *panelLabel(QWidget *parent, const QString &name, const QRect &geometry, int points, const char *style)
{
    auto *label = named(new QLabel(parent), name);
    label->setGeometry(geometry);
    QFont font;
    font.setPointSize(points);
    label->setFont(font);
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// One panel of the body: a head frame over a body frame.
struct PanelLayout
{
    // Object names of the panel's frame, frame grid, head, head grid (null when the head has no
    // layout), title label, title rule, body and body grid.
    const char *frame, *frameGrid, *head, *headGrid, *title, *line, *body, *bodyGrid;
    // Cell of the panel in the body grid.
    int row, column;
    int width;                 // fixed width
    // Height range of the panel frame; its width is held at width for both the minimum and the
    // maximum.
    int minHeight, maxHeight;
    // Horizontal policy of the frame; buildPanel always makes its vertical policy Expanding.
    QSizePolicy::Policy hPolicy;
    bool styled;               // panel, head and body carry the panel style and a styled frame
    // Minimum width of the head, whose height buildPanel fixes at 26.
    int headMinWidth;
    int headSpacer;            // width of the head's expanding spacer; 0: the head has no layout
    // Left and right contents margins of the body grid.
    int bodyLeftMargin, bodyRightMargin;
};

// The inputs sit top left and the mixers top right, both 305px high. The loopbacks sit bottom left
// and the outputs bottom right, each 288 to 460px high. Only the input panel is unstyled and has a
// 230px head minimum. Only the mixer head lacks a grid, so buildMixerHead places its title, rule
// and bus buttons.
const PanelLayout kPanels[4] = {
    {"Frame_Input", "gridLayout_9", "Frame_InputHead", "gridLayout_5", "Label_Input", "Line_InputHead1",
     "Frame_InputBody", "gridLayout_2", 0, 0, 301, 305, 305, QSizePolicy::Fixed, false, 230, 200, 8, 6},
    {"Frame_Mixer", "gridLayout_6", "Frame_MixerHead", nullptr, "Label_Mixer", "Line_MixerHead1",
     "Frame_MixerBody", "gridLayout_4", 0, 1, 544, 305, 305, QSizePolicy::Expanding, true, 0, 0, 6, 6},
    {"Frame_Loopback", "gridLayout_7", "Frame_LoopbackHead", "gridLayout_8", "Label_Loopback",
     "Line_LoopbackHead1", "Frame_LoopbackBody", "gridLayout_14", 1, 0, 301, 288, 460, QSizePolicy::Fixed, true,
     0, 428, 6, 6},
    {"Frame_Output", "gridLayout_12", "Frame_OutputHead", "gridLayout_10", "Label_Output", "Line_OutputHead1",
     "Frame_OutputBody", "gridLayout_11", 1, 1, 544, 288, 460, QSizePolicy::Expanding, true, 0, 300, 6, 6},
};

// Holds references to the form's member pointers, so buildPanel assigns the members themselves.
struct PanelMembers
{
    QFrame *&frame, *&head, *&body;
    QGridLayout *&bodyGrid;
    QLabel *&title;
    QFrame *&line;
};

// Builds one panel from a kPanels row. The frame gets its fixed width, the 26px head goes in row 0
// of the frame grid and the body in row 1, and then the frame goes into its cell of grid. The
// title and rule are made even when the row names no head grid, and are then left for geometry to
// place.
void buildPanel(QFrame *parent, QGridLayout *grid, const PanelLayout &s, const PanelMembers &m)
{
    m.frame = named(new QFrame(parent), s.frame);
    m.frame->setMinimumSize(s.width, s.minHeight);
    m.frame->setMaximumSize(s.width, s.maxHeight);
    m.frame->setSizePolicy(s.hPolicy, QSizePolicy::Expanding);
    m.frame->setStyleSheet(kPanel);
    m.frame->setFrameShape(s.styled ? QFrame::StyledPanel : QFrame::NoFrame);
    if (!s.styled)
        m.frame->setLineWidth(0);
    auto *frameGrid = named(new QGridLayout(m.frame), s.frameGrid);
    frameGrid->setSpacing(0);
    // With no margins or spacing, the head and body meet the frame's edges.
    frameGrid->setContentsMargins(0, 0, 0, 0);

    m.head = named(new QFrame(m.frame), s.head);
    m.head->setMinimumSize(s.headMinWidth, 26);
    m.head->setMaximumHeight(26);
    m.head->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m.head->setFrameShape(QFrame::StyledPanel);
    if (s.styled)
        m.head->setStyleSheet(kPanel);
    m.title = named(new QLabel(m.head), s.title);
    m.title->setStyleSheet(kGrey);
    m.line = vLine(m.head, s.line, 13);
    if (s.headGrid) {
        auto *headGrid = named(new QGridLayout(m.head), s.headGrid);
        headGrid->setHorizontalSpacing(10);
        headGrid->setVerticalSpacing(0);
        headGrid->setContentsMargins(0, 0, 0, 0);
        // The head row holds a fixed 10px indent, then the title, then the rule, then an expanding
        // spacer of headSpacer width that keeps the title at the left.
        headGrid->addItem(hSpacer(10, QSizePolicy::Fixed), 0, 0);
        headGrid->addWidget(m.title, 0, 1);
        headGrid->addWidget(m.line, 0, 2);
        headGrid->addItem(hSpacer(s.headSpacer, QSizePolicy::Expanding), 0, 3);
    }
    frameGrid->addWidget(m.head, 0, 0);

    m.body = named(new QFrame(m.frame), s.body);
    if (s.styled) {
        m.body->setFrameShape(QFrame::StyledPanel);
        m.body->setStyleSheet(kPanel);
    } else {
        m.body->setFrameShape(QFrame::NoFrame);
        m.body->setLineWidth(0);
    }
    m.bodyGrid = named(new QGridLayout(m.body), s.bodyGrid);
    m.bodyGrid->setHorizontalSpacing(10);
    m.bodyGrid->setVerticalSpacing(0);
    m.bodyGrid->setContentsMargins(s.bodyLeftMargin, 0, s.bodyRightMargin, 0);
    frameGrid->addWidget(m.body, 1, 0);
    grid->addWidget(m.frame, s.row, s.column);
}

// A stack with the unlinked strip on page 0 and its linked twin on page 1.
template <class Unlinked, class Linked>
QStackedWidget *makeStack(QWidget *parent, const QString &name, int height, Unlinked *&unlinked,
                          const QString &unlinkedName, Linked *&linked, const QString &linkedName)
{
    auto *stack = named(new QStackedWidget(parent), name);
    fixSize(stack, 100, height);
    // Made under the stack: each strip's style sheet applies once.
    unlinked = named(new Unlinked(stack), unlinkedName);
    linked = named(new Linked(stack), linkedName);
    // Added in this order so that page 0 is the unlinked strip and page 1 the linked one, the
    // pages MixerSection switches between.
    stack->addWidget(unlinked);
    stack->addWidget(linked);
    return stack;
}

} // namespace

// Entry point of the form. It builds every widget under a new central widget, sets the texts,
// picks the starting stack pages and binds slots by name, with the window fixed at 880 by 660.
void Ui_MainWindow_Dalvo::setupUi(QMainWindow *window)
{
    // A name the window already carries is kept, and only an unnamed window gets this default.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow_Dalvo"));
    window->resize(880, 660);
    window->setMinimumSize(880, 660);
    window->setMaximumSize(880, 660);

    Centralwidget = named(new QWidget(window), "Centralwidget");
    FormHelpers::paintConsoleGround(window, Centralwidget);
    // Two rows, 3px apart: the head bar in row 0 and the body in row 1.
    gridLayout_15 = named(new QGridLayout(Centralwidget), "gridLayout_15");
    gridLayout_15->setHorizontalSpacing(0);
    gridLayout_15->setVerticalSpacing(3);
    gridLayout_15->setContentsMargins(0, 0, 0, 0);

    // The order matters. buildPanels creates the frames and grids that buildMixerHead and
    // buildStrips fill, and buildMonitorPanel adds to the output grid after the output stack is in
    // it.
    buildHead();
    buildPanels();
    buildMixerHead();
    buildStrips();
    buildMonitorPanel();

    window->setCentralWidget(Centralwidget);
    // Texts are set only after every widget exists, because retranslateUi writes to widgets from
    // all the build steps.
    retranslateUi(window);
    // The second mixer stack starts on its linked page and the output stack on its unlinked page.
    // The other stacks stay on page 0, the first page added.
    stackedWidget[1]->setCurrentIndex(1);
    stackedWidget_OUT12->setCurrentIndex(0);
    // Runs last, once every named child exists, so that slots such as on_MixerRoutingA_clicked
    // find their buttons.
    QMetaObject::connectSlotsByName(window);
}

// Builds the head bar at a fixed 33px height. The logo is in grid cell 0, and cell 1 holds a row
// with the settings button, the workspace selector, the save and load buttons, and the sample-rate
// and buffer-size pickers, each after its label and rule.
void Ui_MainWindow_Dalvo::buildHead()
{
    Frame_Head = named(new QFrame(Centralwidget), "Frame_Head");
    Frame_Head->setMinimumSize(880, 33);
    Frame_Head->setMaximumHeight(33);
    Frame_Head->setFrameShape(QFrame::NoFrame);
    Frame_Head->setFrameShadow(QFrame::Raised);
    Frame_Head->setStyleSheet(QStringLiteral("color: rgb(161,161,161);\nbackground-color: rgb(31, 31, 31);"));
    gridLayout_13 = named(new QGridLayout(Frame_Head), "gridLayout_13");
    gridLayout_13->setHorizontalSpacing(1);
    gridLayout_13->setVerticalSpacing(0);
    gridLayout_13->setContentsMargins(0, 0, 0, 0);

    Label_Logo = named(new QLabel(Frame_Head), "Label_Logo");
    Label_Logo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    Label_Logo->setMinimumSize(200, 33);
    Label_Logo->setMaximumSize(300, 50);
    Label_Logo->setStyleSheet(QStringLiteral("image: url(:/images/vexlora.png);"));
    gridLayout_13->addWidget(Label_Logo, 0, 0);

    // Created without a parent and handed to the grid, which takes it over.
    horizontalLayout = named(new QHBoxLayout(), "horizontalLayout");
    gridLayout_13->addLayout(horizontalLayout, 0, 1);

    PButton_Set = named(new QPushButton(Frame_Head), "PButton_Set");
    fixSize(PButton_Set, 20, 20);
    PButton_Set->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    PButton_Set->setFlat(true);
    PButton_Set->setStyleSheet(iconButtonStyle(":/images/global_setting.png", 2, 5));
    horizontalLayout->addWidget(PButton_Set);
    // This is the row's only expanding spacer, so it pushes everything after the settings button
    // to the right.
    horizontalLayout->addItem(hSpacer(13, QSizePolicy::Expanding));

    QFont eleven;
    eleven.setPointSize(11);
    Label_Workspace = named(new QLabel(Frame_Head), "Label_Workspace");
    Label_Workspace->setFont(eleven);
    Label_Workspace->setAlignment(Qt::AlignCenter);
    Label_Workspace->setStyleSheet(kGrey);
    Label_Workspace->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout->addWidget(Label_Workspace);
    Line_Head2 = vLine(Frame_Head, "Line_Head2", 20);
    horizontalLayout->addWidget(Line_Head2);

    Widget_Workspace = named(new Workspace(Frame_Head), "Widget_Workspace");
    fixSize(Widget_Workspace, 160, 20);
    Widget_Workspace->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout->addWidget(Widget_Workspace);

    // The save button has only a minimum size, unlike the load button beside it, which is fixed at
    // 20 by 20.
    pushButton_FlieSave = named(new QPushButton(Frame_Head), "pushButton_FlieSave");
    pushButton_FlieSave->setMinimumSize(20, 20);
    pushButton_FlieSave->setStyleSheet(iconButtonStyle(":/images/ws_save.png", 1, 3));
    horizontalLayout->addWidget(pushButton_FlieSave);
    horizontalLayout->addItem(hSpacer(2, QSizePolicy::Fixed));
    pushButton_2 = named(new QPushButton(Frame_Head), "pushButton_2");
    fixSize(pushButton_2, 20, 20);
    pushButton_2->setStyleSheet(iconButtonStyle(":/images/ws_load.png", 1, 3));
    horizontalLayout->addWidget(pushButton_2);
    horizontalLayout->addItem(hSpacer(10, QSizePolicy::Fixed));

    Label_SampleRate = named(new QLabel(Frame_Head), "Label_SampleRate");
    Label_SampleRate->setFont(eleven);
    Label_SampleRate->setAlignment(Qt::AlignCenter);
    Label_SampleRate->setStyleSheet(kGrey);
    Label_SampleRate->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout->addWidget(Label_SampleRate);
    Line_Head3 = vLine(Frame_Head, "Line_Head3", 20);
    horizontalLayout->addWidget(Line_Head3);
    ComboBox_SampleRate = named(new QComboBox(Frame_Head), "ComboBox_SampleRate");
    fixSize(ComboBox_SampleRate, 66, 20);
    ComboBox_SampleRate->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ComboBox_SampleRate->setIconSize(QSize(16, 16));
    ComboBox_SampleRate->setStyleSheet(comboStyle(true));
    horizontalLayout->addWidget(ComboBox_SampleRate);
    horizontalLayout->addItem(hSpacer(10, QSizePolicy::Fixed));

    Label_BufferSize = named(new QLabel(Frame_Head), "Label_BufferSize");
    horizontalLayout->addWidget(Label_BufferSize);
    Line_Head4 = vLine(Frame_Head, "Line_Head4", 20);
    horizontalLayout->addWidget(Line_Head4);
    ComboBox_BufferSize = named(new QComboBox(Frame_Head), "ComboBox_BufferSize");
    fixSize(ComboBox_BufferSize, 70, 20);
    ComboBox_BufferSize->setStyleSheet(comboStyle(false));
    horizontalLayout->addWidget(ComboBox_BufferSize);
    horizontalLayout->addItem(hSpacer(10, QSizePolicy::Fixed));

    gridLayout_15->addWidget(Frame_Head, 0, 0);
}

// Builds a body frame of 880 by 627 under the head. Its grid, with 10px side margins, holds the
// four panels, followed by a few per-panel sizes that the table does not carry.
void Ui_MainWindow_Dalvo::buildPanels()
{
    Frame_Body = named(new QFrame(Centralwidget), "Frame_Body");
    fixSize(Frame_Body, 880, 627);
    Frame_Body->setFrameShape(QFrame::NoFrame);
    Frame_Body->setFrameShadow(QFrame::Raised);
    Frame_Body->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    gridLayout = named(new QGridLayout(Frame_Body), "gridLayout");
    gridLayout->setHorizontalSpacing(2);
    gridLayout->setVerticalSpacing(6);
    gridLayout->setContentsMargins(10, 6, 10, 0);

    // The brace list binds in PanelMembers order: frame, head, body, body grid, title, rule.
    // Swapping two entries would fill the wrong members.
    buildPanel(Frame_Body, gridLayout, kPanels[0],
               {Frame_Input, Frame_InputHead, Frame_InputBody, gridLayout_2, Label_Input, Line_InputHead1});
    buildPanel(Frame_Body, gridLayout, kPanels[1],
               {Frame_Mixer, Frame_MixerHead, Frame_MixerBody, gridLayout_4, Label_Mixer, Line_MixerHead1});
    buildPanel(Frame_Body, gridLayout, kPanels[2],
               {Frame_Loopback, Frame_LoopbackHead, Frame_LoopbackBody, gridLayout_14, Label_Loopback,
                Line_LoopbackHead1});
    buildPanel(Frame_Body, gridLayout, kPanels[3],
               {Frame_Output, Frame_OutputHead, Frame_OutputBody, gridLayout_11, Label_Output, Line_OutputHead1});
    // The input panel's head and body inherit its look; the mixer body has a minimum width.
    Frame_InputHead->setStyleSheet(QString());
    Frame_MixerHead->setMaximumSize(960, 40);
    Frame_MixerBody->setMinimumWidth(560);
    // The loopback body is pinned to 301px, the panel's own fixed width, and is at least 258px
    // high.
    Frame_LoopbackBody->setMinimumSize(301, 258);
    Frame_LoopbackBody->setMaximumWidth(301);

    // Expanding spacers in row 2 under both columns take the spare height and keep the panels at
    // the top.
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    gridLayout_15->addWidget(Frame_Body, 1, 0);
}

// The mixer head has no layout, so its parts are placed by geometry. The bus buttons are 56px wide
// and step 60px from x = 76, which puts them at 76, 136 and 196.
void Ui_MainWindow_Dalvo::buildMixerHead()
{
    Label_Mixer->setGeometry(15, 2, 41, 20);
    Line_MixerHead1->setGeometry(60, 5, 10, 13);
    // Holds the addresses of the three members so that the loop can fill each one in turn.
    QPushButton **buttons[3] = {&MixerRoutingA, &MixerRoutingB, &MixerRoutingC};
    const char *names[3] = {"MixerRoutingA", "MixerRoutingB", "MixerRoutingC"};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = named(new QPushButton(Frame_MixerHead), names[i]);
        b->setGeometry(76 + 60 * i, 3, 56, 20);
        b->setStyleSheet(routingStyle(i == 2 ? 12 : 11));
        *buttons[i] = b;
    }
    MixerRoutingA->setMinimumSize(50, 0);
    MixerRoutingA->setMaximumHeight(35);
}

// Fills the panel bodies with two input strips, four mixer stacks, two loopback stacks and one
// output stack, ending each row with an expanding spacer. It then records the output-side stacks
// in pairs.
void Ui_MainWindow_Dalvo::buildStrips()
{
    widget_IN1 = named(new Input(Frame_InputBody), "widget_IN1");
    widget_IN2 = named(new Input(Frame_InputBody), "widget_IN2");
    for (Input *in : {widget_IN1, widget_IN2}) {
        fixSize(in, 100, 279);
        in->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    gridLayout_2->addWidget(widget_IN1, 0, 0);
    gridLayout_2->addWidget(widget_IN2, 0, 1);
    gridLayout_2->addItem(hSpacer(82, QSizePolicy::Expanding), 0, 2);

    // Mixer k + 1 goes in column k, and its stack and strip names carry the 1-based number, so
    // stackedWidget[0] is named stackedWidget_1.
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        stackedWidget[k] = makeStack(Frame_MixerBody, "stackedWidget_" + n, 279, widget_Mixer[k],
                                     "widget_Mixer" + n, widget_Mixerlink[k], "widget_Mixerlink" + n);
        gridLayout_4->addWidget(stackedWidget[k], 0, k);
    }
    gridLayout_4->addItem(hSpacer(104, QSizePolicy::Expanding), 0, 4);

    stackedWidget_Loop12 = makeStack(Frame_LoopbackBody, "stackedWidget_Loop12", 254, Loopback12_un,
                                     "Loopback12_un", Loopback12, "Loopback12");
    stackedWidget_Loop34 = makeStack(Frame_LoopbackBody, "stackedWidget_Loop34", 254, Loopback34_un,
                                     "Loopback34_un", Loopback34, "Loopback34");
    gridLayout_14->addWidget(stackedWidget_Loop12, 0, 0);
    gridLayout_14->addWidget(stackedWidget_Loop34, 0, 1);
    gridLayout_14->addItem(hSpacer(40, QSizePolicy::Expanding), 0, 2);

    stackedWidget_OUT12 = makeStack(Frame_OutputBody, "stackedWidget_OUT12", 254, widget_Out_12_un,
                                    "widget_Out_12_un", widget_Out_12, "widget_Out_12");
    stackedWidget_OUT12->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    gridLayout_11->addWidget(stackedWidget_OUT12, 0, 0);
    gridLayout_11->addItem(hSpacer(319, QSizePolicy::Expanding), 0, 1);

    // Entries in this order: the output stack, then the two loopback stacks, each with its
    // unlinked strip, linked strip and kind.
    pairs[0] = {stackedWidget_OUT12, widget_Out_12_un, widget_Out_12, PairStripKind::Output};
    pairs[1] = {stackedWidget_Loop12, Loopback12_un, Loopback12, PairStripKind::Loopback};
    pairs[2] = {stackedWidget_Loop34, Loopback34_un, Loopback34, PairStripKind::Loopback};
}

// A frame with a 100px minimum width in column 2 of the output grid, to the right of the output
// stack and its spacer. Its labels, balance control and button are placed top to bottom by
// absolute geometry.
void Ui_MainWindow_Dalvo::buildMonitorPanel()
{
    frame_3 = named(new QFrame(Frame_OutputBody), "frame_3");
    frame_3->setMinimumWidth(100);
    frame_3->setFrameShape(QFrame::StyledPanel);
    frame_3->setFrameShadow(QFrame::Raised);
    frame_3->setStyleSheet(QStringLiteral("background-color: rgb(22, 22, 22);\nborder-radius: 5px;"));

    label_Monitor = panelLabel(frame_3, "label_Monitor", QRect(0, 0, 100, 20), 16, kTitleLook);
    widget_10 = named(new Balance_big(frame_3), "widget_10");
    widget_10->setGeometry(0, 30, 100, 66);
    widget_10->setMaximumSize(240, 100);
    label_Input = panelLabel(frame_3, "label_Input", QRect(5, 94, 35, 25), 14, kGrey);
    label_playback = panelLabel(frame_3, "label_playback", QRect(45, 94, 55, 25), 14, kGrey);
    label_Head = panelLabel(frame_3, "label_Head", QRect(0, 126, 100, 20), 16, kTitleLook);
    label_OUT_Level = panelLabel(frame_3, "label_OUT_Level", QRect(0, 170, 100, 20), 12, kGrey);
    pushButton = named(new QPushButton(frame_3), "pushButton");
    pushButton->setGeometry(20, 207, 60, 20);
    pushButton->setStyleSheet(QStringLiteral("background-color: rgb(46, 46, 46);\ncolor: rgb(161,161,161);"));
    gridLayout_11->addWidget(frame_3, 0, 2);
}

// Every text goes through translate under the form's context. The logo and the icon buttons get
// empty text, since their images come from style sheets.
void Ui_MainWindow_Dalvo::retranslateUi(QMainWindow *window)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("MainWindow_Dalvo", text); };
    window->setWindowTitle(tr("MainWindow_Dalvo"));
    Label_Workspace->setText(tr("Workspace"));
    Label_SampleRate->setText(tr("Sample Rate"));
    Label_BufferSize->setText(tr("Buffer Size"));
    Label_Input->setText(tr("Input"));
    // label_Input is the monitor panel's label, separate from the input panel title Label_Input;
    // the two names differ only in case.
    label_Input->setText(tr("Input"));
    Label_Mixer->setText(tr("Mixer"));
    MixerRoutingA->setText(tr("Mix A"));
    MixerRoutingB->setText(tr("Mix B"));
    MixerRoutingC->setText(tr("Mix C"));
    Label_Loopback->setText(tr("Loopback"));
    Label_Output->setText(tr("Output"));
    label_Monitor->setText(tr("Monitor Mix"));
    label_Head->setText(tr("Phone Out"));
    pushButton->setText(tr("Gain"));
    label_OUT_Level->setText(tr("Level:  0dBu"));
    label_playback->setText(tr("Playback"));
    Label_Logo->setText(QString());
    PButton_Set->setText(QString());
    pushButton_FlieSave->setText(QString());
    pushButton_2->setText(QString());
}
