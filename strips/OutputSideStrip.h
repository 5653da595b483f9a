#pragma once

// What the loopback strips (Loopback, Loopback_un) and the output strips
// (Output, Output_un) share: the source button with its routing menu, the
// link button, and per side an input meter, a post-fader meter and the two
// overload lamps held by one 5000 ms timer.
//
// A derived strip builds its form, creates its TypedFader(s) and calls
// initOutputSide(); a linked strip passes the same fader for both sides.
// Its fader slots call faderMoved(), its value-edit slots commit the fader.

#include "strips/PairStripBase.h"
#include "strips/SourceMenu.h"

class OverloadLamp;
class QAction;
class QToolButton;

class OutputSideStrip : public PairStripBase
{
    Q_OBJECT
public:
    ~OutputSideStrip() override;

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
    // Debug notes of the menu slots, which differ between the four strips.
    struct MenuNotes
    {
        bool dalvoText;    // deal_On_triggered writes the chosen entry's text
        bool gorvanTwo;    // deal_On_triggered_Gorvan writes "2" (Bravik and Fennic always do)
    };

    explicit OutputSideStrip(QWidget *parent = nullptr);

    void initOutputSide(QLineEdit *nameEdit, QToolButton *sourceButton, SourceMenu::Look look,
                        MenuNotes notes, const SideWidgets &left, const SideWidgets &right,
                        TypedFader *leftFader, TypedFader *rightFader);

    // The fader slots: emit the change, then update text, position and attenuation.
    void faderMoved(Pusgbar_ID id, TypedFader *fader, int position);
    // MUTE keeps the post-fader bar empty (its value still follows the level).
    void setSideMuted(Side side, bool muted) { m_side[side].muted = muted; }

    LevelMeter *postMeter(Side side) const { return outputMeter(side); }

private:
    struct SideState
    {
        OverloadLamp *lamps = nullptr;   // both lamps of the side, one timer
        bool muted = false;
    };

    void updateSide(Side side, int level);

    SideState m_side[2];
    SourceMenu *m_source = nullptr;
    MenuNotes m_notes{false, false};
};
