// The parameter models of all five interfaces, checked at the emulated link:
// each row changes a model the way a console does and lists the exact
// (code, value) frames that reach the device.

#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ParmeterIntegration_Fennic.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "device/ParmeterIntegration_Halcor.h"

#include "EmulatedHidDevice.h"

#include <QtTest>

#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

using Change = std::function<void()>;
using Frames = std::vector<std::pair<int, int32_t>>;
// These registrations let a row carry a lambda and its expected frame list through QTest's data
// table and QFETCH.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Frames)

namespace {

// kIn0dB is 1 << 25. The +20 dB word is exactly ten times it, the amplitude ratio of 20 dB.
constexpr int32_t kIn0dB = 33554432;      // input and output word at 0 dB
constexpr int32_t kIn20dB = 335544320;    // input word at +20 dB
// kFull is 100 × 335544 = 33554400, just under kIn0dB. kHalf is 16777200, which each bus gets when
// a source sits at pan 50.
constexpr int32_t kFull = 100 * 335544;   // mix word: 0 dB, whole share
constexpr int32_t kHalf = 50 * 335544;    // mix word: 0 dB, pan 50
// kFull12dB / kFull is about 3.98, the amplitude ratio of +12 dB.
constexpr int32_t kFull12dB = 133582600;  // mix word: +12 dB, whole share
// The extremes stand in for corrupt values read from files in the clamp rows.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// A frame renders as four zero-padded lowercase hex digits, "=", then the decimal value. For
// example, (0x5A03, 0) becomes "5a03=0". Comparing string lists makes a failure show both
// sequences readably.
QString render(int code, int32_t value)
{
    return QStringLiteral("%1=%2").arg(code, 4, 16, QLatin1Char('0')).arg(value);
}

QStringList render(const Frames &frames)
{
    QStringList out;
    for (const auto &f : frames)
        out << render(f.first, f.second);
    return out;
}

// Expected and recorded frames go through the same format, so equal frames give equal strings.
QStringList render(const QVector<EmulatedHidDevice::CodeValue> &frames)
{
    QStringList out;
    for (const auto &f : frames)
        out << render(f.code, f.value);
    return out;
}

// Fresh models at their factory state.
struct Gorvan : ParmeterIntegration_Gorvan
{
    Gorvan() { setDefaultParmeter(); }
};
// Bravik uses the Gorvan type unchanged; only its defaults routine differs.
struct Bravik : ParmeterIntegration_Gorvan
{
    Bravik() { setDefaultParmeter_Bravik(); }
};
struct Fennic : ParmeterIntegration_Fennic
{
    Fennic() { setDefaultParmeter(); }
};
struct Halcor : ParmeterIntegration_Halcor
{
    Halcor() { setDefaultParmeter(); }
};
struct Dalvo : ParmeterIntegration_Dalvo
{
    Dalvo() { setDefaultParmeter(); }
};

// Input first at +20 dB, the next muted, the one after phase-inverted; each
// derived and sent.
template <class Model>
Change gainMutePhase(int first)
{
    // The model is built inside the lambda, so every run starts from factory state. Each input is
    // derived before it is sent, because the sender transmits the held word as it stands.
    return [first] {
        Model m;
        m.input(first)->IN_volume = 20;
        m.input(first + 1)->MUTEEnable = 1;
        m.input(first + 2)->ANTIEnable = 1;
        for (int n = first; n <= first + 2; ++n) {
            m.updateINState(n);
            m.sendINVolume(n);
        }
    };
}

// Bank soloBank is stored with one side of strip k soloed (mask), bank
// plainBank keeps solo off. Loading each bank brings back its own solo pair,
// seen after re-deriving: plainBank sends the strip's other side, then
// soloBank sends the other side and the soloed side.
template <class Model>
Change banksCarrySoloPair(int k, bool soloRight, uint16_t mask, int soloBank, int plainBank)
{
    // The lambda captures by value, so the returned Change keeps its arguments after this call
    // returns.
    return [=] {
        Model m;
        m.mixSoloEnable() = 1;
        m.mixSoloMask() = mask;
        m.updateMixState(k);
        // This stores the soloed strip into soloBank.
        m.saveMixSave(soloBank);
        // Loading plainBank replaces the live solo enable and mask with that bank's own, so the
        // re-derivation below sees solo off.
        m.loadMixSave(plainBank);
        m.updateMixState(k);
        m.saveMixSave(plainBank);
        // Strip k spans sources 2k−1 and 2k. For example, k = 3 covers sources 5 and 6.
        const int soloSource = soloRight ? 2 * k : 2 * k - 1;
        const int otherSource = soloRight ? 2 * k - 1 : 2 * k;
        m.sendMix(plainBank, otherSource);
        // Reloading soloBank brings its enable and mask back, so this derivation marks the strip
        // soloed again.
        m.loadMixSave(soloBank);
        m.updateMixState(k);
        m.saveMixSave(soloBank);
        m.sendMix(soloBank, otherSource);
        m.sendMix(soloBank, soloSource);
    };
}

} // namespace

// All rows write through one emulated device. Each test clears the recorded frames before acting
// and reads them back through written().
class ParmeterModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // The emulated device is destroyed only once, after every test has run.
    void cleanupTestCase() { m_hid.reset(); }

    void frames_data();
    void frames();

    void soloStateIsPerModel();
    void defaultsLeaveBanksEqualToLiveMix();
    void defaultNames_data();
    void defaultNames();
    void bankRoundTripKeepsSoloPair();
    void dalvoDump_data();
    void dalvoDump();
    void outOfRangeNumbersDoNothing();
    void logLines_data();
    void logLines();
    void negativeWordOnTheWire();

private:
    // This renders every frame recorded since the last clearFrames.
    QStringList written() { return render(m_hid->codeValues()); }

    std::unique_ptr<EmulatedHidDevice> m_hid;
};

void ParmeterModelsTest::initTestCase()
{
    // Every model writes through the one open device; the link records the frames.
    m_hid = std::make_unique<EmulatedHidDevice>();
    // The link must be listening and opened into the global handle before any model sends.
    // Otherwise no frames would be recorded to compare.
    QVERIFY(m_hid->isListening());
    QVERIFY(m_hid->openIntoGlobalHandle());
}

