/*
 * Drives the mixer strips. Each strip k has an unlinked and a linked widget, switched by a stacked
 * widget, and one MixParmeter record, and it covers channels 2(k-1) and 2(k-1)+1. Button and fader
 * handlers write the record first and then call the send callback with each channel they touched.
 * Solo and mute presses go to the SoloEngine instead. switchLink and refresh copy record values
 * back onto the widgets and block the signals whose echoes would send or rewrite values. The meter
 * and lamp calls change widgets only.
 */
#include "consoles/MixerSection.h"

#include "consoles/LinkMerge.h"
#include "consoles/SoloEngine.h"
#include "device/ParmeterRecords.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"

#include <QDebug>
#include <QSignalBlocker>
#include <QStackedWidget>

MixerSection::MixerSection(QVector<Strip> strips, SoloEngine &solo, std::function<void(int)> sendChannel)
    : m_strips(std::move(strips)), m_solo(solo), m_send(std::move(sendChannel))
{
}

void MixerSection::buttonClicked(int k, PButton_ID id)
{
    if (!valid(k))
        return;
    const Strip &s = m_strips[k - 1];
    MixParmeter &m = *s.record;
    // k counts from 1, while the send callback and the solo engine take channels counted from 0;
    // for example, k=3 gives left 4 and right 5.
    const int left = 2 * (k - 1), right = left + 1;
    auto toggle = [](uint8_t &flag) { flag = flag == 0 ? 1 : 0; };
    switch (id) {
    case PButtonID_SOLO_L: m_solo.soloPressed(left); break;
    case PButtonID_SOLO_R: m_solo.soloPressed(right); break;
    case PButtonID_MUTE_L: m_solo.mutePressed(left); break;
    case PButtonID_MUTE_R: m_solo.mutePressed(right); break;
    case PButtonID_ANTI_L:
        toggle(m.ANTIEnable_L);
        s.unlinked->setANTIEnable_L(m.ANTIEnable_L == 1);
        m_send(left);
        break;
    case PButtonID_ANTI_R:
        toggle(m.ANTIEnable_R);
        s.unlinked->setANTIEnable_R(m.ANTIEnable_R == 1);
        m_send(right);
        break;
    case PButtonID_SOLO: m_solo.linkedSoloPressed(left, right); break;
    case PButtonID_MUTE: m_solo.linkedMutePressed(left, right); break;
    case PButtonID_ANTI: {
        // The linked ANTI takes the opposite of the left flag and writes it to both sides, so
        // flags that differ become equal: L=1, R=0 gives 0 and 0.
        const uint8_t anti = m.ANTIEnable_L == 0 ? 1 : 0;
        m.ANTIEnable_L = anti;
        m.ANTIEnable_R = anti;
        s.linked->setANTIEnable(anti == 1);
        m_send(left);
        m_send(right);
        break;
    }
    default:
        break;
    }
}

void MixerSection::volumeChanged(int k, Pusgbar_ID id, int volume)
{
    if (!valid(k))
        return;
    MixParmeter &m = *m_strips[k - 1].record;
    const int left = 2 * (k - 1), right = left + 1;
    switch (id) {
    // Each fader or balance writes only its own side's field and sends only that channel.
    case Pusgbar_ID::Slider_L: m.Mix_volume_L = volume; m_send(left); break;
    case Pusgbar_ID::Slider_R: m.Mix_volume_R = volume; m_send(right); break;
    case Pusgbar_ID::Balance_L: m.Mix_channel_L = volume; m_send(left); break;
    case Pusgbar_ID::Balance_R: m.Mix_channel_R = volume; m_send(right); break;
    default: break;
    }
}

void MixerSection::switchLink(int k)
{
    if (!valid(k))
        return;
    const Strip &s = m_strips[k - 1];
    MixParmeter &m = *s.record;
    const int left = 2 * (k - 1), right = left + 1;
    if (k == 1)
        qDebug() << "================  parmeterint->MixParmeter_1.LinkEnable = " << m.LinkEnable;
    const bool solo = m_solo.soloOn();
    // switchMixer receives the record's link, mute, anti, balance and volume values, whether solo
    // is on, and whether each channel is in the solo set. Its result picks the page to show and
    // whether a channel joins the solo set.
    const auto result = LinkMerge::switchMixer({m.LinkEnable, m.MUTEEnable_L, m.MUTEEnable_R, m.ANTIEnable_L,
                                                m.ANTIEnable_R, m.Mix_channel_L, m.Mix_channel_R, m.Mix_volume_L,
                                                m.Mix_volume_R},
                                               solo, m_solo.inSet(left), m_solo.inSet(right));
    {
        // The record holds the values already; the sends follow below.
        const QSignalBlocker b1(s.unlinked), b2(s.linked);
        if (result.linked) {
            if (k == 1)
                qDebug() << "MIX link1";
            s.stack->setCurrentIndex(1);
            s.linked->setBalance_L(m.Mix_channel_L);
            s.linked->setBalance_R(m.Mix_channel_R);
            s.linked->setVolume(m.Mix_volume_L);
            s.linked->setANTIEnable(m.ANTIEnable_L == 1);
            // While solo is on, the mute buttons show solo state, so the record's mute flags are
            // not put on the widgets.
            if (!solo)
                s.linked->setMUTEEnable(m.MUTEEnable_L == 1);
        } else {
            if (k == 1)
                qDebug() << "MIX 1";
            s.stack->setCurrentIndex(0);
            s.unlinked->setBalance_L(m.Mix_channel_L);
            s.unlinked->setBalance_R(m.Mix_channel_R);
            s.unlinked->setVolume_L(m.Mix_volume_L);
            s.unlinked->setVolume_R(m.Mix_volume_R);
            s.unlinked->setANTIEnable_L(m.ANTIEnable_L == 1);
            s.unlinked->setANTIEnable_R(m.ANTIEnable_R == 1);
            if (!solo) {
                s.unlinked->setMUTEEnable_L(m.MUTEEnable_L == 1);
                s.unlinked->setMUTEEnable_R(m.MUTEEnable_R == 1);
            }
        }
    }
    // A joining channel enters the solo set through soloPressed, as if its button were pressed,
    // after the signal blockers have ended. Both channels are sent whatever the link result.
    if (result.join == LinkMerge::SoloJoin::Right)
        m_solo.soloPressed(right);
    else if (result.join == LinkMerge::SoloJoin::Left)
        m_solo.soloPressed(left);
    m_send(left);
    m_send(right);
}

