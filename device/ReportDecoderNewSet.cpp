#include "device/ReportEvent.h"

ReportEvent decodeNewSetReport(uint16_t code, int32_t value, uint8_t index, uint8_t lastIndex)
{
    ReportEvent e;
    e.code = code;
    e.channel = (code >> 8) & 0xF;
    e.param = code & 0xFF;
    e.value = value;
    e.index = index;
    e.lastIndex = lastIndex;
    if ((code & 0xF000) == 0x1000)
        e.kind = ReportKind::System;
    return e;
}
