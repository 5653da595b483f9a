#pragma once

// The SoloEngine hosts of every console: a row of input strips, and mixer
// strips k = 1..N each with an unlinked (Mixer) and a linked (Mixer_link)
// twin whose two sides are engine channels 2(k-1) and 2(k-1)+1.
//
// The console hands over its records and strips and how it derives and sends
// one channel:
//
//     m_inputHost = std::make_unique<InputSoloHost>(inputs, [this](int n) { sendInput(n); });
//     m_mixHost = std::make_unique<MixSoloHost>(mixerStrips, [this](int ch) { sendMixChannel(ch); });
//     m_inputSolo = std::make_unique<SoloEngine>(SoloEngine::Channels::Inputs, SoloEngine::ascendingBits(4),
//                                                mode, mask, *m_inputHost);

#include "consoles/MixerSection.h"
#include "consoles/SoloEngine.h"

#include <QVector>
#include <functional>

class InputStripBase;
struct INParmeter;

class InputSoloHost : public SoloEngine::Host
{
public:
    // Input n (1-based) is channel n - 1.
    struct Channel
    {
        INParmeter *record;
        InputStripBase *strip;
    };

    // Inputs 1..count of a console form (input(n)) with the model's records (input(n)).
    template <class Form, class Model>
    static QVector<Channel> channelsOf(Form &ui, Model &model, int count)
    {
        QVector<Channel> channels;
        for (int n = 1; n <= count; ++n)
            channels.append({model.input(n), ui.input(n)});
        return channels;
    }

    // sendInput derives and sends input n (1-based).
    InputSoloHost(QVector<Channel> channels, std::function<void(int)> sendInput);

    uint8_t &muteFlag(int ch) override;
    uint8_t &soloFlag(int ch) override;
    void showSolo(int ch, bool on) override;
    void showMute(int ch, bool on) override;
    void showStoredMutes() override;
    void sendChannel(int ch) override;

private:
    QVector<Channel> m_channels;
    std::function<void(int)> m_send;
};

class MixSoloHost : public SoloEngine::Host
{
public:
    // sendChannel derives and sends mix source ch + 1 (ch 0-based).
    MixSoloHost(QVector<MixerSection::Strip> strips, std::function<void(int)> sendChannel);

    uint8_t &muteFlag(int ch) override;
    uint8_t &soloFlag(int ch) override;
    void showSolo(int ch, bool on) override;
    void showMute(int ch, bool on) override;
    // As a refresh shows them outside solo: the linked twin follows the left side.
    void showStoredMutes() override;
    void sendChannel(int ch) override;

private:
    QVector<MixerSection::Strip> m_strips;
    std::function<void(int)> m_send;
};
