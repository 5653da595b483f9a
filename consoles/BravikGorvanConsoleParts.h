#pragma once

// Private to the BravikGorvanConsole*.cpp files (and the Fennic profile in
// MainWindow_Fennic.cpp): the channel counts of the shared console, its
// parameter model's type and the small strip setters that several of its
// seams use.

#include "device/NewSetModel.h"
#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ParmeterIntegration_Fennic.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "device/ParmeterIntegration_Halcor.h"
#include "device/ParmeterRecords.h"
#include "strips/InputStripBase.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "workspace/WorkspaceJson.h"

#include <cstdint>
#include <type_traits>
#include <variant>

namespace BravikGorvanParts {

constexpr int kInputs = 4;
constexpr int kMixers = 6;

// The console's parameter model as the newer command set's model (null for
// a model of another command set).
inline NewSetModel *newSetModel(const ParameterModel &model)
{
    return std::visit(
        [](auto *m) -> NewSetModel * {
            if constexpr (std::is_base_of_v<NewSetModel, std::remove_pointer_t<decltype(m)>>)
                return m;
            else
                return nullptr;
        },
        model);
}

// The three switches of an input (MONI, P48V, INST): button id 1..3, also
// the `which` of ParmeterIntegrationBase::sendINSwitchOne and the `param`
// of a ReportKind::InputSwitch event.
struct InputSwitch
{
    uint8_t INParmeter::*flag;
    void (InputStripBase::*show)(bool);
    const char *log;
};
const InputSwitch kInputSwitches[3] = {
    {&INParmeter::MONIEnable, &InputStripBase::setMONIEnable, "PButtonID_MONI"},
    {&INParmeter::P48VEnable, &InputStripBase::setP48VEnable, "PButtonID_P48V"},
    {&INParmeter::INSTEnable, &InputStripBase::setINSTEnable, "PButtonID_INST"},
};

inline void setLinkedVolume(OutputSideStrip *s, int v)
{
    if (auto *o = qobject_cast<Output *>(s))
        o->setVolume(v);
    else if (auto *l = qobject_cast<Loopback *>(s))
        l->setVolume(v);
}

inline void setUnlinkedVolumes(OutputSideStrip *s, int left, int right)
{
    if (auto *o = qobject_cast<Output_un *>(s)) {
        o->setVolume_L(left);
        o->setVolume_R(right);
    } else if (auto *l = qobject_cast<Loopback_un *>(s)) {
        l->setVolume_L(left);
        l->setVolume_R(right);
    }
}

// HP and LINEOUT lamps of an Output strip; with an AUX flag (Fennic) also
// the AUX lamp, and LINEOUT in the plain "TRS" look.
inline void setOutputEnables(OutputSideStrip *s, bool hp, bool lineOut, const uint8_t *aux = nullptr)
{
    if (auto *o = qobject_cast<OutputStripBase *>(s)) {
        o->setHPEnable(hp);
        if (aux) {
            o->setLINEOUTEnable_TRS(lineOut);
            o->setAUXEnable(*aux == 1);
        } else {
            o->setLINEOUTEnable(lineOut);
        }
    }
}

} // namespace BravikGorvanParts
