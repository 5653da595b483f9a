#include "device/ReportEvent.h"

ReportEvent decodeReport(CommandSet set, int code, int32_t value, uint8_t index, uint8_t lastIndex)
{
    const auto c = uint16_t(code & 0xFFFF);
    switch (set) {
    case CommandSet::Dalvo: return decodeDalvoReport(c, value, index, lastIndex);
    case CommandSet::Newer: return decodeNewSetReport(c, value, index, lastIndex);
    case CommandSet::Halcor: return decodeHalcorReport(c, value, index, lastIndex);
    }
    return {};
}