// Each lambda builds its own model. The Halcor and Dalvo solo enables and masks, though, are
// variables reached without the model object.
void ParmeterModelsTest::frames_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Frames>("expected");

    // ---- Gorvan (and the shared Bravik/Fennic code) ----
    QTest::newRow("Gorvan input switches send stored bytes") << Change([] {
        // The switch sender sends the stored bytes unchanged, including the 2 in INSTEnable. P48V
        // keeps its default 0 on 0x2302.
        Gorvan m;
        m.INParmeter_3.MONIEnable = 1;
        m.INParmeter_3.INSTEnable = 2;
        m.sendIN3Switch();
    }) << Frames{{0x2301, 1}, {0x2302, 0}, {0x2303, 2}};
    QTest::newRow("Gorvan gain +20 dB") << Change([] {
        Gorvan m;
        // Code 0x2105 is input 1, parameter 5, the input word.
        m.INParmeter_1.IN_volume = 20;
        m.updateINState1();
        m.sendIN1Volume();
    }) << Frames{{0x2105, kIn20dB}};
    QTest::newRow("Gorvan mute") << Change([] {
        Gorvan m;
        // A muted input derives a zero word.
        m.INParmeter_2.MUTEEnable = 1;
        m.updateINState2();
        m.sendIN2Volume();
    }) << Frames{{0x2205, 0}};
    QTest::newRow("Gorvan phase") << Change([] {
        Gorvan m;
        // Phase inversion negates the 0 dB word.
        m.INParmeter_4.ANTIEnable = 1;
        m.updateINState4();
        m.sendIN4Volume();
    }) << Frames{{0x2405, -kIn0dB}};
    QTest::newRow("Gorvan input solo mask 0x0002 beats mute") << Change([] {
        // Mask bit n−1 picks input n. 0x0002 keeps input 2 at 0 dB despite its mute, and zeroes
        // every input outside the mask.
        Gorvan m;
        m.IN_solo_enable = 1;
        m.INSOLO_Falg = 0x0002;
        m.INParmeter_2.MUTEEnable = 1;
        for (int n = 1; n <= 4; ++n) {
            m.updateINState(n);
            m.sendINVolume(n);
        }
    }) << Frames{{0x2105, 0}, {0x2205, kIn0dB}, {0x2305, 0}, {0x2405, 0}};
    QTest::newRow("Gorvan solo, mute and phase flags count only as 1") << Change([] {
        // All the flags set to 2 act as off. Input 1 stays at 0 dB, and strip 3 sends exactly the
        // frames of the default linked strip 3.
        Gorvan m;
        m.IN_solo_enable = 2;   // not solo mode: the mask is ignored
        m.INSOLO_Falg = 0x0002;
        m.INParmeter_1.MUTEEnable = 2;
        m.INParmeter_1.ANTIEnable = 2;
        m.MixParmeter_3.ANTIEnable_R = 2;
        m.MixParmeter_3.MUTEEnable_L = 2;
        m.updateINState1();
        m.updateMixState3();
        m.saveMixSaveA();
        m.sendIN1Volume();
        m.sendMixA_Source5();
        m.sendMixA_Source6();
    }) << Frames{{0x2105, kIn0dB}, {0x6105, kFull}, {0x6205, 0}, {0x6106, 0}, {0x6206, kFull}};
    QTest::newRow("Gorvan output fader 0 with phase") << Change([] {
        Gorvan m;
        // Pair 3 sends on 0x5103/0x5203. The left fader at 0 gives 0, and the right side carries
        // the inverted 0 dB word.
        m.OUTParmeter_3.OUT_volume_L = 0;
        m.OUTParmeter_3.ANTIEnable = 1;
        m.updateOUTState3();
        m.sendOUT3();
    }) << Frames{{0x5103, 0}, {0x5203, -kIn0dB}};
    QTest::newRow("Gorvan pair 1 ignores mutes, pair 2 does not") << Change([] {
        Gorvan m;
        // Pair 1 keeps 0 dB on both sides despite its mutes. Pair 2 zeroes only its muted left, on
        // 0x3303.
        m.OUTParmeter_1.MUTEEnable_L = m.OUTParmeter_1.MUTEEnable_R = 1;
        m.OUTParmeter_2.MUTEEnable_L = 1;
        m.updateOUTState1();
        m.updateOUTState2();
        m.sendOUT1();
        m.sendOUT2();
    }) << Frames{{0x3103, kIn0dB}, {0x3203, kIn0dB}, {0x3303, 0}, {0x3403, kIn0dB}};
    QTest::newRow("Gorvan pan 50 (unlinked strip 1)") << Change([] {
        // Bank A sends on 0x61xx to the left bus and 0x62xx to the right, with the source number
        // in the low byte. The default unlinked strip 1 splits kHalf to each bus.
        Gorvan m;
        m.sendMixA_Source1();
        m.sendMixA_Source2();
    }) << Frames{{0x6101, kHalf}, {0x6201, kHalf}, {0x6102, kHalf}, {0x6202, kHalf}};
    QTest::newRow("Gorvan pan 100 (linked strip 3)") << Change([] {
        // The default linked strip 3 sends source 5 wholly to the left bus and source 6 wholly to
        // the right.
        Gorvan m;
        m.sendMixA_Source5();
        m.sendMixA_Source6();
    }) << Frames{{0x6105, kFull}, {0x6205, 0}, {0x6106, 0}, {0x6206, kFull}};
    QTest::newRow("Gorvan pan 0 sends a left side to the right bus") << Change([] {
        Gorvan m;
        // Pan 0 moves source 5 entirely to the right bus. The save is needed because the sender
        // reads bank A, not the live strip.
        m.MixParmeter_3.Mix_channel_L = 0;
        m.updateMixState3();
        m.saveMixSaveA();
        m.sendMixA_Source5();
    }) << Frames{{0x6105, 0}, {0x6205, kFull}};
    QTest::newRow("Gorvan mix fader 102, inverted") << Change([] {
        // Fader 102 yields the +12 dB word, the same word a clamped kMax gives below. Bank D uses
        // 0x67/0x68, and the inversion negates the left-bus word.
        Gorvan m;
        m.MixParmeter_3.Mix_volume_L = 102;
        m.MixParmeter_3.ANTIEnable_L = 1;
        m.updateMixState3();
        m.saveMixSaveD();
        m.sendMixD_Source5();
    }) << Frames{{0x6705, -kFull12dB}, {0x6805, 0}};
    QTest::newRow("Gorvan mix sender reads the edited bank, not the live mix") << Change([] {
        Gorvan m;
        // Banks B, C and D use the code pairs 0x63/0x64, 0x65/0x66 and 0x67/0x68.
        m.MixParmeter_2.MUTEEnable_L = 1;
        m.updateMixState2();
        m.sendMixA_Source3();   // not saved yet: bank A unchanged
        m.saveMixSaveB();
        m.sendMixB_Source3();
        m.sendMixA_Source3();
    }) << Frames{{0x6103, kHalf}, {0x6203, kHalf}, {0x6303, 0}, {0x6403, 0}, {0x6103, kHalf},
                 {0x6203, kHalf}};
    QTest::newRow("Gorvan mix solo on strip 2 left") << Change([] {
        // Mask bit s−1 picks source s, so 0x0004 is source 3, strip 2's left. It plays at pan 50
        // despite its mute. Strip 1's sources and source 4 are zeroed.
        Gorvan m;
        m.MIX_solo_enable = 1;
        m.MIXSOLO_Falg = 0x0004;
        m.MixParmeter_2.MUTEEnable_L = 1;   // the mask wins over mute
        m.updateMixState1();
        m.updateMixState2();
        m.saveMixSaveC();
        m.sendMixC_Source1();
        m.sendMixC_Source3();
        m.sendMixC_Source4();
    }) << Frames{{0x6501, 0}, {0x6601, 0}, {0x6503, kHalf}, {0x6603, kHalf}, {0x6504, 0}, {0x6604, 0}};
    QTest::newRow("Gorvan enables send 1 for any non-zero flag") << Change([] {
        // Pair 1 sends on 0x3701 and 0x3703, and pair 2 on 0x3702 and 0x3704. HPEnable 2 goes out
        // as 1.
        Gorvan m;
        m.OUTParmeter_1.HPEnable = 2;
        m.OUTParmeter_2.LINEOUTEnable = 0;
        m.sendOUT1Enable();
        m.sendOUT2Enable();
    }) << Frames{{0x3701, 1}, {0x3703, 1}, {0x3702, 1}, {0x3704, 0}};
    QTest::newRow("Gorvan connect and store") << Change([] {
        // Code 0x1101 is also Gorvan's first-answer code in the descriptor table.
        Gorvan m;
        m.Sendconnect();
        m.sendStore();
    }) << Frames{{0x1101, 1}, {0x1105, 1}};

    // ---- Bravik: the same type, its own defaults ----
    QTest::newRow("Bravik strip 2 (mobile) is linked") << Change([] {
        // Bravik's defaults link strip 2, so source 3 goes wholly left, while strip 1 stays at pan
        // 50.
        Bravik m;
        m.sendMixA_Source3();
        m.sendMixA_Source1();
    }) << Frames{{0x6103, kFull}, {0x6203, 0}, {0x6101, kHalf}, {0x6201, kHalf}};
    QTest::newRow("Bravik loopback 5+6 muted right") << Change([] {
        Bravik m;
        // Loopback 5+6 uses 0x5503/0x5603, and only the muted right side is zeroed.
        m.OUTParmeter_5.MUTEEnable_R = 1;
        m.updateOUTState5();
        m.sendOUT5();
    }) << Frames{{0x5503, kIn0dB}, {0x5603, 0}};

    // ---- Fennic ----
    QTest::newRow("Fennic pair 1 enables after defaults") << Change([] {
        // Fennic sends a third enable per pair. Pair 1's go out on 0x3701, 0x3703 and 0x3705.
        Fennic m;
        m.sendOUT1Enable();
    }) << Frames{{0x3701, 1}, {0x3703, 1}, {0x3705, 1}};
    QTest::newRow("Fennic pair 2 enables take pair 1's AUX") << Change([] {
        // Pair 2's third frame is 0 here, following pair 1's AUX flag rather than its own, as the
        // row title says.
        Fennic m;
        m.OUTParmeter_1.AUXEnable = 0;
        m.OUTParmeter_2.AUXEnable = 1;
        m.sendOUT2Enable();
    }) << Frames{{0x3702, 1}, {0x3704, 1}, {0x3706, 0}};
    QTest::newRow("Fennic S/PDIF pair muted right; pair 1 ignores mutes") << Change([] {
        // The S/PDIF pair sends on 0x5A03/0x5B03.
        Fennic m;
        m.OUTParmeter_6.MUTEEnable_R = 1;
        m.OUTParmeter_1.MUTEEnable_L = m.OUTParmeter_1.MUTEEnable_R = 1;
        m.updateOUTState6();
        m.updateOUTState1();
        m.sendOUT6();
        m.sendOUT1();
    }) << Frames{{0x5A03, kIn0dB}, {0x5B03, 0}, {0x3103, kIn0dB}, {0x3203, kIn0dB}};
    QTest::newRow("Fennic mobile input strip 2 in bank A") << Change([] {
        Fennic m;
        m.sendMixA_Source3();
    }) << Frames{{0x6103, kFull}, {0x6203, 0}};
    QTest::newRow("Fennic input solo on input 4 only") << Change([] {
        // 0x0008 is bit 3, input 4. Input 1 is zeroed, and input 2's three switches send their
        // default 0s.
        Fennic m;
        m.IN_solo_enable = 1;
        m.INSOLO_Falg = 0x0008;
        m.updateINState1();
        m.updateINState4();
        m.sendIN1Volume();
        m.sendIN4Volume();
        m.sendIN2Switch();
    }) << Frames{{0x2105, 0}, {0x2405, kIn0dB}, {0x2201, 0}, {0x2202, 0}, {0x2203, 0}};

    // ---- Halcor ----
    QTest::newRow("Halcor strip 8 right in bank D, soloed") << Change([] {
        // Halcor has 16 sources, so bit 15 (0x8000) is source 16, strip 8's right. Source 15 is
        // zeroed and source 16 goes wholly to the right bus.
        Halcor m;
        MIX_solo_enable_Halcor = 1;
        MIXSOLO_Falg_Halcor = 0x8000;
        m.updateMixState8();
        m.saveMixSaveD();
        m.sendMixD_Source16();
        m.sendMixD_Source15();
    }) << Frames{{0x6710, 0}, {0x6810, kFull}, {0x670F, 0}, {0x680F, 0}};
    QTest::newRow("Halcor strip 8 right silent without its bit") << Change([] {
        // 0x4000 is bit 14, source 15. It now plays wholly on the left bus while source 16 is
        // silent.
        Halcor m;
        MIX_solo_enable_Halcor = 1;
        MIXSOLO_Falg_Halcor = 0x4000;
        m.updateMixState8();
        m.saveMixSaveD();
        m.sendMixD_Source16();
        m.sendMixD_Source15();
    }) << Frames{{0x6710, 0}, {0x6810, 0}, {0x670F, kFull}, {0x680F, 0}};
    QTest::newRow("Halcor ADAT after defaults, then fader 0") << Change([] {
        // The default ADAT word is 0 dB on 0x9101. After fader 0 is derived, it is 0.
        Halcor m;
        m.sendADAT();
        m.ADAT_ChannelOUT_volume = 0;
        m.updateADATState();
        m.sendADAT();
    }) << Frames{{0x9101, kIn0dB}, {0x9101, 0}};
    QTest::newRow("Halcor S/PDIF pair muted left; output 5+6 codes") << Change([] {
        // The S/PDIF pair uses 0x8101/0x8201, and output pair 3 uses 0x3503/0x3603. Phase without
        // mute inverts both sides.
        Halcor m;
        m.OUTParmeter_8.MUTEEnable_L = 1;
        m.OUTParmeter_3.ANTIEnable = 1;
        m.updateOUTState8();
        m.updateOUTState3();
        m.sendOUT8();
        m.sendOUT3();
    }) << Frames{{0x8101, 0}, {0x8201, kIn0dB}, {0x3503, -kIn0dB}, {0x3603, -kIn0dB}};
    QTest::newRow("Halcor input 8 solo needs bit 7") << Change([] {
        // Input 8 needs bit 7, 0x0080. With 0x0040 it is silenced.
        Halcor m;
        IN_solo_enable_Halcor = 1;
        INSOLO_Falg_Halcor = 0x0080;
        m.updateINState8();
        m.sendIN8Volume();
        INSOLO_Falg_Halcor = 0x0040;
        m.updateINState8();
        m.sendIN8Volume();
    }) << Frames{{0x2805, kIn0dB}, {0x2805, 0}};
    QTest::newRow("Halcor switches, enables, connect, store") << Change([] {
        // Halcor's enables use 0x3D01–0x3D04, interleaved as on Gorvan. Pair 2's HP off gives 0 on
        // 0x3D02.
        Halcor m;
        m.INParmeter_8.P48VEnable = 1;
        m.OUTParmeter_2.HPEnable = 0;
        m.sendIN8Switch();
        m.sendOUT1Enable();
        m.sendOUT2Enable();
        m.Sendconnect();
        m.sendStore();
    }) << Frames{{0x2801, 0}, {0x2802, 1}, {0x2803, 0}, {0x3D01, 1}, {0x3D03, 1},
                 {0x3D02, 0}, {0x3D04, 1}, {0x1101, 1}, {0x1105, 1}};

    // ---- Dalvo ----
    QTest::newRow("Dalvo bank A sources 1 and 3 after defaults") << Change([] {
        // Dalvo mix codes are 0x5 followed by bank, bus and source digits: bank A is 0x51, with
        // 0x511s for the left bus and 0x512s for the right. The default strip 2 is linked, so
        // source 3 goes wholly left.
        Dalvo m;
        m.sendMixA_Source1();
        m.sendMixA_Source3();
    }) << Frames{{0x5111, kHalf}, {0x5121, kHalf}, {0x5113, kFull}, {0x5123, 0}};
    QTest::newRow("Dalvo bank C source 8") << Change([] {
        Dalvo m;
        m.sendMixC_Source8();
    }) << Frames{{0x5318, 0}, {0x5328, kFull}};
    QTest::newRow("Dalvo phase-inverted input at 0 dB") << Change([] {
        // Dalvo carries the input word on parameter 4 (0x2104), not 5.
        Dalvo m;
        m.INParmeter_1.ANTIEnable = 1;
        m.updateINState1();
        m.sendIN1Volume();
    }) << Frames{{0x2104, -kIn0dB}};
    QTest::newRow("Dalvo input solo mask 0x4000 counts from the top") << Change([] {
        // Dalvo masks count from the top, so input n uses bit 16−n. 0x4000 keeps the muted input 2
        // and zeroes input 1.
        Dalvo m;
        IN_solo_enable_Dalvo = 1;
        INSOLO_Falg_Dalvo = 0x4000;
        m.INParmeter_2.MUTEEnable = 1;
        m.updateINState1();
        m.updateINState2();
        m.sendIN1Volume();
        m.sendIN2Volume();
    }) << Frames{{0x2104, 0}, {0x2204, kIn0dB}};
    QTest::newRow("Dalvo muted input without solo, whatever its mask") << Change([] {
        // The mask set here does not bring back a muted input; its word stays 0.
        Dalvo m;
        INSOLO_Falg_Dalvo = 0x8000;
        m.INParmeter_1.MUTEEnable = 1;
        m.updateINState1();
        m.sendIN1Volume();
    }) << Frames{{0x2104, 0}};
    QTest::newRow("Dalvo mix solo 0x8000: only entry 1 left") << Change([] {
        // 0x8000 is source 1, strip 1's left, which stays at pan 50. sendMix(0, s) addresses bank
        // A, and every other source sends 0 on both buses.
        Dalvo m;
        MIX_solo_enable_Dalvo = 1;
        MIXSOLO_Falg_Dalvo = 0x8000;
        for (int k = 1; k <= 4; ++k)
            m.updateMixState(k);
        m.saveMixSaveA();
        for (int s = 1; s <= 8; ++s)
            m.sendMix(0, s);
    }) << Frames{{0x5111, kHalf}, {0x5121, kHalf}, {0x5112, 0}, {0x5122, 0}, {0x5113, 0},
                 {0x5123, 0}, {0x5114, 0}, {0x5124, 0}, {0x5115, 0}, {0x5125, 0},
                 {0x5116, 0}, {0x5126, 0}, {0x5117, 0}, {0x5127, 0}, {0x5118, 0}, {0x5128, 0}};
    QTest::newRow("Dalvo outputs: pair 1 ignores mutes, pair 2 applies them") << Change([] {
        // Dalvo pair n sends on 0x3n01/0x3n02. Pair 1 ignores its mute, pair 2 zeroes its muted
        // right, and pair 3 sends 0 and then the inverted word.
        Dalvo m;
        m.OUTParmeter_1.MUTEEnable_L = 1;
        m.OUTParmeter_2.MUTEEnable_R = 1;
        m.OUTParmeter_3.OUT_volume_L = 0;
        m.OUTParmeter_3.ANTIEnable = 1;
        m.updateOUTState1();
        m.updateOUTState2();
        m.updateOUTState3();
        m.sendOUT1();
        m.sendOUT2();
        m.sendOUT3();
    }) << Frames{{0x3101, kIn0dB}, {0x3102, kIn0dB}, {0x3201, kIn0dB}, {0x3202, 0},
                 {0x3301, 0}, {0x3302, -kIn0dB}};
    QTest::newRow("Dalvo switches, enables, connect, store") << Change([] {
        // Dalvo connect is 0x1006, one of its first-answer codes in the descriptor table. Store is
        // 0x1A03 with value 0.
        Dalvo m;
        m.INParmeter_2.P48VEnable = 1;
        m.OUTParmeter_1.LINEOUTEnable = 0;
        m.sendIN2Switch();
        m.sendOUT1Enable();
        m.Sendconnect();
        m.sendStore();
    }) << Frames{{0x2201, 0}, {0x2202, 1}, {0x2203, 0}, {0x3401, 1}, {0x3402, 0},
                 {0x1006, 1}, {0x1A03, 0}};

    // ---- every model: gains, mutes and phases; edited bank; banks keep their solo pair ----
    QTest::newRow("Fennic gain +20 dB, mute, phase") << gainMutePhase<Fennic>(1)
        << Frames{{0x2105, kIn20dB}, {0x2205, 0}, {0x2305, -kIn0dB}};
    // Starting at input 5 covers inputs 5–7, on 0x2505–0x2705.
    QTest::newRow("Halcor gain +20 dB, mute, phase") << gainMutePhase<Halcor>(5)
        << Frames{{0x2505, kIn20dB}, {0x2605, 0}, {0x2705, -kIn0dB}};
    QTest::newRow("Dalvo gain +20 dB") << Change([] {
        Dalvo m;
        m.INParmeter_2.IN_volume = 20;
        m.updateINState2();
        m.sendIN2Volume();
    }) << Frames{{0x2204, kIn20dB}};
    QTest::newRow("Fennic mobile output fader 0") << Change([] {
        // Fennic pair 2 uses 0x3303/0x3403.
        Fennic m;
        m.OUTParmeter_2.OUT_volume_R = 0;
        m.updateOUTState2();
        m.sendOUT2();
    }) << Frames{{0x3303, kIn0dB}, {0x3403, 0}};
    QTest::newRow("Halcor pair 1 ignores mutes; pair 4 muted right, pair 7 fader 0") << Change([] {
        // Halcor pair 4 sends on 0x3703/0x3803 and pair 7 on 0x5503/0x5603, which is why 0x5503
        // carries the zero from the left fader.
        Halcor m;
        m.OUTParmeter_1.MUTEEnable_L = m.OUTParmeter_1.MUTEEnable_R = 1;
        m.OUTParmeter_4.MUTEEnable_R = 1;
        m.OUTParmeter_7.OUT_volume_L = 0;
        m.updateOUTState1();
        m.updateOUTState4();
        m.updateOUTState7();
        m.sendOUT1();
        m.sendOUT4();
        m.sendOUT7();
    }) << Frames{{0x3103, kIn0dB}, {0x3203, kIn0dB}, {0x3703, kIn0dB}, {0x3803, 0},
                 {0x5503, 0}, {0x5603, kIn0dB}};
    QTest::newRow("Fennic edit goes to the bank shown; pan 0") << Change([] {
        // Source 8 moves wholly left in bank C only. Bank A still sends it wholly right.
        Fennic m;
        m.MixParmeter_4.Mix_channel_R = 0;   // right side all to the left bus
        m.updateMixState4();
        m.saveMixSaveC();
        m.sendMixA_Source8();
        m.sendMixC_Source8();
        m.sendMixC_Source1();   // unlinked strip 1 at pan 50
    }) << Frames{{0x6108, 0}, {0x6208, kFull}, {0x6508, kFull}, {0x6608, 0},
                 {0x6501, kHalf}, {0x6601, kHalf}};
    QTest::newRow("Halcor edit goes to the bank shown; pan 0 and 50") << Change([] {
        // Source 9 moves wholly right, and source 3 is muted, in bank B only. Bank A keeps both at
        // their defaults.
        Halcor m;
        m.MixParmeter_5.Mix_channel_L = 0;
        m.MixParmeter_2.MUTEEnable_L = 1;
        m.updateMixState5();
        m.updateMixState2();
        m.saveMixSaveB();
        m.sendMixA_Source9();
        m.sendMixB_Source9();
        m.sendMixA_Source3();
        m.sendMixB_Source3();
    }) << Frames{{0x6109, kFull}, {0x6209, 0}, {0x6309, 0}, {0x6409, kFull},
                 {0x6103, kHalf}, {0x6203, kHalf}, {0x6303, 0}, {0x6403, 0}};
    QTest::newRow("Dalvo edit goes to the bank shown; pan 0") << Change([] {
        // Dalvo source 6 moves wholly left in bank B, and source 3 is muted there. Bank A's linked
        // strip 2 still sends source 3 wholly left.
        Dalvo m;
        m.MixParmeter_3.Mix_channel_R = 0;
        m.MixParmeter_2.MUTEEnable_L = 1;
        m.updateMixState3();
        m.updateMixState2();
        m.saveMixSaveB();
        m.sendMixA_Source6();
        m.sendMixB_Source6();
        m.sendMixA_Source3();
        m.sendMixB_Source3();
    }) << Frames{{0x5116, 0}, {0x5126, kFull}, {0x5216, kFull}, {0x5226, 0},
                 {0x5113, kFull}, {0x5123, 0}, {0x5213, 0}, {0x5223, 0}};
    // Mask bit 4 is source 5, strip 3's left. Bank B is the soloed one and bank A the plain one.
    QTest::newRow("Gorvan banks carry their solo pair") << banksCarrySoloPair<Gorvan>(3, false, 0x0010, 1, 0)
        << Frames{{0x6106, 0}, {0x6206, kFull}, {0x6306, 0}, {0x6406, 0}, {0x6305, kFull},
                 {0x6405, 0}};
    // Mask bit 3 is source 4, strip 2's right. Bank D is soloed and bank C is plain.
    QTest::newRow("Fennic banks carry their solo pair") << banksCarrySoloPair<Fennic>(2, true, 0x0008, 3, 2)
        << Frames{{0x6503, kFull}, {0x6603, 0}, {0x6703, 0}, {0x6803, 0}, {0x6704, 0},
                 {0x6804, kFull}};
    // Mask bit 14 is source 15, strip 8's left. Bank C is soloed and bank A is plain.
    QTest::newRow("Halcor banks carry their solo pair") << banksCarrySoloPair<Halcor>(8, false, 0x4000, 2, 0)
        << Frames{{0x6110, 0}, {0x6210, kFull}, {0x6510, 0}, {0x6610, 0}, {0x650F, kFull},
                 {0x660F, 0}};
    // Counting from the top, 0x0200 is bit 9, which gives source 16−9 = 7, strip 4's left. Bank C
    // is soloed and bank B is plain.
    QTest::newRow("Dalvo banks carry their solo pair") << banksCarrySoloPair<Dalvo>(4, false, 0x0200, 2, 1)
        << Frames{{0x5218, 0}, {0x5228, kFull}, {0x5318, 0}, {0x5328, 0}, {0x5317, kFull},
                 {0x5327, 0}};

    // ---- values from files are held to their ranges ----
    QTest::newRow("clamp: input gains out of range") << Change([] {
        // Input gains clamp into 0..20 dB. 1000 gives the +20 dB word and kMin gives 0 dB.
        Gorvan m;
        m.INParmeter_1.IN_volume = 1000;
        m.INParmeter_2.IN_volume = kMin;
        m.updateINState1();
        m.updateINState2();
        m.sendIN1Volume();
        m.sendIN2Volume();
    }) << Frames{{0x2105, kIn20dB}, {0x2205, kIn0dB}};
    QTest::newRow("clamp: output and ADAT faders out of range") << Change([] {
        // Output and ADAT faders clamp to 0 dB at the top and to 0 at the bottom.
        Halcor m;
        m.OUTParmeter_5.OUT_volume_L = kMax;
        m.OUTParmeter_5.OUT_volume_R = kMin;
        m.ADAT_ChannelOUT_volume = 500;
        m.updateOUTState5();
        m.updateADATState();
        m.sendOUT5();
        m.sendADAT();
    }) << Frames{{0x5103, kIn0dB}, {0x5203, 0}, {0x9101, kIn0dB}};
    QTest::newRow("clamp: mix faders out of range") << Change([] {
        // Mix faders clamp to the +12 dB word at the top and to 0 at the bottom.
        Dalvo m;
        m.MixParmeter_2.Mix_volume_L = kMax;
        m.MixParmeter_2.Mix_volume_R = kMin;
        m.updateMixState2();
        m.saveMixSaveB();
        m.sendMixB_Source3();
        m.sendMixB_Source4();
    }) << Frames{{0x5213, kFull12dB}, {0x5223, 0}, {0x5214, 0}, {0x5224, 0}};
    QTest::newRow("clamp: bank words read from a file") << Change([] {
        Fennic m;
        // These bank words are written directly and never derived, so the sender must clamp them
        // itself. Pan 250 and −30 both land wholly on the left bus. A state of kMin comes out as
        // the inverted +12 dB word.
        MixParmeter &e = m.MixSaveA.MixParmeter_4;
        e.Mix_State_L = 7;
        e.Mix_channel_L = 250;
        e.Mix_volume_Lnum = kMax;
        e.Mix_State_R = kMin;
        e.Mix_channel_R = -30;
        e.Mix_volume_Rnum = kMax;
        m.sendMixA_Source7();
        m.sendMixA_Source8();
    }) << Frames{{0x6107, kFull12dB}, {0x6207, 0}, {0x6108, -kFull12dB}, {0x6208, 0}};
    QTest::newRow("clamp: held words read from a file") << Change([] {
        Gorvan m;
        // Held words sent without derivation are clamped too: kMax becomes +20 dB and kMin becomes
        // −20 dB. The in-range 12345 passes unchanged.
        m.INParmeter_1.INStateSend = kMax;
        m.INParmeter_2.INStateSend = kMin;
        m.OUTParmeter_4.OUT_State_L = kMin;
        m.OUTParmeter_4.OUT_State_R = 12345;
        m.sendIN1Volume();
        m.sendIN2Volume();
        m.sendOUT4();
    }) << Frames{{0x2105, kIn20dB}, {0x2205, -kIn20dB}, {0x5303, -kIn0dB}, {0x5403, 12345}};
}

