/*
 * The Halcor console's model: eight inputs, eight pairs and eight strips plus four banks on the
 * shared base, sending vx_hid_Halcor frames. Beside the shared derivations it keeps an ADAT
 * output, whose level word updateADATState derives from the stored volume. Its switch,
 * monitor-gain and monitor-mix frames force values to 0 or 1, or clamp them into range. The solo
 * state sits in file-level globals shared by every Halcor instance.
 */
#include "device/ParmeterIntegration_Halcor.h"

#include "device/ParmeterWords.h"
#include "device/vx_hid_Halcor.h"

#include <QDebug>

uint8_t IN_solo_enable_Halcor = 0;
uint16_t INSOLO_Falg_Halcor = 0;
uint8_t MIX_solo_enable_Halcor = 0;
uint16_t MIXSOLO_Falg_Halcor = 0;

ParmeterIntegration_Halcor *gParmeterint_Halcor = nullptr;

namespace {

// Pair 8 uses 0x8101 and 0x8201. Mix words follow 0x6100 + b*0x200 + s, so bank B, source 16 is
// 0x6310 on the left and 0x6410 on the right.
const ParmeterModelLayout kLayout = {
    8, 8, 8, 4,
    0x05,
    false,
    {{0x3103, 0x3203}, {0x3303, 0x3403}, {0x3503, 0x3603}, {0x3703, 0x3803},
     {0x5103, 0x5203}, {0x5303, 0x5403}, {0x5503, 0x5603}, {0x8101, 0x8201}},
    0x6100, 0x6200, 0x0200,
};

const ParmeterDefaults kDefaults = {
    {"IN1", "IN2", "IN3", "IN4", "IN5", "IN6", "IN7", "IN8"},
    {{"IN1+2", false}, {"IN3+4", false}, {"IN5+6", false}, {"IN7+8", false},
     {"Playback 1/2", true}, {"Playback 3/4", true}, {"Playback 5/6", true}, {"Playback 7/8", true}},
    {{"Output 1+2", 13}, {"Output 3+4", 14}, {"Output 5+6", 15}, {"Output 7+8", 16},
     {"Loopback 1+2", 14}, {"Loopback 3+4", 15}, {"Loopback 5+6", 16}, {"S/PDIF OUT", 13}},
};

} // namespace

ParmeterIntegration_Halcor::ParmeterIntegration_Halcor()
    : ParmeterIntegrationBase<OUTParmeter, MixSave_Halcor>(
          kLayout, ParmeterSoloRefs{&IN_solo_enable_Halcor, &INSOLO_Falg_Halcor,
                                    &MIX_solo_enable_Halcor, &MIXSOLO_Falg_Halcor})
{
    bindRecords({&INParmeter_1, &INParmeter_2, &INParmeter_3, &INParmeter_4, &INParmeter_5,
                 &INParmeter_6, &INParmeter_7, &INParmeter_8},
                {&OUTParmeter_1, &OUTParmeter_2, &OUTParmeter_3, &OUTParmeter_4, &OUTParmeter_5,
                 &OUTParmeter_6, &OUTParmeter_7, &OUTParmeter_8},
                {&MixParmeter_1, &MixParmeter_2, &MixParmeter_3, &MixParmeter_4, &MixParmeter_5,
                 &MixParmeter_6, &MixParmeter_7, &MixParmeter_8},
                {&MixSaveA, &MixSaveB, &MixSaveC, &MixSaveD});
}

void ParmeterIntegration_Halcor::setDefaultParmeter()
{
    Mixer_main = 0;
    AD_main = 0;
    ADAT_SPDIF_main = 0;
    ADAT_ChannelOUT_mode = 9;
    ADAT_ChannelOUT_volume = 90;
    ADAT_Parmeter_text = QStringLiteral("ADAT");
    // Recomputes ADAT_ChannelOUT_volumenum from the new volume of 90; without this, sendADAT would
    // send the previously derived word.
    updateADATState();
    Gain1_Enable = 0;
    Gain2_Enable = 0;
    mix_percentage_om1 = 0;
    mix_percentage_om2 = 0;
    // applyDefaults comes last and covers the shared records, solo state and banks; the ADAT and
    // monitor fields above are this model's own.
    applyDefaults(kDefaults);
}

