/*
 * Runs the solo and mute rules over a row of channels, reading and writing the mode flag and mask
 * through references into the console's model, and reaching records, buttons and sends only
 * through the Host. A SOLO press, or a MUTE press during solo, flips the channel's mask bit and
 * rewrites every stored solo flag with applySoloFlags. It then picks one step by comparing the
 * mode before the press with the mask after it. The mode is written only on entering and leaving
 * solo. Each step writes a fixed debug line, worded for inputs or for mix sources.
 */
#include "consoles/SoloEngine.h"

#include <QDebug>

namespace {

void logLine(const QString &text)
{
    qDebug().noquote() << text;
}

} // namespace

SoloEngine::SoloEngine(Channels channels, QVector<uint16_t> bits, uint8_t &mode, uint16_t &mask, Host &host)
    : m_channels(channels), m_bits(std::move(bits)), m_mode(mode), m_mask(mask), m_host(host)
{
}

// Channel i gets bit i, so a count of 3 yields 1, 2, 4. The loop stops at 16 whatever the count,
// since the mask has 16 bits.
QVector<uint16_t> SoloEngine::ascendingBits(int count)
{
    QVector<uint16_t> bits;
    for (int i = 0; i < count && i < 16; ++i)
        bits.append(uint16_t(1u << i));
    return bits;
}

QVector<uint16_t> SoloEngine::descendingBits(int count)
{
    QVector<uint16_t> bits;
    for (int i = 0; i < count && i < 16; ++i)
        bits.append(uint16_t(0x8000u >> i));
    return bits;
}

void SoloEngine::applySoloFlags()
{
    if (inputs())
        logLine(QStringLiteral("channel =   0x") + QString::number(m_mask, 16));
    for (int ch = 0; ch < m_bits.size(); ++ch) {
        m_host.soloFlag(ch) = inSet(ch) ? 1 : 0;
        if (inputs())
            logLine(QStringLiteral(" parmeterint->INParmeter_%1.SOLOEnable = %2").arg(ch + 1).arg(m_host.soloFlag(ch)));
    }
}

void SoloEngine::sendAll()
{
    for (int ch = 0; ch < m_bits.size(); ++ch)
        m_host.sendChannel(ch);
}

// The mask after the flip decides. If it is now 0, solo ends; if solo was already on, only ch is
// toggled; otherwise solo starts. Example with ascending bits: from mask 0, SOLO on ch 2 gives
// mask 0x4, mode 1 and enterSolo. A second SOLO on ch 2 gives mask 0, mode 0 and leaveSolo.
void SoloEngine::soloPressed(int ch)
{
    if (!valid(ch))
        return;
    const bool wasOn = soloOn();
    m_mask ^= bit(ch);
    applySoloFlags();
    if (m_mask == 0) {
        m_mode = 0;
        leaveSolo();
        logLine(QStringLiteral("退出solo模式"));
    } else if (wasOn) {
        toggleSolo(ch);
        logLine(QStringLiteral("单一切换solo"));
    } else {
        m_mode = 1;
        enterSolo();
        logLine(QStringLiteral("进入solo模式"));
    }
}

void SoloEngine::mutePressed(int ch)
{
    if (!valid(ch))
        return;
    if (inputs())
        logLine(QStringLiteral(" 静音按键 按下"));
    if (soloOn())
        muteDuringSolo(ch);
    else
        toggleMute(ch);
}

// channelOfBit gives -1 for a value that is no channel's bit, and the range check in the press
// handlers then drops it.
void SoloEngine::bitPressed(uint16_t bit, bool solo)
{
    const int ch = channelOfBit(bit);
    if (solo)
        soloPressed(ch);
    else
        mutePressed(ch);
}

// These are two independent presses. From mask 0 with ascending bits (0, 1), the left press enters
// solo with mask 0x1, and the right press then toggles into the same set, leaving 0x3.
void SoloEngine::linkedSoloPressed(int left, int right)
{
    soloPressed(left);
    soloPressed(right);
}

void SoloEngine::linkedMutePressed(int left, int right)
{
    if (!valid(left) || !valid(right))
        return;
    if (soloOn()) {
        muteDuringSolo(left);
        // The left press may have emptied the mask and ended solo. The mode is read again so that
        // the right side then copies the left's flag, which leaveSoloByMute has just set to 1,
        // instead of flipping a bit in a set that is gone.
        if (soloOn()) {
            muteDuringSolo(right);
        } else {
            // The left side ended solo and is muted now; the right follows it.
            m_host.muteFlag(right) = m_host.muteFlag(left);
            m_host.showMute(right, m_host.muteFlag(right) == 1);
            m_host.sendChannel(right);
        }
        return;
    }
    // Outside solo only the left flag counts: left 0 sets both flags to 1, and left 1 clears both,
    // whatever the right flag held.
    const uint8_t muted = m_host.muteFlag(left) == 0 ? 1 : 0;
    m_host.muteFlag(left) = muted;
    m_host.muteFlag(right) = muted;
    m_host.showMute(left, muted == 1);
    m_host.showMute(right, muted == 1);
    m_host.sendChannel(left);
    m_host.sendChannel(right);
}