void ParmeterModelsTest::frames()
{
    QFETCH(Change, change);
    QFETCH(Frames, expected);
    // Clearing before the change keeps frames from earlier rows out of the comparison.
    m_hid->clearFrames();
    change();
    QCOMPARE(written(), render(expected));
}

void ParmeterModelsTest::soloStateIsPerModel()
{
    // The three models share no solo state. Fennic solos input 2 and source 2, so its input 1 and
    // source 1 go silent, while Gorvan and Bravik send their defaults.
    Gorvan gorvan;
    Bravik bravik;
    Fennic fennic;

    // The Fennic console solos input 2 and strip 1's right side ...
    fennic.IN_solo_enable = 1;
    fennic.INSOLO_Falg = 0x0002;
    fennic.MIX_solo_enable = 1;
    fennic.MIXSOLO_Falg = 0x0002;
    fennic.saveMixSaveA();
    fennic.setDefaultParmeter();   // ... and a reset of one model touches only that model
    fennic.IN_solo_enable = 1;
    fennic.INSOLO_Falg = 0x0002;
    fennic.MIX_solo_enable = 1;
    fennic.MIXSOLO_Falg = 0x0002;

    m_hid->clearFrames();
    // Gorvan and Bravik run through the same base-type calls, so any difference could only come
    // from shared state.
    for (ParmeterIntegration_Gorvan *m : {static_cast<ParmeterIntegration_Gorvan *>(&gorvan),
                                          static_cast<ParmeterIntegration_Gorvan *>(&bravik)}) {
        m->updateINState1();
        m->sendIN1Volume();
        m->updateMixState1();
        m->saveMixSaveA();
        m->sendMixA_Source1();
    }
    fennic.updateINState1();
    fennic.sendIN1Volume();
    fennic.updateMixState1();
    fennic.saveMixSaveA();
    fennic.sendMixA_Source1();

    const Frames expected{{0x2105, kIn0dB}, {0x6101, kHalf}, {0x6201, kHalf},   // Gorvan
                          {0x2105, kIn0dB}, {0x6101, kHalf}, {0x6201, kHalf},   // Bravik
                          {0x2105, 0}, {0x6101, 0}, {0x6201, 0}};               // Fennic
    QCOMPARE(written(), render(expected));
    QCOMPARE(gorvan.IN_solo_enable, uint8_t(0));
    QCOMPARE(bravik.MIXSOLO_Falg, uint16_t(0));
}

