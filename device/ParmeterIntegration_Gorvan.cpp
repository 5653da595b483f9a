/*
 * One class serves both the Gorvan and the Bravik console: the layout and command codes are the
 * same, and only the factory table applied by setDefaultParmeter or setDefaultParmeter_Bravik sets
 * them apart. Both run on the newer-set base, adding only their enable and source frames. Each
 * console has its own global pointer.
 */
#include "device/ParmeterIntegration_Gorvan.h"

ParmeterIntegration_Gorvan *gParmeterint_Bravik = nullptr;
ParmeterIntegration_Gorvan *gParmeterint_Gorvan = nullptr;

namespace {

// Five pairs, so the base's pair lookup yields null for p = 6 and above, and sendOUT6 does not
// exist here.
const ParmeterModelLayout kLayout = {
    4, 5, 6, 4,
    0x05,
    false,
    {{0x3103, 0x3203}, {0x3303, 0x3403}, {0x5103, 0x5203}, {0x5303, 0x5403}, {0x5503, 0x5603}},
    0x6100, 0x6200, 0x0200,
};

// Bravik names input 1 Analog IN, makes strip 2 a linked mobile input and names pair 2 Mobile OUT;
// the Gorvan table keeps strips 1 and 2 unlinked.
const ParmeterDefaults kBravikDefaults = {
    {"Analog IN", "Mobile IN", "IN3", "IN4"},
    {{"Analog IN", false}, {"Mobile IN", true}, {"Playback 1/2", true}, {"Playback 3/4", true},
     {"Playback 5/6", true}, {"Playback 7/8", true}},
    {{"Output 1+2", 7}, {"Mobile OUT", 7}, {"Loopback 1+2", 8}, {"Loopback 3+4", 9},
     {"Loopback 5+6", 10}},
};

const ParmeterDefaults kGorvanDefaults = {
    {"IN1", "IN2", "IN3", "IN4"},
    {{"IN1+2", false}, {"IN3+4", false}, {"Playback 1/2", true}, {"Playback 3/4", true},
     {"Playback 5/6", true}, {"Playback 7/8", true}},
    {{"Output 1+2", 7}, {"Output 3+4", 7}, {"Loopback 1+2", 8}, {"Loopback 3+4", 9},
     {"Loopback 5+6", 10}},
};

// Source command of pairs 1..5.
const uint16_t kSourceCodes[5] = {0x3501, 0x3601, 0x5701, 0x5801, 0x5901};

} // namespace

using namespace ParmeterEnableLog;

ParmeterIntegration_Gorvan::ParmeterIntegration_Gorvan()
    : ParmeterIntegrationNewSet<OUTParmeter>(kLayout)
{
    bindRecords({&INParmeter_1, &INParmeter_2, &INParmeter_3, &INParmeter_4},
                {&OUTParmeter_1, &OUTParmeter_2, &OUTParmeter_3, &OUTParmeter_4, &OUTParmeter_5},
                {&MixParmeter_1, &MixParmeter_2, &MixParmeter_3, &MixParmeter_4, &MixParmeter_5,
                 &MixParmeter_6},
                {&MixSaveA, &MixSaveB, &MixSaveC, &MixSaveD});
}

void ParmeterIntegration_Gorvan::setDefaultParmeter_Bravik()
{
    applyNewSetDefaults(kBravikDefaults);
}

void ParmeterIntegration_Gorvan::setDefaultParmeter()
{
    applyNewSetDefaults(kGorvanDefaults);
}

void ParmeterIntegration_Gorvan::sendOUT1Enable()
{
    // Each frame is logged with its matching on or off text before it goes out.
    sendEnable(0x3701, OUTParmeter_1.HPEnable, HeadphoneOn, HeadphoneOff);
    sendEnable(0x3703, OUTParmeter_1.LINEOUTEnable, LineOn, LineOff);
}

void ParmeterIntegration_Gorvan::sendOUT2Enable()
{
    sendEnable(0x3702, OUTParmeter_2.HPEnable, HeadphoneOn, HeadphoneOff);
    sendEnable(0x3704, OUTParmeter_2.LINEOUTEnable, LineOn, LineOff);
}

void ParmeterIntegration_Gorvan::sendOUTSource(int p)
{
    // The null check on pair(p) also keeps p within the five table codes; pair 4 sends 0x5801.
    if (const OUTParmeter *o = pair(p))
        sendWord(kSourceCodes[p - 1], o->ChannelOUT_mode);
}