void SoloEngine::enterSolo()
{
    // Channels outside the set first, so that a display shared by two
    // channels (a linked mixer) ends with the soloed channel's look. Only a
    // mask of exactly one bit lights a SOLO lamp: with several (a loaded mode
    // and mask pair) every MUTE lamp goes on and no SOLO lamp changes.
    const bool lightSet = m_mask != 0 && (m_mask & (m_mask - 1)) == 0;
    for (int ch = 0; ch < m_bits.size(); ++ch)
        if (!lightSet || !inSet(ch))
            m_host.showMute(ch, true);
    for (int ch = 0; lightSet && ch < m_bits.size(); ++ch)
        if (inSet(ch)) {
            m_host.showSolo(ch, true);
            m_host.showMute(ch, false);
        }
    if (!inputs())
        logLine(QStringLiteral("首次进入solo模式   发送8条 到监控区"));
    else if (lightSet)
        logLine(QStringLiteral("进入solo Input%1::这里发送多条指令").arg(channelOfBit(m_mask) + 1));
    sendAll();
}

void SoloEngine::toggleSolo(int ch)
{
    const bool on = inSet(ch);
    m_host.showSolo(ch, on);
    m_host.showMute(ch, !on);
    logToggle(ch, on);
    m_host.sendChannel(ch);
}

// Input channel 1 has its own line and returns early. For mix sources, the strip is (n + 1) / 2:
// channel 3 is source 4, and (4 + 1) / 2 gives strip 2.
void SoloEngine::logToggle(int ch, bool on) const
{
    const int n = ch + 1;
    if (inputs() && n == 1) {
        logLine(on ? QStringLiteral("保持solo状态 打开solo通道1  ") : QStringLiteral("保持solo状态 关闭solo通道1 "));
        return;
    }
    logLine((on ? QStringLiteral("打开solo通道%1") : QStringLiteral("关闭solo通道%1")).arg(n));
    if (inputs())
        logLine(QStringLiteral("保持solo Input%1::发送单条参数").arg(n));
    else if (n == 1)
        logLine(QStringLiteral("保持solo MIX1::发送单条参数  到监控区"));
    else
        logLine(QStringLiteral("保持solo MIX%1::发送单条参数到监控区").arg((n + 1) / 2));
}

void SoloEngine::leaveSolo()
{
    for (int ch = 0; ch < m_bits.size(); ++ch)
        m_host.showSolo(ch, false);
    m_host.showStoredMutes();
    logLine(inputs() ? QStringLiteral("IN 退出solo方式一 :这里发送多条指令")
                     : QStringLiteral("退出solo方式一 : 发送8条    到监控区"));
    sendAll();
}

void SoloEngine::leaveSoloByMute(int ch)
{
    m_host.muteFlag(ch) = 1;
    m_host.showSolo(ch, false);
    m_host.showStoredMutes();
    logLine(inputs() ? QStringLiteral("IN 退出solo方式二 :这里发送多条指令")
                     : QStringLiteral("退出solo方式二 : 发送8条   到监控区  "));
    sendAll();
}

// Flipping the bit moves ch out of the set, where it is marked muted, or into it, where it shows
// SOLO. When it was the last channel in the set, leaveSoloByMute already sends every channel, so
// the step returns before the single send.
void SoloEngine::muteDuringSolo(int ch)
{
    if (inputs())
        logLine(QStringLiteral("总体是否处于solo的模式"));
    const bool wasInSet = inSet(ch);
    m_mask ^= bit(ch);
    applySoloFlags();
    if (wasInSet) {
        if (m_mask == 0) {
            m_mode = 0;
            leaveSoloByMute(ch);
            return;
        }
        m_host.showSolo(ch, false);
        m_host.showMute(ch, true);
        m_host.muteFlag(ch) = 1;
    } else {
        m_host.showSolo(ch, true);
        m_host.showMute(ch, false);
    }
    m_host.sendChannel(ch);
}

void SoloEngine::toggleMute(int ch)
{
    uint8_t &flag = m_host.muteFlag(ch);
    flag = flag == 0 ? 1 : 0;
    m_host.showMute(ch, flag == 1);
    m_host.sendChannel(ch);
}