void ParmeterModelsTest::defaultsLeaveBanksEqualToLiveMix()
{
    Gorvan m;
    // Disturb everything the defaults own, then reset.
    m.IN_solo_enable = 1;
    m.INSOLO_Falg = 0x000F;
    m.MIX_solo_enable = 1;
    m.MIXSOLO_Falg = 0x0FFF;
    m.MixSaveC.MIX_solo_enable = 1;
    m.MixSaveC.MixParmeter_5.Mix_volume_L = 3;
    m.Mixer_main = 2;
    m.mix_percentage_om1 = 40;
    // The reset must clear solo in the live mix and in every bank, and restore the derived words
    // checked below.
    m.setDefaultParmeter();

    QCOMPARE(m.IN_solo_enable, uint8_t(0));
    QCOMPARE(m.INSOLO_Falg, uint16_t(0));
    QCOMPARE(m.MIX_solo_enable, uint8_t(0));
    QCOMPARE(m.MIXSOLO_Falg, uint16_t(0));
    QCOMPARE(m.Mixer_main, 0);
    QCOMPARE(m.mix_percentage_om1, 0);
    // Each of the four banks must match live strips 1–6 in name, link and pan, with the fixed
    // default volume, volume number and state.
    for (int b = 0; b < 4; ++b) {
        QCOMPARE(m.bank(b)->MIX_solo_enable, uint8_t(0));
        QCOMPARE(m.bank(b)->MIXSOLO_Falg, uint16_t(0));
        for (int k = 1; k <= 6; ++k) {
            const MixParmeter &live = *m.strip(k);
            const MixParmeter &stored = *m.bank(b)->entry(k);
            QCOMPARE(stored.MIXParmeter_text, live.MIXParmeter_text);
            QCOMPARE(stored.LinkEnable, live.LinkEnable);
            QCOMPARE(stored.Mix_channel_L, live.Mix_channel_L);
            QCOMPARE(stored.Mix_volume_L, 90);
            QCOMPARE(stored.Mix_volume_Rnum, 335544);
            QCOMPARE(stored.Mix_State_L, 1);
        }
    }
    QCOMPARE(m.INParmeter_3.INStateSend, kIn0dB);
    QCOMPARE(m.OUTParmeter_5.OUT_State_R, kIn0dB);
    QCOMPARE(m.OUTParmeter_2.HPEnable, uint8_t(1));
}

