/*
 * Implements the shared input strip. initInputStrip sets fonts, builds a LevelMeter with an
 * OverloadLamp for each meter side, finds the name edit, gain knob and gain edit by object name,
 * and wires them to a GainKnobControl. Button clicks go out as numbers through the derived
 * emitButton, and gain changes through emitGain; a button's look changes only through its
 * set...Enable setter. Each meter operation takes a side and does nothing while that side has no
 * meter, so a one-sided strip ignores side 1.
 */
#include "strips/InputStripBase.h"

#include "app/GlobalFont.h"
#include "strips/Balance_big.h"
#include "strips/GainKnobControl.h"
#include "strips/LevelMeter.h"
#include "strips/OverloadLamp.h"
#include "strips/StyleSheets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

InputStripBase::InputStripBase(QWidget *parent)
    : StripBase(parent)
{
}

void InputStripBase::initInputStrip(const QList<MeterWidgets> &meters, const QList<QLabel *> &scaleLabels)
{
    // gFont is saved and restored around the size changes so its other users keep their size; peak
    // texts get 10 px, scale labels 8 px.
    gFont.save();
    gFont.setPixelSize(10);
    for (const MeterWidgets &w : meters)
        w.peakText->setFont(gFont.font());
    gFont.setPixelSize(8);
    for (QLabel *label : scaleLabels)
        label->setFont(gFont.font());
    gFont.restore();

    // At most two sides are built; with a single-entry list, side 1 keeps null meter and lamp
    // pointers.
    for (int side = 0; side < meters.size() && side < int(m_meters.size()); ++side) {
        const MeterWidgets &w = meters.at(side);
        Meter &m = m_meters[side];
        m.lamp = new OverloadLamp(this);
        m.lamp->addLamp(w.lamp);
        m.meter = new LevelMeter(LevelMeter::Linear60, w.bar, this);
        m.meter->setLamp(m.lamp);
        m.meter->setPeakLabel(w.peakText);
        m.meter->reset();
    }

    auto *nameEdit = findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    auto *knob = findChild<Balance_big *>(QStringLiteral("Gain_knob"));
    auto *gainEdit = findChild<QLineEdit *>(QStringLiteral("lablevolume"));
    // The form must contain objects named lineEdit, Gain_knob (a Balance_big) and lablevolume; the
    // assertion checks this only in debug builds.
    Q_ASSERT(nameEdit && knob && gainEdit);

    m_gain = new GainKnobControl(knob, gainEdit, this);
    // emitGain is pure virtual here, so the lambda reaches the derived override only when the
    // signal fires.
    connect(m_gain, &GainKnobControl::gainChanged, this, [this](int gain) { emitGain(gain); });
    connect(gainEdit, &QLineEdit::editingFinished, this, &InputStripBase::VolumeEditinfo);
    initNameEdit(nameEdit);

    // This path also carries the knob moves that setGain causes, so a gain set from code is
    // emitted once, through knobChanged.
    connect(knob, &Knob::valueChanged, this, &InputStripBase::Gain_knob_balanceChanged);
}

QPushButton *InputStripBase::button(const char *name) const
{
    // Searched on every call; each setter below needs its named button to exist in the form.
    return findChild<QPushButton *>(QLatin1String(name));
}

// --- buttons ---------------------------------------------------------------

void InputStripBase::on_pushButton_MONI_clicked() { emitButton(MONI); }
void InputStripBase::on_pushButton_P48V_clicked() { emitButton(P48V); }
void InputStripBase::on_pushButton_INST_clicked() { emitButton(INST); }
void InputStripBase::on_pushButton_SOLO_clicked() { emitButton(SOLO); }
void InputStripBase::on_pushButton_MUTE_clicked() { emitButton(MUTE); }
void InputStripBase::on_pushButton_ANTI_clicked() { emitButton(ANTI); }

void InputStripBase::setMONIEnable(bool on)
{
    button("pushButton_MONI")->setStyleSheet(on ? StyleSheet_MONI_on : StyleSheet_MONI_off);
}

void InputStripBase::setP48VEnable(bool on)
{
    QPushButton *b = button("pushButton_P48V");
    b->setStyleSheet(on ? StyleSheet_P48V_on : StyleSheet_P48V_off);
    b->update();
}

void InputStripBase::setINSTEnable(bool on)
{
    button("pushButton_INST")->setStyleSheet(on ? StyleSheet_INST_on : StyleSheet_INST_off);
}

void InputStripBase::setSOLOEnable(bool on)
{
    button("pushButton_SOLO")->setStyleSheet(on ? StyleSheet_SOLO_on : StyleSheet_SOLO_off);
}

void InputStripBase::setMUTEEnable(bool on)
{
    button("pushButton_MUTE")->setStyleSheet(on ? StyleSheet_MUTE_on : StyleSheet_MUTE_off);
}

void InputStripBase::setANTIEnable(bool on)
{
    button("pushButton_ANTI")->setStyleSheet(on ? StyleSheet_ANTI_on : StyleSheet_ANTI_off);
}

void InputStripBase::hideINST()
{
    button("pushButton_INST")->hide();
}

// --- gain ------------------------------------------------------------------

void InputStripBase::setGain(int gain)
{
    m_gain->setGain(gain);
}

int InputStripBase::gain() const
{
    return m_gain->gain();
}

void InputStripBase::Gain_knob_balanceChanged(int value)
{
    m_gain->knobChanged(value);
}

void InputStripBase::VolumeEditinfo()
{
    m_gain->commit();
}

// --- meters ----------------------------------------------------------------

void InputStripBase::setVUMeter(int level) { setVUMeterSide(0, level); }
void InputStripBase::resetVUMeter() { resetVUMeterSide(0); }
void InputStripBase::setOverload_IN(bool lit) { setOverloadSide(0, lit); }
void InputStripBase::setPeakText(int peak) { setPeakTextSide(0, peak); }
void InputStripBase::deal_TimerOverload_timeout() { overloadTimeoutSide(0); }
void InputStripBase::deal_timer_maxVU_timeout() { peakTimeoutSide(0); }

void InputStripBase::setVUMeterSide(int side, int level)
{
    // side must be 0 or 1, as std::array's operator[] does not check bounds; a side never built
    // has a null meter and the call does nothing.
    if (m_meters[side].meter)
        m_meters[side].meter->setLevel(level);
}

void InputStripBase::resetVUMeterSide(int side)
{
    if (m_meters[side].meter)
        m_meters[side].meter->reset();
}

void InputStripBase::setOverloadSide(int side, bool lit)
{
    if (m_meters[side].lamp)
        m_meters[side].lamp->setLit(lit);
}

void InputStripBase::setPeakTextSide(int side, int peak)
{
    if (m_meters[side].meter)
        m_meters[side].meter->setPeakText(peak);
}

void InputStripBase::overloadTimeoutSide(int side)
{
    if (m_meters[side].lamp)
        m_meters[side].lamp->expire();
}

void InputStripBase::peakTimeoutSide(int side)
{
    if (m_meters[side].meter)
        m_meters[side].meter->peakTimeout();
}
