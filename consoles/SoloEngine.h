#pragma once

// SoloEngine: the SOLO/MUTE state machine behind a row of channels, shared by
// the input and mixer sections of every console.
//
// A channel is one input, or one side (left or right source) of a mixer. Each
// channel owns one bit of a 16-bit solo mask; the layout is given at
// construction (ascending from bit 0 for Bravik, Fennic and Gorvan; descending
// from bit 15 for Dalvo). The mode flag and the mask live wherever the console
// keeps them (its parameter model); the engine works on references to them.
//
// Rules (two states, "off" while the mask is 0, "on" otherwise):
//   off, SOLO on c          -> on, mask {c}; every channel redrawn; all sent
//   off, MUTE on c          -> c's stored mute flag toggled; c sent
//   on,  SOLO on c          -> c toggled in the set; c sent
//   on,  SOLO on last one   -> off; stored mutes redrawn; all sent
//   on,  MUTE on c in set   -> c leaves the set, its mute flag set; c sent
//   on,  MUTE on last one   -> off, its mute flag set; all sent
//   on,  MUTE on c not in set -> c joins the set; c sent
// During solo only the channels in the set sound, whatever their mute flags.
//
// The console supplies a Host: the channel's stored flags, its display and its
// send step (derive + send one channel). "Send all" sends every channel in
// ascending channel order.
//
// Each step writes its fixed log line; the two kinds of engine (inputs, mix
// sources) have their own lines, the same for every console.

#include <QString>
#include <QVector>
#include <cstdint>

class SoloEngine
{
public:
    class Host
    {
    public:
        virtual ~Host() = default;
        // Stored flags of channel ch (0-based).
        virtual uint8_t &muteFlag(int ch) = 0;
        virtual uint8_t &soloFlag(int ch) = 0;
        // Display of channel ch's SOLO and MUTE buttons.
        virtual void showSolo(int ch, bool on) = 0;
        virtual void showMute(int ch, bool on) = 0;
        // Every MUTE button shows its stored flag again (solo has ended).
        virtual void showStoredMutes() = 0;
        // Derive and send channel ch.
        virtual void sendChannel(int ch) = 0;
    };

    // What the channels are: inputs n = ch + 1, or mix sources s = ch + 1
    // (mixer strip (s + 1) / 2).
    enum class Channels { Inputs, MixSources };

    // bits[ch] is the mask bit value of channel ch (exactly one bit set).
    SoloEngine(Channels channels, QVector<uint16_t> bits, uint8_t &mode, uint16_t &mask, Host &host);

    static QVector<uint16_t> ascendingBits(int count);   // 1, 2, 4, ...
    static QVector<uint16_t> descendingBits(int count);  // 0x8000, 0x4000, ...

    int channelCount() const { return m_bits.size(); }
    uint16_t bit(int ch) const { return m_bits.value(ch); }
    int channelOfBit(uint16_t bit) const { return m_bits.indexOf(bit); }
    bool soloOn() const { return m_mode == 1; }
    uint16_t mask() const { return m_mask; }
    bool inSet(int ch) const { return (m_mask & bit(ch)) != 0; }

    // A SOLO or MUTE press on channel ch. Out-of-range channels are ignored.
    void soloPressed(int ch);
    void mutePressed(int ch);
    // The same by mask bit (SOLO when solo, else MUTE); a value that is no
    // channel's bit is ignored. The consoles' inputSoloMute, mixSoloMute and
    // mixSoloOrMute entry points.
    void bitPressed(uint16_t bit, bool solo);

    // The single SOLO or MUTE of a linked pair (left, right).
    // SOLO: left press, then right press. MUTE during solo: left press, then
    // right press with the mode tested again; outside solo both stored flags
    // follow the left one (set both when it is clear, else clear both), so a
    // linked pair never ends up half muted.
    void linkedSoloPressed(int left, int right);
    void linkedMutePressed(int left, int right);

    // Stored solo flags of every channel from the mask.
    // Input engine: setInputSoloEnable; mixer engine: setMixSoloEnable.
    void applySoloFlags();

    // Steps, public so that consoles and tests can name them. The consoles'
    // two engines ("IN" over the inputs, "MIX" over the mix sources) stand
    // for these named operations:
    //   enterSolo        enterInputSolo, enterMixSolo
    //   toggleSolo       toggleInputSolo, toggleMixSolo
    //   leaveSolo        leaveMixSolo (and the input engine's leaving solo)
    //   leaveSoloByMute  leaveMixSoloByMute
    //   muteDuringSolo   muteDuringInputSolo, muteDuringMixSolo
    //   toggleMute       toggleMixMute (and the input MUTE outside solo)
    // soloPressed/mutePressed are the SOLO and MUTE branches of inputSoloMute
    // and mixSoloMute (BravikGorvanConsole keeps those two as thin wrappers).
    void enterSolo();
    void toggleSolo(int ch);
    void leaveSolo();
    void leaveSoloByMute(int ch);
    void muteDuringSolo(int ch);
    void toggleMute(int ch);
    void sendAll();

private:
    bool valid(int ch) const { return ch >= 0 && ch < m_bits.size(); }
    bool inputs() const { return m_channels == Channels::Inputs; }
    void logToggle(int ch, bool on) const;

    Channels m_channels;
    QVector<uint16_t> m_bits;
    uint8_t &m_mode;
    uint16_t &m_mask;
    Host &m_host;
};