void ParmeterModelsTest::defaultNames_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("expectedSource");

    // The models are built once here; their default field values are copied into the rows.
    Bravik bravik;
    Gorvan gorvan;
    Fennic fennic;
    Halcor halcor;
    Dalvo dalvo;
    QTest::newRow("Bravik input 2") << bravik.INParmeter_2.INParmeter_text << "Mobile IN" << 0 << 0;
    QTest::newRow("Bravik pair 2") << bravik.OUTParmeter_2.OUTParmeter_text << "Mobile OUT"
                                   << bravik.OUTParmeter_2.ChannelOUT_mode << 7;
    QTest::newRow("Bravik strip 1") << bravik.MixParmeter_1.MIXParmeter_text << "Analog IN" << 0 << 0;
    QTest::newRow("Gorvan strip 2") << gorvan.MixParmeter_2.MIXParmeter_text << "IN3+4"
                                    << gorvan.MixParmeter_2.Mix_channel_R << 50;
    QTest::newRow("Gorvan pair 5") << gorvan.OUTParmeter_5.OUTParmeter_text << "Loopback 5+6"
                                   << gorvan.OUTParmeter_5.ChannelOUT_mode << 10;
    QTest::newRow("Fennic input 3") << fennic.INParmeter_3.INParmeter_text << "IN 2" << 0 << 0;
    QTest::newRow("Fennic pair 6") << fennic.OUTParmeter_6.OUTParmeter_text << "S/PDIF OUT"
                                   << fennic.OUTParmeter_6.ChannelOUT_mode << 7;
    QTest::newRow("Fennic pair 4 AUX") << fennic.OUTParmeter_4.OUTParmeter_text << "Loopback 3+4"
                                       << int(fennic.OUTParmeter_4.AUXEnable) << 1;
    QTest::newRow("Halcor ADAT") << halcor.ADAT_Parmeter_text << "ADAT"
                                 << halcor.ADAT_ChannelOUT_mode << 9;
    QTest::newRow("Halcor strip 4") << halcor.MixParmeter_4.MIXParmeter_text << "IN7+8"
                                    << int(halcor.MixParmeter_4.LinkEnable) << 0;
    QTest::newRow("Halcor pair 5") << halcor.OUTParmeter_5.OUTParmeter_text << "Loopback 1+2"
                                   << halcor.OUTParmeter_5.ChannelOUT_mode << 14;
    QTest::newRow("Halcor pair 8") << halcor.OUTParmeter_8.OUTParmeter_text << "S/PDIF OUT"
                                   << halcor.OUTParmeter_8.ChannelOUT_mode << 13;
    QTest::newRow("Dalvo strip 2") << dalvo.MixParmeter_2.MIXParmeter_text << "Playback 1/2"
                                   << dalvo.MixParmeter_2.Mix_channel_L << 100;
    QTest::newRow("Dalvo pair 3") << dalvo.OUTParmeter_3.OUTParmeter_text << "Loopback 3+4"
                                  << dalvo.OUTParmeter_3.ChannelOUT_mode << 0x300;
}