void ParmeterIntegration_Halcor::updateADATState()
{
    ADAT_ChannelOUT_volumenum = ParmeterWords::levelWord(ADAT_ChannelOUT_volume);
}

void ParmeterIntegration_Halcor::Sendconnect()
{
    qInfo().noquote() << QStringLiteral(" Sendconnect  连接指令 8");
    sendWord(0x1101, 1);
}

void ParmeterIntegration_Halcor::sendStore()
{
    sendWord(0x1105, 1);
    qInfo().noquote()
        << QStringLiteral("ParmeterIntegration_Halcor发送存储指令   XMOS执行存储（执行过程是发送给MCU 保存）");
}

void ParmeterIntegration_Halcor::sendOUT2()
{
    // The derived words are logged after the send, so the log shows what updateOUTState last
    // produced for pair 2.
    sendOUT(2);
    qInfo().noquote() << "OUTParmeter_2.OUT_State_L" << OUTParmeter_2.OUT_State_L;
    qInfo().noquote() << "OUTParmeter_2.OUT_State_R" << OUTParmeter_2.OUT_State_R;
}

void ParmeterIntegration_Halcor::sendOUT3()
{
    sendOUT(3);
    qInfo().noquote() << "OUTParmeter_3.OUT_State_L" << OUTParmeter_3.OUT_State_L;
    qInfo().noquote() << "OUTParmeter_3.OUT_State_R" << OUTParmeter_3.OUT_State_R;
}

void ParmeterIntegration_Halcor::sendOUT1Enable()
{
    sendEnable(0x3D01, OUTParmeter_1.HPEnable);
    sendEnable(0x3D03, OUTParmeter_1.LINEOUTEnable);
}

void ParmeterIntegration_Halcor::sendOUT2Enable()
{
    sendEnable(0x3D02, OUTParmeter_2.HPEnable);
    sendEnable(0x3D04, OUTParmeter_2.LINEOUTEnable);
}

void ParmeterIntegration_Halcor::sendADAT()
{
    // Sends the derived word, not the volume, so updateADATState must run after any change to
    // ADAT_ChannelOUT_volume.
    sendWord(0x9101, ParmeterWords::levelWordLimited(ADAT_ChannelOUT_volumenum));
}

void ParmeterIntegration_Halcor::sendOUTSource(int p, int32_t mode)
{
    static constexpr uint16_t kSourceCodes[8] = {0x3901, 0x3A01, 0x3B01, 0x3C01,
                                                 0x5701, 0x5801, 0x5901, 0x8501};
    // No record lookup guards the table here, so this explicit 1..8 check keeps kSourceCodes in
    // bounds; the mode comes from the caller, not from a pair record.
    if (p < 1 || p > 8)
        return;
    sendWord(kSourceCodes[p - 1], mode);
}

void ParmeterIntegration_Halcor::sendADATSource(int32_t mode)
{
    sendWord(0x9901, mode);
}

void ParmeterIntegration_Halcor::sendINSwitchOne(int n, int which)
{
    const INParmeter *in = input(n);
    if (!in || which < 1 || which > 3)
        return;
    const uint8_t flag = which == 1 ? in->MONIEnable : which == 2 ? in->P48VEnable : in->INSTEnable;
    // The input goes in the high byte and the switch in the low byte: input 8, INST gives 0x2803.
    // Any non-zero flag sends 1.
    sendWord(uint16_t(((0x20 + n) << 8) | which), flag != 0 ? 1 : 0);
}

void ParmeterIntegration_Halcor::sendMonitorGain(int monitor)
{
    if (monitor == 1)
        sendWord(0x3902, Gain1_Enable != 0 ? 1 : 0);
    else if (monitor == 2)
        sendWord(0x3A02, Gain2_Enable != 0 ? 1 : 0);
}

void ParmeterIntegration_Halcor::sendMonitorMix(int monitor)
{
    if (monitor == 1)
        sendWord(0x3903, ParmeterWords::clamp(mix_percentage_om1, -50, 50) + 50);
    else if (monitor == 2)
        sendWord(0x3A03, ParmeterWords::clamp(mix_percentage_om2, -50, 50) + 50);
}

void ParmeterIntegration_Halcor::sendWord(uint16_t code, int32_t value)
{
    vx_hid_Halcor().sendFrame(vx_hid_Halcor::frame(code, value));
}
