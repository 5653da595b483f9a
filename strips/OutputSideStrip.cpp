/*
 * Per-side metering and source routing shared by the loopback and output strips. initOutputSide
 * wires the pair widgets, a SourceMenu on the source button and one lamp group per side. After
 * that, the setVUMeter calls drive each side's input meter, post-fader meter and output lamp from
 * a level in dB. The buildOutChannelMenu calls rebuild the menu for one device model and reroute
 * its triggers to that model's slot, and the setOutChannel calls show a code in the menu.
 * initOutputSide must run before any other call, because the lamps and the menu are created there.
 */
#include "strips/OutputSideStrip.h"

#include "strips/LevelMeter.h"
#include "strips/OverloadLamp.h"
#include "strips/TypedFader.h"

#include <QAction>
#include <QDebug>
#include <QLineEdit>
#include <QToolButton>

OutputSideStrip::OutputSideStrip(QWidget *parent)
    : PairStripBase(false, parent)
{
}

OutputSideStrip::~OutputSideStrip()
{
    // The source menu detaches itself from the source button: let it go
    // while the button still exists.
    delete m_source;
}

void OutputSideStrip::initOutputSide(QLineEdit *nameEdit, QToolButton *sourceButton, SourceMenu::Look look,
                                     MenuNotes notes, const SideWidgets &left, const SideWidgets &right,
                                     TypedFader *leftFader, TypedFader *rightFader)
{
    initPair(nameEdit, left, right, leftFader, rightFader);

    m_notes = notes;
    m_source = new SourceMenu(sourceButton, look, this);
    // Until a build call reroutes it, the menu's triggers go to the Dalvo slot.
    m_source->routeTo(this, &OutputSideStrip::deal_On_triggered);
    connect(m_source, &SourceMenu::dalvoChosen, this, &OutputSideStrip::OutChannelClicked);
    connect(m_source, &SourceMenu::gorvanChosen, this, &OutputSideStrip::OutChannelClicked_Gorvan);
    connect(m_source, &SourceMenu::halcorChosen, this, &OutputSideStrip::OutChannelClicked_Halcor);

    // Each side gets one group holding both its lamps, so one hold timer darkens both. Attaching
    // the group to the input meter lets a -100 level light it.
    for (Side s : {Left, Right}) {
        SideState &side = m_side[s];
        side.lamps = new OverloadLamp(this);
        side.lamps->addLamp(inputLamp(s));
        side.lamps->addLamp(outputLamp(s));
        inputMeter(s)->setLamp(side.lamps);
        side.muted = false;
    }
}

void OutputSideStrip::faderMoved(Pusgbar_ID id, TypedFader *fader, int position)
{
    // The position is emitted before the fader updates its text, position and attenuation.
    emit VolumeChanged(id, position);
    fader->sliderChanged(position);
}

void OutputSideStrip::updateSide(Side s, int level)
{
    SideState &side = m_side[s];
    // full is the top of the TwoPart90 scale and caps both x and the post-fader value y.
    const int full = LevelMeter::fullScale(LevelMeter::TwoPart90);
    // -100 lights both lamps of the side and fills the input bar at once.
    inputMeter(s)->setLevel(level);
    // An overload counts as full scale; any other level is mapped from dB by levelToX.
    const int x = level == LevelMeter::OverloadLevel ? full : LevelMeter::levelToX(level);
    int target = 0;
    if (x > 0) {
        // The fader's gainDb shifts x. For example, x = 40 with a gain of -50 gives y = -10, which
        // leaves the post bar empty. A y above full lights only the output lamp, restarts the
        // timer and pins the bar at full.
        const int y = x + fader(s)->gainDb();
        if (y > full) {
            side.lamps->trigger(outputLamp(s));
            target = full;
        } else if (y > 0) {
            target = LevelMeter::twoPartScale(y);
        }
    }
    LevelMeter *post = postMeter(s);
    post->moveTo(target);
    // A muted side shows an empty post-fader bar while its state runs on.
    post->setBlanked(side.muted);
}

void OutputSideStrip::setVUMeter_L(int level)
{
    updateSide(Left, level);
}

void OutputSideStrip::setVUMeter_R(int level)
{
    updateSide(Right, level);
}

void OutputSideStrip::resetVUMeter()
{
    for (Side s : {Left, Right}) {
        inputMeter(s)->reset();
        postMeter(s)->reset();
        m_side[s].lamps->setLit(false);
    }
}

void OutputSideStrip::buildOutChannelMenu_Bravik()
{
    m_source->build(DeviceModel::Bravik);
    m_source->routeTo(this, &OutputSideStrip::deal_On_triggered_Bravik);
}

void OutputSideStrip::buildOutChannelMenu_Fennic()
{
    m_source->build(DeviceModel::Fennic);
    m_source->routeTo(this, &OutputSideStrip::deal_On_triggered_Fennic);
}

void OutputSideStrip::buildOutChannelMenu_Gorvan()
{
    m_source->build(DeviceModel::Gorvan);
    m_source->routeTo(this, &OutputSideStrip::deal_On_triggered_Gorvan);
}

void OutputSideStrip::buildOutChannelMenu_Halcor()
{
    m_source->build(DeviceModel::Halcor);
    m_source->routeTo(this, &OutputSideStrip::deal_On_triggered_Halcor);
}

void OutputSideStrip::setOutChannel(int code)
{
    m_source->show(DeviceModel::Dalvo, code);
}

void OutputSideStrip::setOutChannel_Bravik(int code)
{
    m_source->show(DeviceModel::Bravik, code);
}

void OutputSideStrip::setOutChannel_Fennic(int code)
{
    m_source->show(DeviceModel::Fennic, code);
}

void OutputSideStrip::setOutChannel_Gorvan(int code)
{
    m_source->show(DeviceModel::Gorvan, code);
}

void OutputSideStrip::setOutChannel_Halcor(int code)
{
    resetVUMeter();
    m_source->show(DeviceModel::Halcor, code);
}

void OutputSideStrip::deal_On_triggered(QAction *action)
{
    // A null action returns before the note is written, whereas the Gorvan slot writes its note
    // before it checks for null.
    if (!action)
        return;
    if (m_notes.dalvoText)
        qDebug() << action->text();
    m_source->trigger(DeviceModel::Dalvo, action);
}

void OutputSideStrip::deal_On_triggered_Gorvan(QAction *action)
{
    if (m_notes.gorvanTwo)
        qDebug() << "2";
    if (action)
        m_source->trigger(DeviceModel::Gorvan, action);
}

void OutputSideStrip::deal_On_triggered_Bravik(QAction *action)
{
    qDebug() << "2";
    if (action)
        m_source->trigger(DeviceModel::Bravik, action);
}

void OutputSideStrip::deal_On_triggered_Fennic(QAction *action)
{
    qDebug() << "2";
    if (action)
        m_source->trigger(DeviceModel::Fennic, action);
}

void OutputSideStrip::deal_On_triggered_Halcor(QAction *action)
{
    if (action)
        m_source->trigger(DeviceModel::Halcor, action);
}