void ParmeterModelsTest::defaultNames()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QFETCH(int, source);
    QFETCH(int, expectedSource);
    QCOMPARE(actual, expected);
    QCOMPARE(source, expectedSource);
}

void ParmeterModelsTest::bankRoundTripKeepsSoloPair()
{
    Dalvo m;
    MIX_solo_enable_Dalvo = 1;
    MIXSOLO_Falg_Dalvo = 0x2000;   // entry 2 left
    m.MixParmeter_2.MIXParmeter_text = QStringLiteral("Keys");
    m.MixParmeter_2.Mix_volume_L = 70;
    m.updateMixState2();
    m.saveMixSaveB();

    // Loading bank A replaces the solo enable, the solo mask and strip 2's text with factory
    // values.
    m.loadMixSaveA();   // factory bank: solo off, default strips
    QCOMPARE(MIX_solo_enable_Dalvo, uint8_t(0));
    QCOMPARE(MIXSOLO_Falg_Dalvo, uint16_t(0));
    QCOMPARE(m.MixParmeter_2.MIXParmeter_text, QStringLiteral("Playback 1/2"));

    // Bank B brings back everything saved with it, including the state derived before the save.
    m.loadMixSaveB();
    QCOMPARE(MIX_solo_enable_Dalvo, uint8_t(1));
    QCOMPARE(MIXSOLO_Falg_Dalvo, uint16_t(0x2000));
    QCOMPARE(m.MixParmeter_2.MIXParmeter_text, QStringLiteral("Keys"));
    QCOMPARE(m.MixParmeter_2.Mix_volume_L, 70);
    QCOMPARE(m.MixParmeter_2.Mix_State_L, 1);
}

