/*
 * Shared implementation of the parameter models, one instantiation per pairing of output record
 * and bank record. bindRecords() stores the model's record pointers once, and m_layout supplies
 * counts, command codes and solo bit order. The accessors map record numbers to those pointers or
 * null. The update functions derive the values to send from the UI fields. The send functions turn
 * those values into words through sendWord(). saveMixSave() and loadMixSave() copy the live strips
 * to and from a bank. applyDefaults() resets everything through these same steps.
 */
#include "device/ParmeterIntegrationBase.h"

#include "device/ParmeterWords.h"

#include <QDebug>
#include <algorithm>

template <class Out, class Bank>
ParmeterIntegrationBase<Out, Bank>::ParmeterIntegrationBase(const ParmeterModelLayout &layout,
                                                            const ParmeterSoloRefs &solo)
    : m_layout(layout), m_solo(solo)
{
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::bindRecords(std::initializer_list<INParmeter *> inputs,
                                                     std::initializer_list<Out *> pairs,
                                                     std::initializer_list<MixParmeter *> strips,
                                                     std::initializer_list<Bank *> banks)
{
    // The list sizes must match the layout. A bank must have an entry for every strip, because
    // saveMixSave() and loadMixSave() copy each strip 1..stripCount.
    Q_ASSERT(int(inputs.size()) == m_layout.inputCount && int(pairs.size()) == m_layout.pairCount
             && int(strips.size()) == m_layout.stripCount && int(banks.size()) == m_layout.bankCount
             && m_layout.stripCount <= Bank::EntryCount);
    std::copy(inputs.begin(), inputs.end(), m_inputs.begin());
    std::copy(pairs.begin(), pairs.end(), m_pairs.begin());
    std::copy(strips.begin(), strips.end(), m_strips.begin());
    std::copy(banks.begin(), banks.end(), m_banks.begin());
}

template <class Out, class Bank>
INParmeter *ParmeterIntegrationBase<Out, Bank>::input(int n) const
{
    // 1-based: input(0) and input(inputCount + 1) both return null. Every caller below checks for
    // that.
    return (n >= 1 && n <= m_layout.inputCount) ? m_inputs[n - 1] : nullptr;
}

template <class Out, class Bank>
Out *ParmeterIntegrationBase<Out, Bank>::pair(int p) const
{
    return (p >= 1 && p <= m_layout.pairCount) ? m_pairs[p - 1] : nullptr;
}

template <class Out, class Bank>
MixParmeter *ParmeterIntegrationBase<Out, Bank>::strip(int k) const
{
    return (k >= 1 && k <= m_layout.stripCount) ? m_strips[k - 1] : nullptr;
}

template <class Out, class Bank>
Bank *ParmeterIntegrationBase<Out, Bank>::bank(int b) const
{
    return (b >= 0 && b < m_layout.bankCount) ? m_banks[b] : nullptr;
}

template <class Out, class Bank>
uint16_t ParmeterIntegrationBase<Out, Bank>::inputSoloBit(int n) const
{
    if (n < 1 || n > m_layout.inputCount)
        return 0;
    // From the top, input 1 takes bit 15 (0x8000) and input 2 bit 14. Otherwise input 1 takes bit
    // 0.
    const int bit = m_layout.soloBitsFromTop ? 16 - n : n - 1;
    return uint16_t(1u << bit);
}

template <class Out, class Bank>
uint16_t ParmeterIntegrationBase<Out, Bank>::stripSoloBit(int k, bool rightSide) const
{
    if (k < 1 || k > m_layout.stripCount)
        return 0;
    const int side = rightSide ? 1 : 0;
    // Strip k owns two adjacent bits. From the top, strip 1 has left bit 15 and right bit 14, and
    // strip 2 has 13 and 12. Otherwise strip 1 has bits 0 and 1.
    const int bit = m_layout.soloBitsFromTop ? 17 - 2 * k - side : 2 * (k - 1) + side;
    return uint16_t(1u << bit);
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::updateINVolumenum(int n)
{
    if (INParmeter *in = input(n))
        in->IN_volumenum = ParmeterWords::inputGainWord(in->IN_volume);
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::updateINState(int n)
{
    INParmeter *in = input(n);
    if (!in)
        return;
    updateINVolumenum(n);
    // With input solo on, the solo bit alone decides, and MUTEEnable is ignored. An inactive input
    // sends 0. An inverted input sends the negated gain word.
    const bool active = inSoloEnable() == 1 ? (inSoloMask() & inputSoloBit(n)) != 0
                                            : in->MUTEEnable != 1;
    in->INStateSend = !active ? 0 : (in->ANTIEnable == 1 ? -in->IN_volumenum : in->IN_volumenum);
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::updateMixState(int k)
{
    MixParmeter *m = strip(k);
    if (!m)
        return;
    const bool solo = mixSoloEnable() == 1;
    const uint16_t mask = mixSoloMask();
    const bool activeL = solo ? (mask & stripSoloBit(k, false)) != 0 : m->MUTEEnable_L != 1;
    const bool activeR = solo ? (mask & stripSoloBit(k, true)) != 0 : m->MUTEEnable_R != 1;
    // The state is only a sign, -1, 0 or 1. The level travels separately in the Mix_volume_*num
    // numbers.
    m->Mix_State_L = !activeL ? 0 : (m->ANTIEnable_L == 1 ? -1 : 1);
    m->Mix_State_R = !activeR ? 0 : (m->ANTIEnable_R == 1 ? -1 : 1);
    m->Mix_volume_Lnum = ParmeterWords::mixGainNumber(m->Mix_volume_L);
    m->Mix_volume_Rnum = ParmeterWords::mixGainNumber(m->Mix_volume_R);
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::updateOUTState(int p)
{
    Out *o = pair(p);
    if (!o)
        return;
    o->OUT_volume_Lnum = ParmeterWords::levelWord(o->OUT_volume_L);
    o->OUT_volume_Rnum = ParmeterWords::levelWord(o->OUT_volume_R);
    const bool inverted = o->ANTIEnable == 1;
    const int32_t left = inverted ? -o->OUT_volume_Lnum : o->OUT_volume_Lnum;
    const int32_t right = inverted ? -o->OUT_volume_Rnum : o->OUT_volume_Rnum;
    // Pair 1 ignores its mute flags, so its states always carry the (possibly inverted) level.
    const bool muteApplies = p != 1;
    o->OUT_State_L = (muteApplies && o->MUTEEnable_L == 1) ? 0 : left;
    o->OUT_State_R = (muteApplies && o->MUTEEnable_R == 1) ? 0 : right;
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::saveMixSave(int b)
{
    Bank *target = bank(b);
    if (!target)
        return;
    target->MIX_solo_enable = mixSoloEnable();
    target->MIXSOLO_Falg = mixSoloMask();
    // Whole records are copied, names and derived fields included, along with the mix solo state.
    for (int k = 1; k <= m_layout.stripCount; ++k)
        *target->entry(k) = *strip(k);
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::loadMixSave(int b)
{
    Bank *source = bank(b);
    if (!source)
        return;
    // The solo accessors return references, so these lines write the model's own solo fields. The
    // loaded derived fields are used as stored; no update runs here.
    mixSoloEnable() = source->MIX_solo_enable;
    mixSoloMask() = source->MIXSOLO_Falg;
    for (int k = 1; k <= m_layout.stripCount; ++k)
        *strip(k) = *source->entry(k);
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::sendINSwitch(int n)
{
    const INParmeter *in = input(n);
    if (!in)
        return;
    // The high byte is 0x20 + n. For example, input 2 gives 0x2200, and its switches go to 0x2201,
    // 0x2202 and 0x2203.
    const uint16_t channel = uint16_t((0x20 + n) << 8);
    sendWord(channel | 0x01, in->MONIEnable);
    sendWord(channel | 0x02, in->P48VEnable);
    sendWord(channel | 0x03, in->INSTEnable);
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::sendINSwitchOne(int n, int which)
{
    const INParmeter *in = input(n);
    if (!in || which < 1 || which > 3)
        return;
    const uint8_t flag = which == 1 ? in->MONIEnable : which == 2 ? in->P48VEnable : in->INSTEnable;
    sendWord(uint16_t(((0x20 + n) << 8) | which), flag);
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::sendBanksAndInputs()
{
    // The order is every bank's 2 * stripCount sources, then all input switches, then all input
    // levels.
    for (int b = 0; b < m_layout.bankCount; ++b)
        for (int s = 1; s <= 2 * m_layout.stripCount; ++s)
            sendMix(b, s);
    for (int n = 1; n <= m_layout.inputCount; ++n)
        sendINSwitch(n);
    for (int n = 1; n <= m_layout.inputCount; ++n)
        sendINVolume(n);
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::sendINVolume(int n)
{
    const INParmeter *in = input(n);
    if (!in)
        return;
    sendWord(uint16_t(((0x20 + n) << 8) | m_layout.inputLevelParam),
             ParmeterWords::inputWordLimited(in->INStateSend));
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::sendOUT(int p)
{
    const Out *o = pair(p);
    if (!o)
        return;
    // Each pair has a left and a right code in the layout, indexed p - 1. pair() has already
    // rejected any p out of range.
    sendWord(m_layout.pairCodes[p - 1][0], ParmeterWords::levelWordLimited(o->OUT_State_L));
    sendWord(m_layout.pairCodes[p - 1][1], ParmeterWords::levelWordLimited(o->OUT_State_R));
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::sendMix(int b, int source)
{
    Bank *stored = bank(b);
    if (!stored || source < 1 || source > 2 * m_layout.stripCount)
        return;
    // Sources 1 and 2 are strip 1, 3 and 4 are strip 2, and so on. An odd source uses the strip's
    // left fields and an even source its right fields. Its channel value splits the source between
    // the two buses. For example, a left source with Mix_channel_L 70 gives the left bus 70 and
    // the right bus 30.
    const MixParmeter &m = *stored->entry((source + 1) / 2);
    int32_t leftBus;
    int32_t rightBus;
    if (source % 2 == 1) {
        leftBus = ParmeterWords::mixWord(m.Mix_State_L, m.Mix_channel_L, m.Mix_volume_Lnum);
        rightBus = ParmeterWords::mixWord(m.Mix_State_L, 100 - ParmeterWords::clamp(m.Mix_channel_L, 0, 100),
                                          m.Mix_volume_Lnum);
    } else {
        leftBus = ParmeterWords::mixWord(m.Mix_State_R, 100 - ParmeterWords::clamp(m.Mix_channel_R, 0, 100),
                                         m.Mix_volume_Rnum);
        rightBus = ParmeterWords::mixWord(m.Mix_State_R, m.Mix_channel_R, m.Mix_volume_Rnum);
    }
    // Each bank is shifted by mixBankStride. Bank 1, source 3 sends to mixLeftCode + stride + 3
    // and mixRightCode + stride + 3.
    const int offset = b * m_layout.mixBankStride + source;
    sendWord(uint16_t(m_layout.mixLeftCode + offset), leftBus);
    sendWord(uint16_t(m_layout.mixRightCode + offset), rightBus);
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::sendEnable(uint16_t code, uint8_t flag, const char *logOn,
                                                    const char *logOff)
{
    // A null text for the current state logs nothing. Any non-zero flag is sent as 1.
    const char *text = flag != 0 ? logOn : logOff;
    if (text)
        qInfo().noquote() << QString::fromUtf8(text);
    sendWord(code, flag != 0 ? 1 : 0);
}

template <class Out, class Bank>
void ParmeterIntegrationBase<Out, Bank>::applyDefaults(const ParmeterDefaults &defaults)
{
    // The solo state is cleared first, so the update calls below derive activity from the mute
    // flags. bindRecords() must already have run, because the records are dereferenced without a
    // null check.
    inSoloEnable() = 0;
    inSoloMask() = 0;
    mixSoloEnable() = 0;
    mixSoloMask() = 0;

    for (int n = 1; n <= m_layout.inputCount; ++n) {
        INParmeter &in = *input(n);
        in = INParmeter();
        in.INParmeter_text = QString::fromUtf8(defaults.inputNames[n - 1]);
        updateINState(n);
    }

    for (int k = 1; k <= m_layout.stripCount; ++k) {
        MixParmeter &m = *strip(k);
        const ParmeterDefaults::Strip &d = defaults.strips[k - 1];
        m = MixParmeter();
        m.MIXParmeter_text = QString::fromUtf8(d.name);
        m.LinkEnable = d.linked ? 1 : 0;
        // A linked strip gets channel 100 on both sides, and an unlinked one gets 50.
        m.Mix_channel_L = m.Mix_channel_R = d.linked ? 100 : 50;
        m.Mix_volume_L = m.Mix_volume_R = 90;
        updateMixState(k);
    }

    for (int p = 1; p <= m_layout.pairCount; ++p) {
        Out &o = *pair(p);
        const ParmeterDefaults::Pair &d = defaults.pairs[p - 1];
        o = Out();
        o.OUTParmeter_text = QString::fromUtf8(d.name);
        o.ChannelOUT_mode = d.source;
        o.LinkEnable = 1;
        o.HPEnable = 1;
        o.LINEOUTEnable = 1;
        o.OUT_volume_L = o.OUT_volume_R = 90;
        updateOUTState(p);
    }

    // Every bank receives the default strips and the cleared mix solo state.
    for (int b = 0; b < m_layout.bankCount; ++b)
        saveMixSave(b);
}

// The template is defined only in this file, so only these four pairings can be linked.
template class ParmeterIntegrationBase<OUTParmeter, MixSave_Dalvo>;
template class ParmeterIntegrationBase<OUTParmeter, MixSave_Gorvan>;
template class ParmeterIntegrationBase<OUTParmeter_Fennic, MixSave_Gorvan>;
template class ParmeterIntegrationBase<OUTParmeter, MixSave_Halcor>;
