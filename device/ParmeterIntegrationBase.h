#pragma once

// What the parameter models of all five interfaces share: the derivation of
// the device words from the stored controls, the solo rules, the mix-bus
// banks and the indexed senders. Each model names its records, supplies its
// command codes and solo bit layout, and adds what is really its own.

#include "device/ParmeterRecords.h"

#include <array>
#include <cstdint>
#include <initializer_list>

// Command codes and counts of one model.
struct ParmeterModelLayout
{
    int inputCount;             // inputs 1..N
    int pairCount;              // output, loopback and S/PDIF pairs 1..N
    int stripCount;             // mixer strips 1..N; strip k feeds sources 2k-1 and 2k
    int bankCount;              // stored mix buses, A = 0
    uint8_t inputLevelParam;    // an input's level code is 0x2n00 | this
    bool soloBitsFromTop;       // solo masks count down from bit 15 (Dalvo)
    uint16_t pairCodes[8][2];   // left and right word codes of pairs 1..N
    uint16_t mixLeftCode;       // left-bus code of bank b, source s: mixLeftCode + b * mixBankStride + s
    uint16_t mixRightCode;      // right-bus code likewise
    uint16_t mixBankStride;
};

// Factory names and sources of one console.
struct ParmeterDefaults
{
    struct Strip
    {
        const char *name;
        bool linked;
    };
    struct Pair
    {
        const char *name;
        int32_t source;
    };
    const char *inputNames[8];
    Strip strips[8];
    Pair pairs[8];
};

// Log lines of the output enable senders.
namespace ParmeterEnableLog {
inline constexpr char HeadphoneOn[] = "发送 耳机输出 使能";
inline constexpr char HeadphoneOff[] = "发送 耳机输出 失能";
inline constexpr char LineOn[] = "发送 平衡输出 使能";
inline constexpr char LineOff[] = "发送 平衡输出 失能";
} // namespace ParmeterEnableLog

// Where a model keeps its solo state.
struct ParmeterSoloRefs
{
    uint8_t *inEnable;
    uint16_t *inMask;
    uint8_t *mixEnable;
    uint16_t *mixMask;
};

template <class Out, class Bank>
class ParmeterIntegrationBase
{
public:
    using OutRecord = Out;
    using BankRecord = Bank;

    virtual ~ParmeterIntegrationBase() = default;
    ParmeterIntegrationBase(const ParmeterIntegrationBase &) = delete;
    ParmeterIntegrationBase &operator=(const ParmeterIntegrationBase &) = delete;

    const ParmeterModelLayout &layout() const { return m_layout; }

    // Records by number (1-based; banks 0 = A). Null outside the model's range.
    INParmeter *input(int n) const;
    Out *pair(int p) const;
    MixParmeter *strip(int k) const;
    Bank *bank(int b) const;

    // The model's solo state: input solo mode and mask, live mix solo mode and mask.
    uint8_t &inSoloEnable() const { return *m_solo.inEnable; }
    uint16_t &inSoloMask() const { return *m_solo.inMask; }
    uint8_t &mixSoloEnable() const { return *m_solo.mixEnable; }
    uint16_t &mixSoloMask() const { return *m_solo.mixMask; }
    // Mask bit of input n and of one side of strip k; 0 outside the range.
    uint16_t inputSoloBit(int n) const;
    uint16_t stripSoloBit(int k, bool rightSide) const;

    // Derivations: they change the derived fields only and send nothing.
    void updateINVolumenum(int n);
    void updateINState(int n);
    void updateMixState(int k);
    void updateOUTState(int p);   // pair 1's mute flags do not enter its words

    // Banks: copy the live mix and its solo pair into bank b, or back.
    void saveMixSave(int b);
    void loadMixSave(int b);

    // Senders. Out-of-range numbers send nothing.
    void sendINSwitch(int n);
    // One switch of input n: which = 1 MONI, 2 P48V, 3 INST (0x2n01..0x2n03).
    void sendINSwitchOne(int n, int which);
    void sendINVolume(int n);
    void sendOUT(int p);
    void sendMix(int b, int source);   // reads the stored bank, not the live mix
    // The tail of a full sync on the newer and Halcor sets: every source of
    // every stored bank, then every input's switches, then every input's level.
    void sendBanksAndInputs();

protected:
    ParmeterIntegrationBase(const ParmeterModelLayout &layout, const ParmeterSoloRefs &solo);

    void bindRecords(std::initializer_list<INParmeter *> inputs,
                     std::initializer_list<Out *> pairs,
                     std::initializer_list<MixParmeter *> strips,
                     std::initializer_list<Bank *> banks);

    // Factory state: solo cleared, inputs at 0 dB, strips at 0 dB and active,
    // pairs linked at 0 dB with both outputs on, every bank a copy of the live mix.
    void applyDefaults(const ParmeterDefaults &defaults);

