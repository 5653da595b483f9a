/*
 * The Dalvo console's model on the older command set. It binds its records and its solo globals to
 * the shared base, which derives and sends the common words. It adds the console's own connect,
 * store, per-switch, source and gain frames, the factory names, and a buffer for the device's
 * stored-parameter dump. Every frame goes out as vx_hid().sendCmd(0x20, code, value).
 */
#include "device/ParmeterIntegration_Dalvo.h"

#include "device/vx_hid.h"

#include <QDebug>

// The solo state lives in these globals, not in the object; the base keeps only their addresses,
// so every Dalvo instance shares one solo state.
uint8_t IN_solo_enable_Dalvo = 0;
uint16_t INSOLO_Falg_Dalvo = 0;
uint8_t MIX_solo_enable_Dalvo = 0;
uint16_t MIXSOLO_Falg_Dalvo = 0;

ParmeterIntegration_Dalvo *gParmeterint_Dalvo = nullptr;

namespace {

// The layout has 2 inputs, 3 pairs, 4 strips and 3 banks. Input 2's level code is 0x2200 | 0x04 =
// 0x2204. Bank B, source 3 goes to 0x5110 + 0x100 + 3 = 0x5213 on the left and 0x5223 on the
// right.
const ParmeterModelLayout kLayout = {
    2, 3, 4, 3,
    0x04,
    true,
    {{0x3101, 0x3102}, {0x3201, 0x3202}, {0x3301, 0x3302}},
    0x5110, 0x5120, 0x0100,
};

const ParmeterDefaults kDefaults = {
    {"IN1", "IN2"},
    {{"IN1+2", false}, {"Playback 1/2", true}, {"Playback 3/4", true}, {"Playback 5/6", true}},
    {{"Output 1+2", 0x100}, {"Loopback 1+2", 0x200}, {"Loopback 3+4", 0x300}},
};

} // namespace

ParmeterIntegration_Dalvo::ParmeterIntegration_Dalvo()
    : ParmeterIntegrationBase<OUTParmeter, MixSave_Dalvo>(
          kLayout, ParmeterSoloRefs{&IN_solo_enable_Dalvo, &INSOLO_Falg_Dalvo,
                                    &MIX_solo_enable_Dalvo, &MIXSOLO_Falg_Dalvo})
{
    bindRecords({&INParmeter_1, &INParmeter_2}, {&OUTParmeter_1, &OUTParmeter_2, &OUTParmeter_3},
                {&MixParmeter_1, &MixParmeter_2, &MixParmeter_3, &MixParmeter_4},
                {&MixSaveA, &MixSaveB, &MixSaveC});
}

void ParmeterIntegration_Dalvo::setDefaultParmeter()
{
    Mixer_main = 0;
    Gain_Enable = 0;
    applyDefaults(kDefaults);
}

QString ParmeterIntegration_Dalvo::defaultInputName(int n)
{
    // Reads the constant kDefaults table, so it returns the factory name even after a record has
    // been renamed.
    return n >= 1 && n <= kLayout.inputCount ? QString::fromUtf8(kDefaults.inputNames[n - 1]) : QString();
}

QString ParmeterIntegration_Dalvo::defaultStripName(int k)
{
    return k >= 1 && k <= kLayout.stripCount ? QString::fromUtf8(kDefaults.strips[k - 1].name) : QString();
}

QString ParmeterIntegration_Dalvo::defaultPairName(int p)
{
    return p >= 1 && p <= kLayout.pairCount ? QString::fromUtf8(kDefaults.pairs[p - 1].name) : QString();
}

bool ParmeterIntegration_Dalvo::storeParameterSave(uint8_t index, uint8_t lastIndex, int32_t value)
{
    // A uint8_t index cannot exceed 255, so it always lands inside the 256-word buffer.
    ParameterSave_data[index] = value;
    // Index 90 with lastIndex 90 returns true, and index 89 with lastIndex 90 returns false; a
    // dump whose last index is below 80 never reports complete.
    return index == lastIndex && index >= 80;
}

bool ParmeterIntegration_Dalvo::parseParameterSave()
{
    return false;
}

void ParmeterIntegration_Dalvo::Sendconnect()
{
    qInfo().noquote() << QStringLiteral(" Sendconnect  连接指令 2 ");
    sendWord(0x1006, 1);
}

void ParmeterIntegration_Dalvo::sendStore()
{
    // The store frame carries 0, and the log line follows the send.
    sendWord(0x1A03, 0);
    qInfo().noquote() << QStringLiteral("发送存储指令   XMOS执行存储（执行过程是发送给MCU 保存）");
}

void ParmeterIntegration_Dalvo::sendINMONI(int n)
{
    if (const INParmeter *in = input(n))
        sendEnable(uint16_t(0x2001 | n << 8), in->MONIEnable);
}

void ParmeterIntegration_Dalvo::sendINP48V(int n)
{
    if (const INParmeter *in = input(n))
        sendEnable(uint16_t(0x2002 | n << 8), in->P48VEnable);
}

void ParmeterIntegration_Dalvo::sendININST(int n)
{
    if (const INParmeter *in = input(n))
        sendEnable(uint16_t(0x2003 | n << 8), in->INSTEnable);
}

void ParmeterIntegration_Dalvo::sendOUTSource(int p)
{
    // Pair 3 gives 0x3005 | 0x300 = 0x3305, carrying ChannelOUT_mode unchanged.
    if (const OUTParmeter *o = pair(p))
        sendWord(uint16_t(0x3005 | p << 8), o->ChannelOUT_mode);
}

void ParmeterIntegration_Dalvo::sendGain()
{
    qDebug() << " parmeterint->Gain_Enable " << Gain_Enable;
    // Any non-zero Gain_Enable goes out as 1.
    sendEnable(0x1102, Gain_Enable);
}

void ParmeterIntegration_Dalvo::sendOUT1Enable()
{
    // One log line for both frames, chosen by the headphone enable.
    qInfo().noquote() << QString::fromUtf8(OUTParmeter_1.HPEnable != 0 ? ParmeterEnableLog::HeadphoneOn
                                                                         : ParmeterEnableLog::HeadphoneOff);
    // The log line above reflects only HPEnable; the line enable still goes out as its own frame
    // afterwards.
    sendEnable(0x3401, OUTParmeter_1.HPEnable);
    sendEnable(0x3402, OUTParmeter_1.LINEOUTEnable);
}

void ParmeterIntegration_Dalvo::sendWord(uint16_t code, int32_t value)
{
    vx_hid().sendCmd(0x20, code, value);
}
