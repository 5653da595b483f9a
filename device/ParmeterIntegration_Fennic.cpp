/*
 * The Fennic console's model: six output pairs on the shared newer-set base, with pair 6 as the
 * S/PDIF output and an AUX enable carried in every pair record. It binds its records, extends the
 * factory state by switching AUX on, and supplies its own enable and source codes.
 */
#include "device/ParmeterIntegration_Fennic.h"

ParmeterIntegration_Fennic *gParmeterint_Fennic = nullptr;

namespace {

// Mix words of bank b, source s are 0x6100 + b*0x200 + s on the left and 0x6200 + b*0x200 + s on
// the right, so bank D, source 12 is 0x670C and 0x680C.
const ParmeterModelLayout kLayout = {
    4, 6, 6, 4,
    0x05,
    false,
    {{0x3103, 0x3203}, {0x3303, 0x3403}, {0x5103, 0x5203}, {0x5303, 0x5403}, {0x5503, 0x5603},
     {0x5A03, 0x5B03}},
    0x6100, 0x6200, 0x0200,
};

const ParmeterDefaults kDefaults = {
    {"IN 1", "Mobile IN", "IN 2", "IN4"},
    {{"IN1+2", false}, {"Mobile IN", true}, {"Playback 1/2", true}, {"Playback 3/4", true},
     {"Playback 5/6", true}, {"Playback 7/8", true}},
    {{"Output 1+2", 7}, {"Mobile OUT", 7}, {"Loopback 1+2", 8}, {"Loopback 3+4", 9},
     {"Loopback 5+6", 10}, {"S/PDIF OUT", 7}},
};

// Source command of pairs 1..6.
const uint16_t kSourceCodes[6] = {0x3501, 0x3601, 0x5701, 0x5801, 0x5901, 0x5C01};

} // namespace

using namespace ParmeterEnableLog;

ParmeterIntegration_Fennic::ParmeterIntegration_Fennic()
    : ParmeterIntegrationNewSet<OUTParmeter_Fennic>(kLayout)
{
    // The order in each list fixes the numbering: the third pair address is pair 3, the third bank
    // is C.
    bindRecords({&INParmeter_1, &INParmeter_2, &INParmeter_3, &INParmeter_4},
                {&OUTParmeter_1, &OUTParmeter_2, &OUTParmeter_3, &OUTParmeter_4, &OUTParmeter_5,
                 &OUTParmeter_6},
                {&MixParmeter_1, &MixParmeter_2, &MixParmeter_3, &MixParmeter_4, &MixParmeter_5,
                 &MixParmeter_6},
                {&MixSaveA, &MixSaveB, &MixSaveC, &MixSaveD});
}

void ParmeterIntegration_Fennic::setDefaultParmeter()
{
    applyNewSetDefaults(kDefaults);
    // Runs after the shared defaults so that every pair, 1 to 6, ends with AUX on.
    for (int p = 1; p <= layout().pairCount; ++p)
        pair(p)->AUXEnable = 1;
}

void ParmeterIntegration_Fennic::sendOUT1Enable()
{
    // Each sendEnable logs its matching on or off text before the frame.
    sendEnable(0x3701, OUTParmeter_1.HPEnable, HeadphoneOn, HeadphoneOff);
    sendEnable(0x3703, OUTParmeter_1.LINEOUTEnable, LineOn, LineOff);
    sendEnable(0x3705, OUTParmeter_1.AUXEnable, LineOn, LineOff);
}

void ParmeterIntegration_Fennic::sendOUT2Enable()
{
    sendEnable(0x3702, OUTParmeter_2.HPEnable, HeadphoneOn, HeadphoneOff);
    sendEnable(0x3704, OUTParmeter_2.LINEOUTEnable, LineOn, LineOff);
    sendEnable(0x3706, OUTParmeter_1.AUXEnable, LineOn, LineOff);
}

void ParmeterIntegration_Fennic::sendOUTSource(int p)
{
    // pair(p) is null outside 1..6, so the table index stays within its six codes; pair 6 sends
    // 0x5C01.
    if (const OUTParmeter_Fennic *o = pair(p))
        sendWord(kSourceCodes[p - 1], o->ChannelOUT_mode);
}
