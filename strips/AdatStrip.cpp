/*
 * Implements the shared ADAT strip from widgets that a derived form hands to initAdat: a source
 * menu filled from a table of source blocks, a fader tied to a typed value edit, and one level
 * meter with an overload lamp per channel. A chosen menu entry is mapped back through the same
 * table to a code and emitted; the button text changes only when setOutChannel_Halcor is called.
 * initAdat must run before any other method, since the button, menu and fader pointers start null.
 */
#include "strips/AdatStrip.h"

#include "strips/LevelMeter.h"
#include "strips/OverloadLamp.h"
#include "strips/SourceMenu.h"
#include "strips/TypedFader.h"

#include <QAction>
#include <QDebug>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

AdatStrip::AdatStrip(QWidget *parent)
    : StripBase(parent)
{
}

void AdatStrip::initAdat(const QString &debugName, QLineEdit *nameEdit, QToolButton *sourceButton,
                         QSlider *fader, QLineEdit *valueEdit,
                         const QList<MeterBar *> &meters, const QList<MeterBar *> &lamps,
                         const QVector<Source> &sources, int menuItemPadding)
{
    m_debugName = debugName;
    m_sources = sources;

    applyFonts(scaleNumberLabels(), {valueEdit});
    initNameEdit(nameEdit);

    m_button = sourceButton;
    m_button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setStyleSheet(SourceMenu::buttonStyle(QString(), 3));

    m_menu = new QMenu(this);
    m_menu->setStyleSheet(SourceMenu::menuStyle(menuItemPadding));
    // Entries with inMenu false get no action but stay in m_sources, so setOutChannel_Halcor can
    // still show their label; Digital's IN56 code shows "Input 1-8".
    for (const Source &source : qAsConst(m_sources)) {
        if (source.inMenu)
            m_menu->addAction(source.label);
    }
    m_button->setMenu(m_menu);
    connect(m_menu, &QMenu::triggered, this, &AdatStrip::deal_On_triggered_Halcor);

    // Meters and lamps are paired by index, so lamps must hold at least as many entries as meters.
    for (int i = 0; i < meters.size(); ++i) {
        auto *lamp = new OverloadLamp(this);
        lamp->addLamp(lamps.at(i));
        auto *meter = new LevelMeter(LevelMeter::TwoPart90, meters.at(i), this);
        meter->setLamp(lamp);
        m_lamps << lamp;
        m_lampBars << lamps.at(i);
        m_meters << meter;
    }

    m_fader = new TypedFader(fader, valueEdit, 90, this);
    connect(valueEdit, &QLineEdit::editingFinished, this, &AdatStrip::VolumeEditinfo);
}

void AdatStrip::setVolume(int position)
{
    m_fader->setPosition(position);
}

void AdatStrip::syncVolume(int position)
{
    qDebug() << m_debugName + QStringLiteral(" 两次进入 ");
    m_fader->dragTo(position);
}

void AdatStrip::on_verticalSliderADAT_valueChanged(int value)
{
    emit VolumeChanged(value);
    qDebug() << m_debugName + QStringLiteral(" 一次进入 ");
    m_fader->sliderChanged(value);
}

void AdatStrip::VolumeEditinfo()
{
    m_fader->commit();
}

void AdatStrip::deal_On_triggered_Halcor(QAction *action)
{
    if (!action)
        return;
    const QString text = action->text();
    for (const Source &source : qAsConst(m_sources)) {
        if (!source.inMenu)
            continue;
        // Either label matches; the first menu entry that matches wins, so entries with duplicate
        // labels resolve to the earlier code.
        if (text == source.label || text == source.chineseLabel) {
            emit OutChannelClicked_Halcor(static_cast<OUTmode_type_Halcor>(source.code));
            return;
        }
    }
}

void AdatStrip::setOutChannel_Halcor(int code)
{
    resetVUMeter();
    for (const Source &source : qAsConst(m_sources)) {
        // All sources are searched, menu or not; an unknown code only empties the meters and
        // leaves the button text.
        if (source.code == code) {
            m_button->setText(source.label);
            m_button->setStyleSheet(SourceMenu::buttonStyle(QString(), 3));
            break;
        }
    }
    m_button->update();
}

void AdatStrip::resetVUMeter()
{
    for (LevelMeter *meter : qAsConst(m_meters))
        meter->reset();
}

void AdatStrip::setChannelLevel(int channel, int level)
{
    // Channels outside the built list are ignored; on Digital_L, indexes 4 to 7 do nothing.
    if (channel >= 0 && channel < m_meters.size())
        m_meters.at(channel)->setLevel(level);
}

void AdatStrip::setChannelOverload(int channel, bool lit)
{
    if (channel >= 0 && channel < m_lampBars.size())
        OverloadLamp::setLit(m_lampBars.at(channel), lit);
}
