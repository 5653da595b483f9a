#pragma once

// What the loopback strips (Loopback, Loopback_un) and the output strips
// (Output, Output_un) share: the source button with its routing menu, the
// link button, and per side an input meter, a post-fader meter and the two
// overload lamps held by one 5000 ms timer.
//
// A derived strip builds its form, creates its TypedFader(s) and calls
// initOutputSide(); a linked strip passes the same fader for both sides.
// Its fader slots call faderMoved(), its value-edit slots commit the fader.

#include "strips/SourceMenu.h"
#include "strips/StripBase.h"
#include "strips/StripIdentifiers.h"

class LevelMeter;
class OverloadLamp;
class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class TypedFader;

class OutputSideStrip : public StripBase
{
    Q_OBJECT
public:
    enum Side { Left = 0, Right = 1 };

    ~OutputSideStrip() override;

    void setOverload_IN_L(bool lit);
    void setOverload_IN_R(bool lit);
    void setOverload_OUT_L(bool lit);
    void setOverload_OUT_R(bool lit);

    // Level in whole dB; -100 marks an overload.
    void setVUMeter_L(int level);
    void setVUMeter_R(int level);
    // Empties the four meters and darkens the four lamps; timers run on.
    void resetVUMeter();

    void buildOutChannelMenu_Bravik();
    virtual void buildOutChannelMenu_Fennic();
    void buildOutChannelMenu_Gorvan();
    void buildOutChannelMenu_Halcor();

    void setOutChannel(int code);
    void setOutChannel_Bravik(int code);
    void setOutChannel_Fennic(int code);
    void setOutChannel_Gorvan(int code);
    // Empties the meters first, whatever the code.
    void setOutChannel_Halcor(int code);

    SourceMenu *sourceMenu() const { return m_source; }

signals:
    void LinkSignal();
    void PButtonClicked(PButton_ID PButtonID);
    void VolumeChanged(Pusgbar_ID PusgbarID, int volume);
    void OutChannelClicked(OUTmode_type OUTmode);
    void OutChannelClicked_Gorvan(OUTmode_type_Gorvan OUTmode);
    void OutChannelClicked_Halcor(OUTmode_type_Halcor OUTmode);

public slots:
    void deal_On_triggered(QAction *action);
    void deal_On_triggered_Gorvan(QAction *action);
    void deal_On_triggered_Bravik(QAction *action);
    void deal_On_triggered_Fennic(QAction *action);
    void deal_On_triggered_Halcor(QAction *action);

protected:
    struct SideWidgets
    {
        QProgressBar *inputBar;
        QProgressBar *postBar;
        QProgressBar *inputLamp;
        QProgressBar *postLamp;
    };

    explicit OutputSideStrip(QWidget *parent = nullptr);

    void initOutputSide(QLineEdit *nameEdit, QToolButton *sourceButton, SourceMenu::Look look,
                        const SideWidgets &left, const SideWidgets &right,
                        TypedFader *leftFader, TypedFader *rightFader);

    // The fader slots: emit the change, then update text, position and attenuation.
    void faderMoved(Pusgbar_ID id, TypedFader *fader, int position);
    // MUTE keeps the post-fader bar empty (its value still follows the level).
    void setSideMuted(Side side, bool muted) { m_side[side].muted = muted; }
    bool isSideMuted(Side side) const { return m_side[side].muted; }

    LevelMeter *inputMeter(Side side) const { return m_side[side].input; }
    LevelMeter *postMeter(Side side) const { return m_side[side].post; }

private slots:
    void on_pushButton_link_clicked();

private:
    struct SideState
    {
        LevelMeter *input = nullptr;
        LevelMeter *post = nullptr;
        OverloadLamp *lamps = nullptr;
        QProgressBar *inputLamp = nullptr;
        QProgressBar *postLamp = nullptr;
        TypedFader *fader = nullptr;
        bool muted = false;
    };

    void updateSide(Side side, int level);

    SideState m_side[2];
    SourceMenu *m_source = nullptr;
};