void ParmeterModelsTest::dalvoDump_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<bool>("complete");
    // Across these rows, the call reports a complete dump only when the index is the last one and
    // is at least 80.
    QTest::newRow("first item") << 0 << 95 << false;
    QTest::newRow("last item of a dump of 80") << 80 << 80 << true;
    QTest::newRow("last item below 80") << 79 << 79 << false;
    QTest::newRow("index 255 lands in the last word") << 255 << 255 << true;
}

void ParmeterModelsTest::dalvoDump()
{
    QFETCH(int, index);
    QFETCH(int, lastIndex);
    QFETCH(bool, complete);
    Dalvo m;
    m.INParmeter_1.IN_volume = 12;
    m.Mixer_main = 2;
    m_hid->clearFrames();
    QCOMPARE(m.storeParameterSave(uint8_t(index), uint8_t(lastIndex), -77), complete);
    // The word must be stored at its own index whatever the return value.
    QCOMPARE(m.ParameterSave_data[index], -77);
    // A dump holding one stored item does not parse.
    QVERIFY(!m.parseParameterSave());
    // A dump neither resets the model nor talks to the device.
    QCOMPARE(m.INParmeter_1.IN_volume, 12);
    QCOMPARE(m.Mixer_main, 2);
    QVERIFY(written().isEmpty());
}

