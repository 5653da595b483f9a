#pragma once

// The SoloEngine hosts of a console built on ConsoleForm: input channel ch
// (0-based) is input strip ch + 1; mix channel ch is mix source ch + 1, i.e.
// mixer column ch / 2 + 1, left side for even ch. The console hands over
// where its records are and how it derives and sends one channel:
//
//     m_inputHost = std::make_unique<FormInputSoloHost>(
//         *ui, 8, [this](int n) { return parmeterint->input(n); },
//         [this](int n) { sendInput(n); });
//     m_mixHost = std::make_unique<FormMixSoloHost>(
//         *ui, 8, [this](int k) { return parmeterint->strip(k); },
//         [this](int source) { applyMixSource(1 << (source - 1)); });

#include "consoles/SoloEngine.h"

#include <functional>

class ConsoleForm;
struct INParmeter;
struct MixParmeter;

class FormInputSoloHost : public SoloEngine::Host
{
public:
    FormInputSoloHost(ConsoleForm &ui, int inputs, std::function<INParmeter *(int)> record,
                      std::function<void(int)> send);

    uint8_t &muteFlag(int ch) override;
    uint8_t &soloFlag(int ch) override;
    void showSolo(int ch, bool on) override;
    void showMute(int ch, bool on) override;
    void showStoredMutes() override;
    void sendChannel(int ch) override;

private:
    ConsoleForm &m_ui;
    int m_inputs;
    std::function<INParmeter *(int)> m_record;   // input n (1-based)
    std::function<void(int)> m_send;             // derive and send input n
};

class FormMixSoloHost : public SoloEngine::Host
{
public:
    FormMixSoloHost(ConsoleForm &ui, int mixers, std::function<MixParmeter *(int)> record,
                    std::function<void(int)> send);

    uint8_t &muteFlag(int ch) override;
    uint8_t &soloFlag(int ch) override;
    void showSolo(int ch, bool on) override;
    void showMute(int ch, bool on) override;
    void showStoredMutes() override;
    void sendChannel(int ch) override;

private:
    ConsoleForm &m_ui;
    int m_mixers;
    std::function<MixParmeter *(int)> m_record;  // mixer column k (1-based)
    std::function<void(int)> m_send;             // derive and send mix source s (1-based)
};
