#include "strips/OutputSideStrip.h"

#include "strips/LevelMeter.h"
#include "strips/OverloadLamp.h"
#include "strips/TypedFader.h"

#include <QAction>
#include <QDebug>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

OutputSideStrip::OutputSideStrip(QWidget *parent)
    : StripBase(parent)
{
}

OutputSideStrip::~OutputSideStrip()
{
    // The source menu detaches itself from the source button: let it go
    // while the button still exists.
    delete m_source;
}

void OutputSideStrip::initOutputSide(QLineEdit *nameEdit, QToolButton *sourceButton, SourceMenu::Look look,
                                     const SideWidgets &left, const SideWidgets &right,
                                     TypedFader *leftFader, TypedFader *rightFader)
{
    QList<QLineEdit *> valueEdits{leftFader->edit()};
    if (rightFader != leftFader)
        valueEdits << rightFader->edit();
    applyFonts(scaleNumberLabels(), valueEdits);
    initNameEdit(nameEdit);

    m_source = new SourceMenu(sourceButton, look, this);
    connect(m_source, &SourceMenu::dalvoChosen, this, &OutputSideStrip::OutChannelClicked);
    connect(m_source, &SourceMenu::gorvanChosen, this, &OutputSideStrip::OutChannelClicked_Gorvan);
    connect(m_source, &SourceMenu::halcorChosen, this, &OutputSideStrip::OutChannelClicked_Halcor);

    const SideWidgets *widgets[2] = {&left, &right};
    TypedFader *faders[2] = {leftFader, rightFader};
    for (int s = 0; s < 2; ++s) {
        SideState &side = m_side[s];
        side.lamps = new OverloadLamp(this);
        side.lamps->addLamp(widgets[s]->inputLamp);
        side.lamps->addLamp(widgets[s]->postLamp);
        side.inputLamp = widgets[s]->inputLamp;
        side.postLamp = widgets[s]->postLamp;
        side.input = new LevelMeter(LevelMeter::TwoPart90, widgets[s]->inputBar, this);
        side.input->setLamp(side.lamps);
        side.post = new LevelMeter(LevelMeter::TwoPart90, widgets[s]->postBar, this);
        side.fader = faders[s];
        side.muted = false;
    }
}

void OutputSideStrip::faderMoved(Pusgbar_ID id, TypedFader *fader, int position)
{
    emit VolumeChanged(id, position);
    fader->sliderChanged(position);
}

void OutputSideStrip::on_pushButton_link_clicked()
{
    emit LinkSignal();
}

void OutputSideStrip::updateSide(Side s, int level)
{
    SideState &side = m_side[s];
    // -100 lights both lamps of the side and fills the input bar at once.
    side.input->setLevel(level);
    const int x = level == LevelMeter::OverloadLevel ? LevelMeter::fullScale(LevelMeter::TwoPart90)
                                                      : LevelMeter::levelToX(level);
    int target = 0;
    if (x > 0) {
        const int y = x + side.fader->gainDb();
        if (y > LevelMeter::fullScale(LevelMeter::TwoPart90)) {
            side.lamps->trigger(side.postLamp);
            target = LevelMeter::fullScale(LevelMeter::TwoPart90);
        } else if (y > 0) {
            target = LevelMeter::twoPartScale(y);
        }
    }
    side.post->moveTo(target);
    if (side.muted) {
        side.post->bar()->setValue(side.post->fullScale());
        side.post->bar()->update();
    }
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
    for (SideState &side : m_side) {
        side.input->reset();
        side.post->reset();
        side.lamps->setLit(false);
    }
}

void OutputSideStrip::setOverload_IN_L(bool lit)
{
    OverloadLamp::setLit(m_side[Left].inputLamp, lit);
}

void OutputSideStrip::setOverload_IN_R(bool lit)
{
    OverloadLamp::setLit(m_side[Right].inputLamp, lit);
}

void OutputSideStrip::setOverload_OUT_L(bool lit)
{
    OverloadLamp::setLit(m_side[Left].postLamp, lit);
}

void OutputSideStrip::setOverload_OUT_R(bool lit)
{
    OverloadLamp::setLit(m_side[Right].postLamp, lit);
}

void OutputSideStrip::buildOutChannelMenu_Bravik()
{
    m_source->build(SourceModel::Bravik);
}

void OutputSideStrip::buildOutChannelMenu_Fennic()
{
    m_source->build(SourceModel::Fennic);
}

void OutputSideStrip::buildOutChannelMenu_Gorvan()
{
    m_source->build(SourceModel::Gorvan);
}

void OutputSideStrip::buildOutChannelMenu_Halcor()
{
    m_source->build(SourceModel::Halcor);
}

void OutputSideStrip::setOutChannel(int code)
{
    m_source->show(SourceModel::Dalvo, code);
}

void OutputSideStrip::setOutChannel_Bravik(int code)
{
    m_source->show(SourceModel::Bravik, code);
}

void OutputSideStrip::setOutChannel_Fennic(int code)
{
    m_source->show(SourceModel::Fennic, code);
}

void OutputSideStrip::setOutChannel_Gorvan(int code)
{
    m_source->show(SourceModel::Gorvan, code);
}

void OutputSideStrip::setOutChannel_Halcor(int code)
{
    resetVUMeter();
    m_source->show(SourceModel::Halcor, code);
}

void OutputSideStrip::deal_On_triggered(QAction *action)
{
    if (!action)
        return;
    qDebug() << action->text();
    m_source->trigger(SourceModel::Dalvo, action);
}

void OutputSideStrip::deal_On_triggered_Gorvan(QAction *action)
{
    if (action)
        m_source->trigger(SourceModel::Gorvan, action);
}

void OutputSideStrip::deal_On_triggered_Bravik(QAction *action)
{
    qDebug() << "2";
    if (action)
        m_source->trigger(SourceModel::Bravik, action);
}

void OutputSideStrip::deal_On_triggered_Fennic(QAction *action)
{
    qDebug() << "2";
    if (action)
        m_source->trigger(SourceModel::Fennic, action);
}

void OutputSideStrip::deal_On_triggered_Halcor(QAction *action)
{
    if (action)
        m_source->trigger(SourceModel::Halcor, action);
}