void ParmeterModelsTest::outOfRangeNumbersDoNothing()
{
    Halcor m;
    m_hid->clearFrames();
    // Banks run 0..3, and the mix sources shown stop below 17. Every call with an index outside
    // its range must return without sending.
    m.sendMix(4, 1);
    m.sendMix(-1, 1);
    m.sendMix(0, 17);
    m.sendMix(0, 0);
    m.sendOUT(9);
    m.sendINVolume(0);
    m.sendINSwitch(9);
    m.saveMixSave(4);
    m.loadMixSave(-1);
    m.updateMixState(9);
    QVERIFY(written().isEmpty());
    // Each accessor returns null just past its valid range.
    QVERIFY(!m.input(9) && !m.pair(0) && !m.strip(9) && !m.bank(4));
}

namespace {
// The pointer is non-null only while logLines collects; the handler ignores messages otherwise.
QStringList *gLogged = nullptr;

// Only info messages are kept. Nothing is passed on to the previous handler.
void collectInfo(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtInfoMsg && gLogged)
        *gLogged << text;
}
} // namespace

void ParmeterModelsTest::logLines_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("expected");

    // Log lines are compared character for character, spaces included.
    const QString hpOn = QStringLiteral("发送 耳机输出 使能");
    const QString hpOff = QStringLiteral("发送 耳机输出 失能");
    const QString lineOn = QStringLiteral("发送 平衡输出 使能");
    const QString lineOff = QStringLiteral("发送 平衡输出 失能");
    const QString store = QStringLiteral("发送存储指令   XMOS执行存储（执行过程是发送给MCU 保存）");

    QTest::newRow("Gorvan connect, store, pair 2 enables") << Change([] {
        Gorvan m;
        m.OUTParmeter_2.HPEnable = 0;
        m.Sendconnect();
        m.sendStore();
        m.sendOUT2Enable();
    }) << QStringList{QStringLiteral(" Sendconnect  连接指令 4"),
                      QStringLiteral("ParmeterIntegration_Gorvan") + store, hpOff, lineOn};
    QTest::newRow("Fennic pair 1 enables, AUX off") << Change([] {
        Fennic m;
        m.OUTParmeter_1.AUXEnable = 0;
        m.sendOUT1Enable();
        m.sendStore();
    }) << QStringList{hpOn, lineOn, lineOff, QStringLiteral("ParmeterIntegration_Gorvan") + store};
    // Dalvo writes a single line for its two enables.
    QTest::newRow("Dalvo one line for both enables") << Change([] {
        Dalvo m;
        m.OUTParmeter_1.HPEnable = 0;
        m.Sendconnect();
        m.sendOUT1Enable();
        m.sendStore();
    }) << QStringList{QStringLiteral(" Sendconnect  连接指令 2 "), hpOff, store};
    // Halcor's enables log nothing, while each output send logs both of its held words.
    QTest::newRow("Halcor output words of pairs 2 and 3, silent enables") << Change([] {
        Halcor m;
        m.OUTParmeter_3.MUTEEnable_R = 1;
        m.updateOUTState3();
        m.Sendconnect();
        m.sendOUT1Enable();
        m.sendOUT2();
        m.sendOUT3();
        m.sendStore();
    }) << QStringList{QStringLiteral(" Sendconnect  连接指令 8"),
                      QStringLiteral("OUTParmeter_2.OUT_State_L 33554432"),
                      QStringLiteral("OUTParmeter_2.OUT_State_R 33554432"),
                      QStringLiteral("OUTParmeter_3.OUT_State_L 33554432"),
                      QStringLiteral("OUTParmeter_3.OUT_State_R 0"),
                      QStringLiteral("ParmeterIntegration_Halcor") + store};
}

void ParmeterModelsTest::logLines()
{
    QFETCH(Change, change);
    QFETCH(QStringList, expected);
    QStringList logged;
    gLogged = &logged;
    // The handler is installed only around the change. The previous one is restored before
    // QCOMPARE, so test output isn't swallowed.
    const QtMessageHandler previous = qInstallMessageHandler(collectInfo);
    change();
    qInstallMessageHandler(previous);
    gLogged = nullptr;
    QCOMPARE(logged, expected);
}

void ParmeterModelsTest::negativeWordOnTheWire()
{
    // The Dalvo link carries a phase-inverted 0 dB input as 0xFE000000.
    Dalvo m;
    m.INParmeter_1.ANTIEnable = 1;
    m.updateINState1();
    m_hid->clearFrames();
    m.sendIN1Volume();
    const auto frames = m_hid->frames();
    QCOMPARE(frames.size(), 1);
    // −kIn0dB is −(1 << 25), whose 32-bit two's complement is 0xFE000000. It goes on the wire most
    // significant byte first.
    QCOMPARE(frames.first().bytes.toHex(),
             QByteArray("00223320010121" "04" "fe000000" "00006677"));
}

// No GUI is needed; only the models and the emulated link run.
QTEST_GUILESS_MAIN(ParmeterModelsTest)
#include "ParmeterModelsTest.moc"