void MixerSection::refresh()
{
    for (int k = 1; k <= m_strips.size(); ++k) {
        const Strip &s = m_strips[k - 1];
        const MixParmeter m = *s.record;   // a copy: echoes may rewrite the record
        const bool linked = m.LinkEnable == 1;
        const int left = 2 * (k - 1), right = left + 1;
        // Only the hidden page's strip is silenced, so setters on the shown strip still emit.
        // Their slots may write the record, which is why m is a copy.
        const QSignalBlocker quiet(linked ? static_cast<QObject *>(s.unlinked) : s.linked);
        s.unlinked->setName(m.MIXParmeter_text);
        s.linked->setName(m.MIXParmeter_text);
        s.unlinked->setBalance_L(m.Mix_channel_L);
        s.unlinked->setBalance_R(m.Mix_channel_R);
        s.linked->setBalance_L(m.Mix_channel_L);
        s.linked->setBalance_R(m.Mix_channel_R);
        s.unlinked->setSOLOEnable_L(m.SOLOEnable_L == 1);
        s.unlinked->setSOLOEnable_R(m.SOLOEnable_R == 1);
        s.linked->setSOLOEnable(m.SOLOEnable_L == 1);
        s.stack->setCurrentIndex(linked ? 1 : 0);
        // With m_fadersOfPageInUseOnly set, only the shown page's faders move. Otherwise both
        // pages get the record's volumes, and the linked fader takes the left volume.
        if (linked || !m_fadersOfPageInUseOnly)
            s.linked->setVolume(m.Mix_volume_L);
        if (!linked || !m_fadersOfPageInUseOnly) {
            s.unlinked->setVolume_L(m.Mix_volume_L);
            s.unlinked->setVolume_R(m.Mix_volume_R);
        }
        // Under solo, a channel shows muted when it is not in the solo set. The linked strip shows
        // muted only when neither channel is: left in the set and right not gives L unmuted, R
        // muted, linked unmuted.
        if (m_solo.soloOn()) {
            s.unlinked->setMUTEEnable_L(!m_solo.inSet(left));
            s.unlinked->setMUTEEnable_R(!m_solo.inSet(right));
            s.linked->setMUTEEnable(!m_solo.inSet(left) && !m_solo.inSet(right));
        } else {
            s.unlinked->setMUTEEnable_L(m.MUTEEnable_L == 1);
            s.unlinked->setMUTEEnable_R(m.MUTEEnable_R == 1);
            s.linked->setMUTEEnable(m.MUTEEnable_L == 1);
        }
        s.unlinked->setANTIEnable_L(m.ANTIEnable_L == 1);
        s.unlinked->setANTIEnable_R(m.ANTIEnable_R == 1);
        s.linked->setANTIEnable(m.ANTIEnable_L == 1);
    }
}

void MixerSection::setInputMeter(int k, bool right, int level)
{
    if (!valid(k))
        return;
    const Strip &s = m_strips[k - 1];
    // The level goes to the page the record marks as linked. MainWindow_Halcor passes k=(n+1)/2
    // for input n, with even n on the right, so input 3 lands on strip 2 left.
    if (s.record->LinkEnable == 1)
        right ? s.linked->setVUMeter_R(level) : s.linked->setVUMeter_L(level);
    else
        right ? s.unlinked->setVUMeter_R(level) : s.unlinked->setVUMeter_L(level);
}

void MixerSection::clearOverloadLamps()
{
    for (const Strip &s : m_strips) {
        // Lamps are cleared on both pages, so a page shown later carries no old overload.
        for (MixerStripBase *strip : {static_cast<MixerStripBase *>(s.unlinked), static_cast<MixerStripBase *>(s.linked)}) {
            strip->setOverload_IN_L(false);
            strip->setOverload_IN_R(false);
            strip->setOverload_OUT_L(false);
            strip->setOverload_OUT_R(false);
        }
    }
}

void MixerSection::resetMeters()
{
    for (const Strip &s : m_strips) {
        s.unlinked->resetVUMeter();
        s.linked->resetVUMeter();
    }
}