    // One enable frame: 1 when the flag is non-zero, else 0. With texts,
    // the matching one is logged before the frame.
    void sendEnable(uint16_t code, uint8_t flag, const char *logOn = nullptr,
                    const char *logOff = nullptr);

    // Writes one frame of the model's command set.
    virtual void sendWord(uint16_t code, int32_t value) = 0;

private:
    const ParmeterModelLayout &m_layout;
    ParmeterSoloRefs m_solo;
    std::array<INParmeter *, 8> m_inputs{};
    std::array<Out *, 8> m_pairs{};
    std::array<MixParmeter *, 8> m_strips{};
    std::array<Bank *, 4> m_banks{};
};

// The named operations of the models are thin wrappers over the indexed ones
// above; these macros write them once for every model. Inside a model class:
//   PARMETER_INPUTS_1_TO_<N>            updateINState<n>, sendIN<n>Switch, sendIN<n>Volume
//   PARMETER_STRIPS_1_TO_<N>            updateMixState<k>
//   PARMETER_PAIR(p)                    updateOUTState<p>, sendOUT<p>
//   PARMETER_PAIR_UPDATE(p)             updateOUTState<p> alone (the model writes sendOUT<p>)
//   PARMETER_BANK(X, b)                 saveMixSave<X>, loadMixSave<X> for bank b (A = 0)
//   PARMETER_MIX_SOURCES_1_TO_<N>(X, b) sendMix<X>_Source1 .. sendMix<X>_Source<N>
#define PARMETER_INPUT(n) \
    void updateINState##n() { this->updateINState(n); } \
    void sendIN##n##Switch() { this->sendINSwitch(n); } \
    void sendIN##n##Volume() { this->sendINVolume(n); }
#define PARMETER_INPUTS_1_TO_2 PARMETER_INPUT(1) PARMETER_INPUT(2)
#define PARMETER_INPUTS_1_TO_4 PARMETER_INPUTS_1_TO_2 PARMETER_INPUT(3) PARMETER_INPUT(4)
#define PARMETER_INPUTS_1_TO_8 \
    PARMETER_INPUTS_1_TO_4 PARMETER_INPUT(5) PARMETER_INPUT(6) PARMETER_INPUT(7) PARMETER_INPUT(8)

#define PARMETER_STRIP(k) \
    void updateMixState##k() { this->updateMixState(k); }
#define PARMETER_STRIPS_1_TO_4 PARMETER_STRIP(1) PARMETER_STRIP(2) PARMETER_STRIP(3) PARMETER_STRIP(4)
#define PARMETER_STRIPS_1_TO_6 PARMETER_STRIPS_1_TO_4 PARMETER_STRIP(5) PARMETER_STRIP(6)
#define PARMETER_STRIPS_1_TO_8 PARMETER_STRIPS_1_TO_6 PARMETER_STRIP(7) PARMETER_STRIP(8)

#define PARMETER_PAIR_UPDATE(p) \
    void updateOUTState##p() { this->updateOUTState(p); }
#define PARMETER_PAIR(p) \
    PARMETER_PAIR_UPDATE(p) \
    void sendOUT##p() { this->sendOUT(p); }

#define PARMETER_BANK(X, b) \
    void saveMixSave##X() { this->saveMixSave(b); } \
    void loadMixSave##X() { this->loadMixSave(b); }

#define PARMETER_MIX_SOURCE(X, b, s) \
    void sendMix##X##_Source##s() { this->sendMix(b, s); }
#define PARMETER_MIX_SOURCES_1_TO_8(X, b) \
    PARMETER_MIX_SOURCE(X, b, 1) PARMETER_MIX_SOURCE(X, b, 2) PARMETER_MIX_SOURCE(X, b, 3) \
    PARMETER_MIX_SOURCE(X, b, 4) PARMETER_MIX_SOURCE(X, b, 5) PARMETER_MIX_SOURCE(X, b, 6) \
    PARMETER_MIX_SOURCE(X, b, 7) PARMETER_MIX_SOURCE(X, b, 8)
#define PARMETER_MIX_SOURCES_1_TO_12(X, b) \
    PARMETER_MIX_SOURCES_1_TO_8(X, b) \
    PARMETER_MIX_SOURCE(X, b, 9) PARMETER_MIX_SOURCE(X, b, 10) PARMETER_MIX_SOURCE(X, b, 11) \
    PARMETER_MIX_SOURCE(X, b, 12)
#define PARMETER_MIX_SOURCES_1_TO_16(X, b) \
    PARMETER_MIX_SOURCES_1_TO_12(X, b) \
    PARMETER_MIX_SOURCE(X, b, 13) PARMETER_MIX_SOURCE(X, b, 14) PARMETER_MIX_SOURCE(X, b, 15) \
    PARMETER_MIX_SOURCE(X, b, 16)
