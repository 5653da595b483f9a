/*
 * The operations shared by the Bravik, Fennic and Gorvan models on the newer command set, with
 * every frame leaving through sendWord as a vx_hid_new frame. The constructor hands the shared
 * base the four solo fields. The monitor senders read the monitor fields directly.
 * sendLiveMixSource chains the base's derive, save and send steps, so an edit to a live strip
 * reaches the device through the stored bank.
 */
#include "device/ParmeterIntegrationNewSet.h"

#include "device/vx_hid_new.h"

#include <QDebug>

template <class Out>
ParmeterIntegrationNewSet<Out>::ParmeterIntegrationNewSet(const ParmeterModelLayout &layout)
    : ParmeterIntegrationBase<Out, MixSave_Gorvan>(
          layout, ParmeterSoloRefs{&IN_solo_enable, &INSOLO_Falg, &MIX_solo_enable, &MIXSOLO_Falg})
{
}

template <class Out>
void ParmeterIntegrationNewSet<Out>::applyNewSetDefaults(const ParmeterDefaults &defaults)
{
    Mixer_main = 0;
    Gain1_Enable = 0;
    Gain2_Enable = 0;
    mix_percentage_om1 = 0;
    mix_percentage_om2 = 0;
    this->applyDefaults(defaults);
}

template <class Out>
void ParmeterIntegrationNewSet<Out>::Sendconnect()
{
    qInfo().noquote() << QStringLiteral(" Sendconnect  连接指令 4");
    sendWord(0x1101, 1);
}

template <class Out>
void ParmeterIntegrationNewSet<Out>::sendStore()
{
    sendWord(0x1105, 1);
    qInfo().noquote()
        << QStringLiteral("ParmeterIntegration_Gorvan发送存储指令   XMOS执行存储（执行过程是发送给MCU 保存）");
}

template <class Out>
void ParmeterIntegrationNewSet<Out>::sendMonitorGain(int monitor)
{
    if (monitor == 1)
        sendWord(0x3502, Gain1_Enable);
    else if (monitor == 2)
        sendWord(0x3602, Gain2_Enable);
}

template <class Out>
void ParmeterIntegrationNewSet<Out>::sendMonitorMix(int monitor)
{
    if (monitor == 1)
        sendWord(0x3503, mix_percentage_om1 + 50);
    else if (monitor == 2)
        sendWord(0x3603, mix_percentage_om2 + 50);
}

template <class Out>
void ParmeterIntegrationNewSet<Out>::sendLiveMixSource(int source)
{
    const int bus = Mixer_main;
    if (source < 1 || source > 2 * this->layout().stripCount || bus < 0 || bus > 3)
        return;
    // Strip k feeds sources 2k-1 and 2k, so (source + 1) / 2 finds the strip: sources 5 and 6 both
    // give strip 3.
    this->updateMixState((source + 1) / 2);
    // sendMix reads the stored bank, not the live strip, so this copy must come before the send or
    // the old bank values go out.
    this->saveMixSave(bus);
    this->sendMix(bus, source);
}

template <class Out>
void ParmeterIntegrationNewSet<Out>::setStripName(int k, const QString &text)
{
    MixParmeter *m = this->strip(k);
    if (!m)
        return;
    m->MIXParmeter_text = text;
    for (int b = 0; b < this->layout().bankCount; ++b)
        this->bank(b)->entry(k)->MIXParmeter_text = text;
}

template <class Out>
void ParmeterIntegrationNewSet<Out>::sendWord(uint16_t code, int32_t value)
{
    vx_hid_new().sendFrame(vx_hid_new::frame(code, value));
}

// The member definitions exist only in this file, so these two record types are the only Out types
// whose members link.
template class ParmeterIntegrationNewSet<OUTParmeter>;
template class ParmeterIntegrationNewSet<OUTParmeter_Fennic>;
