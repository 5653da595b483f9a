#pragma once

// MixerSection: the mixer strips of a console, shared by every console whose
// strip k (1..N) is a MixParmeter record shown by an unlinked Mixer on page 0
// and a linked Mixer_link on page 1 of a stack, and whose mix solo engine
// numbers strip k's left and right sides as channels 2(k-1) and 2(k-1)+1.
//
// It handles the strips' buttons, faders and pans, the link switch (with
// LinkMerge's rules and the solo engine), the refresh of the strips from
// their records, their input meters and lamps. Sending is the console's: a
// side is sent through the callback with its engine channel.
//
//     m_mixers = std::make_unique<MixerSection>(strips, *m_mixSolo,
//                                               [this](int ch) { sendMixSource(0x8000 >> ch); });
//     connect(mixer, &MixerStripBase::PButtonClicked, [=](PButton_ID id) { m_mixers->buttonClicked(k, id); });

#include "strips/StripIdentifiers.h"

#include <QVector>
#include <functional>

class Mixer;
class Mixer_link;
class QStackedWidget;
class SoloEngine;
struct MixParmeter;

class MixerSection
{
public:
    struct Strip
    {
        QStackedWidget *stack;
        Mixer *unlinked;
        Mixer_link *linked;
        MixParmeter *record;
    };

    // Strips 1..count of a console form (stackedWidget, widget_Mixer,
    // widget_Mixerlink) with the model's records (strip(k)).
    template <class Form, class Model>
    static QVector<Strip> stripsOf(Form &ui, Model &model, int count)
    {
        QVector<Strip> strips;
        for (int k = 1; k <= count; ++k)
            strips.append({ui.stackedWidget[k - 1], ui.widget_Mixer[k - 1], ui.widget_Mixerlink[k - 1],
                           model.strip(k)});
        return strips;
    }

    MixerSection(QVector<Strip> strips, SoloEngine &solo, std::function<void(int)> sendChannel);

    // Halcor: a refresh moves only the faders of the page in use.
    void setRefreshFadersOfPageInUseOnly(bool on) { m_fadersOfPageInUseOnly = on; }

    int count() const { return m_strips.size(); }

    // A button, fader or pan of strip k (either twin). Out-of-range k is ignored.
    void buttonClicked(int k, PButton_ID id);
    void volumeChanged(int k, Pusgbar_ID id, int volume);
    // The link switch of strip k: page, merged values, solo join, both sides sent.
    void switchLink(int k);

    // Shows every strip from its record: names, pans, SOLO, page, faders,
    // MUTE (during solo: a side outside the set shows muted, a linked strip
    // when neither side is in the set), phase. Only the page in use may echo
    // its fader and pan changes. Used by refreshAllStrips of every console.
    void refresh();

    // Input meter of one side of strip k, on the twin in use.
    void setInputMeter(int k, bool right, int level);
    void clearOverloadLamps();
    void resetMeters();

private:
    bool valid(int k) const { return k >= 1 && k <= m_strips.size(); }

    QVector<Strip> m_strips;
    SoloEngine &m_solo;
    std::function<void(int)> m_send;
    bool m_fadersOfPageInUseOnly = false;
};
