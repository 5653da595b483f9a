#pragma once

// Ui_MainWindow_Dalvo: the widget tree of the Dalvo console, built in code.
//
// A black, fixed 880 x 660 window: a 33 px head bar (logo, settings button,
// workspace selector with save and download buttons, sample-rate and
// buffer-size boxes) over four panels in a 2 x 2 grid: Input (IN1, IN2),
// Mixer (four stacked mixer strips and the Mix A..C buttons), Loopback
// (loopback 1+2 and 3+4) and Output (output 1+2 and the monitor panel with
// the monitor-mix knob and the phone-out level button). The four panels are
// described by one table (kPanels in the .cpp) and built by one function.
//
// Usage (first thing in the console's constructor):
//     ui = new Ui_MainWindow_Dalvo;
//     ui->setupUi(this);                 // ends with connectSlotsByName
//     ui->widget_Mixerlink[1]->setVolume(...);
//
// Mixer strip k (1..4) is widget_Mixer[k - 1] / widget_Mixerlink[k - 1] on
// stackedWidget[k - 1]; output-side pair p (1..3: output 1+2, loopback 1+2,
// loopback 3+4) is pairs[p - 1].

#include "consoles/ConsoleForm.h"

class Ui_MainWindow_Dalvo
{
public:
    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);

    QWidget *Centralwidget = nullptr;
    QGridLayout *gridLayout_15 = nullptr;
    QFrame *Frame_Head = nullptr;
    QGridLayout *gridLayout_13 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QFrame *Frame_Body = nullptr;
    QGridLayout *gridLayout = nullptr;

    // Head bar
    QLabel *Label_Logo = nullptr;
    QPushButton *PButton_Set = nullptr;
    QLabel *Label_Workspace = nullptr;
    QFrame *Line_Head2 = nullptr;
    Workspace *Widget_Workspace = nullptr;
    QPushButton *pushButton_FlieSave = nullptr;
    QPushButton *pushButton_2 = nullptr;
    QLabel *Label_SampleRate = nullptr;
    QFrame *Line_Head3 = nullptr;
    QComboBox *ComboBox_SampleRate = nullptr;
    QLabel *Label_BufferSize = nullptr;
    QFrame *Line_Head4 = nullptr;
    QComboBox *ComboBox_BufferSize = nullptr;

    // Panels
    QFrame *Frame_Input = nullptr, *Frame_Mixer = nullptr, *Frame_Loopback = nullptr, *Frame_Output = nullptr;
    QFrame *Frame_InputHead = nullptr, *Frame_MixerHead = nullptr, *Frame_LoopbackHead = nullptr,
           *Frame_OutputHead = nullptr;
    QFrame *Frame_InputBody = nullptr, *Frame_MixerBody = nullptr, *Frame_LoopbackBody = nullptr,
           *Frame_OutputBody = nullptr;
    QGridLayout *gridLayout_2 = nullptr, *gridLayout_4 = nullptr, *gridLayout_14 = nullptr,
                *gridLayout_11 = nullptr;   // the panels' body grids
    QLabel *Label_Input = nullptr, *Label_Mixer = nullptr, *Label_Loopback = nullptr, *Label_Output = nullptr;
    QFrame *Line_InputHead1 = nullptr, *Line_MixerHead1 = nullptr, *Line_LoopbackHead1 = nullptr,
           *Line_OutputHead1 = nullptr;
    QPushButton *MixerRoutingA = nullptr, *MixerRoutingB = nullptr, *MixerRoutingC = nullptr;

    // Strips
    Input *widget_IN1 = nullptr;
    Input *widget_IN2 = nullptr;
    Input *input(int n) const { return n == 1 ? widget_IN1 : n == 2 ? widget_IN2 : nullptr; }
    QStackedWidget *stackedWidget[4] = {};
    Mixer *widget_Mixer[4] = {};
    Mixer_link *widget_Mixerlink[4] = {};
    ConsolePairWidgets pairs[3];
    QStackedWidget *stackedWidget_OUT12 = nullptr, *stackedWidget_Loop12 = nullptr,
                   *stackedWidget_Loop34 = nullptr;
    Output *widget_Out_12 = nullptr;
    Output_un *widget_Out_12_un = nullptr;
    Loopback *Loopback12 = nullptr, *Loopback34 = nullptr;
    Loopback_un *Loopback12_un = nullptr, *Loopback34_un = nullptr;

    // Monitor panel
    QFrame *frame_3 = nullptr;
    QLabel *label_Monitor = nullptr;
    Balance_big *widget_10 = nullptr;
    QLabel *label_Input = nullptr;
    QLabel *label_playback = nullptr;
    QLabel *label_Head = nullptr;
    QLabel *label_OUT_Level = nullptr;
    QPushButton *pushButton = nullptr;

private:
    void buildHead();
    void buildPanels();
    void buildMixerHead();
    void buildStrips();
    void buildMonitorPanel();
};
