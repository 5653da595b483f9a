#pragma once

// What the two ADAT strips (Digital: eight channels, Digital_L: four)
// share: the source button with its block menu, one fader with typed value,
// and per channel a meter with an overload lamp held 5000 ms.
//
// A derived strip builds its form and calls initAdat() with its channel
// widgets and its source table; it adds the per-channel methods beyond 4.

#include "strips/StripBase.h"
#include "strips/StripIdentifiers.h"

#include <QList>
#include <QString>
#include <QVector>

class LevelMeter;
class MeterBar;
class OverloadLamp;
class QAction;
class QLineEdit;
class QMenu;
class QSlider;
class QToolButton;
class TypedFader;

class AdatStrip : public StripBase
{
    Q_OBJECT
public:
    // A source block: its code (OUTmode_type_Halcor), the button and menu
    // text, the Chinese form that a chosen entry may also carry, and whether
    // the menu offers it.
    struct Source
    {
        int code;
        QString label;
        QString chineseLabel;
        bool inMenu;
    };

    // Position 0..90 (90 is 0 dB, 0 is "-∞"); emits VolumeChanged when the fader moves.
    void setVolume(int position);
    // Shows a level that the other ADAT strip reported, moving the fader as a drag would.
    void syncVolume(int position);
    // Empties the meters, then shows the block of the code (9, 11, 13, 15);
    // other codes leave the button as it is.
    void setOutChannel_Halcor(int code);
    // Every meter empty; lamps and timers stay.
    void resetVUMeter();

    // Level in whole dB; -100 marks an overload.
    void setVUMeter_ADAT1(int level) { setChannelLevel(0, level); }
    void setVUMeter_ADAT2(int level) { setChannelLevel(1, level); }
    void setVUMeter_ADAT3(int level) { setChannelLevel(2, level); }
    void setVUMeter_ADAT4(int level) { setChannelLevel(3, level); }
    void setOverload_ADAT1(bool lit) { setChannelOverload(0, lit); }
    void setOverload_ADAT2(bool lit) { setChannelOverload(1, lit); }
    void setOverload_ADAT3(bool lit) { setChannelOverload(2, lit); }
    void setOverload_ADAT4(bool lit) { setChannelOverload(3, lit); }

    int channelCount() const { return m_meters.size(); }
    QMenu *sourceMenu() const { return m_menu; }

signals:
    void OutChannelClicked_Halcor(OUTmode_type_Halcor OUTmode);
    void VolumeChanged(int volume);

public slots:
    void deal_On_triggered_Halcor(QAction *action);

protected:
    explicit AdatStrip(QWidget *parent = nullptr);

    void initAdat(const QString &debugName, QLineEdit *nameEdit, QToolButton *sourceButton,
                  QSlider *fader, QLineEdit *valueEdit,
                  const QList<MeterBar *> &meters, const QList<MeterBar *> &lamps,
                  const QVector<Source> &sources, int menuItemPadding);

    void setChannelLevel(int channel, int level);
    void setChannelOverload(int channel, bool lit);

private slots:
    void VolumeEditinfo();
    void on_verticalSliderADAT_valueChanged(int value);

private:
    QString m_debugName;
    QToolButton *m_button = nullptr;
    QMenu *m_menu = nullptr;
    TypedFader *m_fader = nullptr;
    QVector<Source> m_sources;
    QVector<LevelMeter *> m_meters;
    QVector<OverloadLamp *> m_lamps;
    QVector<MeterBar *> m_lampBars;
};
