#pragma once

#include "workspace/WorkspaceFieldVisitor.h"

#include <QString>
#include <QVector>
#include <cstdint>
#include <type_traits>

// The walks of the workspace document's records. Each names every key of its
// record, in document order, with the field it maps to; the visitor decides
// whether the field is read or written. Nothing is clamped or derived here:
// a record written and read back is identical.
namespace WorkspaceRecordWalk {

// Input group ("IN1" .. "IN8"): one INParmeter, ten keys.
template <class In>
void input(WorkspaceFieldVisitor &v, In &r)
{
    v.text(QStringLiteral("INParmeter_text"), r.INParmeter_text);
    v.flag(QStringLiteral("MONIEnable"), r.MONIEnable);
    v.flag(QStringLiteral("P48VEnable"), r.P48VEnable);
    v.flag(QStringLiteral("INSTEnable"), r.INSTEnable);
    v.flag(QStringLiteral("SOLOEnable"), r.SOLOEnable);
    v.flag(QStringLiteral("MUTEEnable"), r.MUTEEnable);
    v.flag(QStringLiteral("ANTIEnable"), r.ANTIEnable);
    v.number(QStringLiteral("IN_volume"), r.IN_volume);
    v.number(QStringLiteral("IN_volumenum"), r.IN_volumenum);
    v.number(QStringLiteral("INStateSend"), r.INStateSend);
}

// Which keys an output-side object carries.
enum class OutputKeys {
    Base,        // 12 keys: loopbacks, S/PDIF, Halcor pairs 5/6 and 7/8
    Enables,     // + "HPEnable", "LINEOUTEnable" (14)
    EnablesAux,  // + "AUXEnable" (15, Fennic "OUT12")
};

template <class Out, class = void>
struct HasAux : std::false_type {};
template <class Out>
struct HasAux<Out, std::void_t<decltype(std::declval<Out &>().AUXEnable)>> : std::true_type {};

// Output, loopback and S/PDIF groups: one OUTParmeter (or its Fennic variant).
// The enables are read only when present.
template <class Out>
void output(WorkspaceFieldVisitor &v, Out &r, OutputKeys keys)
{
    v.text(QStringLiteral("OUTParmeter_text"), r.OUTParmeter_text);
    v.number(QStringLiteral("ChannelOUT_mode"), r.ChannelOUT_mode);
    v.flag(QStringLiteral("LinkEnable"), r.LinkEnable);
    v.flag(QStringLiteral("MUTEEnable_L"), r.MUTEEnable_L);
    v.flag(QStringLiteral("MUTEEnable_R"), r.MUTEEnable_R);
    if (keys != OutputKeys::Base) {
        v.optionalFlag(QStringLiteral("HPEnable"), r.HPEnable);
        v.optionalFlag(QStringLiteral("LINEOUTEnable"), r.LINEOUTEnable);
    }
    if constexpr (HasAux<Out>::value) {
        if (keys == OutputKeys::EnablesAux)
            v.optionalFlag(QStringLiteral("AUXEnable"), r.AUXEnable);
    }
    v.flag(QStringLiteral("ANTIEnable"), r.ANTIEnable);
    v.number(QStringLiteral("OUT_volume_L"), r.OUT_volume_L);
    v.number(QStringLiteral("OUT_volume_R"), r.OUT_volume_R);
    v.number(QStringLiteral("OUT_volume_Lnum"), r.OUT_volume_Lnum);
    v.number(QStringLiteral("OUT_volume_Rnum"), r.OUT_volume_Rnum);
    v.number(QStringLiteral("OUT_State_L"), r.OUT_State_L);
    v.number(QStringLiteral("OUT_State_R"), r.OUT_State_R);
}

// One mix entry inside a flat mix block: its sixteen keys are prefixed
// "MixParmeter_<n>.".
template <class Mix>
void mixEntry(WorkspaceFieldVisitor &v, Mix &e, int n)
{
    const QString p = QStringLiteral("MixParmeter_%1.").arg(n);
    v.text(p + QLatin1String("MIXParmeter_text"), e.MIXParmeter_text);
    v.flag(p + QLatin1String("LinkEnable"), e.LinkEnable);
    v.flag(p + QLatin1String("SOLOEnable_L"), e.SOLOEnable_L);
    v.flag(p + QLatin1String("MUTEEnable_L"), e.MUTEEnable_L);
    v.flag(p + QLatin1String("ANTIEnable_L"), e.ANTIEnable_L);
    v.flag(p + QLatin1String("SOLOEnable_R"), e.SOLOEnable_R);
    v.flag(p + QLatin1String("MUTEEnable_R"), e.MUTEEnable_R);
    v.flag(p + QLatin1String("ANTIEnable_R"), e.ANTIEnable_R);
    v.number(p + QLatin1String("Mix_State_L"), e.Mix_State_L);
    v.number(p + QLatin1String("Mix_State_R"), e.Mix_State_R);
    v.number(p + QLatin1String("Mix_channel_L"), e.Mix_channel_L);
    v.number(p + QLatin1String("Mix_channel_R"), e.Mix_channel_R);
    v.number(p + QLatin1String("Mix_volume_L"), e.Mix_volume_L);
    v.number(p + QLatin1String("Mix_volume_R"), e.Mix_volume_R);
    v.number(p + QLatin1String("Mix_volume_Lnum"), e.Mix_volume_Lnum);
    v.number(p + QLatin1String("Mix_volume_Rnum"), e.Mix_volume_Rnum);
}

// A mix target: the live mix (its solo pair lives outside the model) or a
// stored bank. One block format serves both: "MIX_solo_enable",
// "MIXSOLO_Falg" and 16 keys per entry, 2 + 16 x N members.
template <class Mix>
struct MixTarget
{
    uint8_t *soloEnable = nullptr;
    uint16_t *soloMask = nullptr;
    QVector<Mix *> entries;
};

template <class Mix>
void mixBlock(WorkspaceFieldVisitor &v, MixTarget<Mix> &t)
{
    v.flag(QStringLiteral("MIX_solo_enable"), *t.soloEnable);
    v.mask(QStringLiteral("MIXSOLO_Falg"), *t.soloMask);
    for (int n = 0; n < t.entries.size(); ++n)
        mixEntry(v, *t.entries[n], n + 1);
}

} // namespace WorkspaceRecordWalk
