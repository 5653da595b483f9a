/*
 * Reads the fields of one JSON object for the shared record walks. Each visitor call looks up its
 * key and stores a converted value in the field, so a missing key or a value of the wrong JSON
 * type leaves the zero value. A group recurses through a new reader on the nested object.
 */
#include "workspace/WorkspaceJsonReader.h"

#include <cmath>
#include <limits>

WorkspaceJsonReader::WorkspaceJsonReader(const QJsonObject &object)
    : m_object(object)
{
}

QString WorkspaceJsonReader::toText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

uint8_t WorkspaceJsonReader::toFlag(const QJsonValue &value)
{
    return (value.isBool() && value.toBool()) ? 1 : 0;
}

int32_t WorkspaceJsonReader::toNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    // Fractions, NaN and infinities give 0; for example 2.5 reads as 0.
    if (!std::isfinite(d) || std::floor(d) != d)
        return 0;
    // A value outside the int32 range gives 0 rather than a clamped value, so 3e9 reads as 0.
    if (d < double(std::numeric_limits<int32_t>::min()) || d > double(std::numeric_limits<int32_t>::max()))
        return 0;
    return int32_t(d);
}

uint16_t WorkspaceJsonReader::toMask(const QJsonValue &value)
{
    // Only the low 16 bits are kept, so -1 becomes 0xFFFF and 70000 becomes 4464.
    return uint16_t(uint32_t(toNumber(value)) & 0xFFFFu);
}

void WorkspaceJsonReader::text(const QString &key, QString &field)
{
    field = toText(m_object.value(key));
}

void WorkspaceJsonReader::flag(const QString &key, uint8_t &field)
{
    field = toFlag(m_object.value(key));
}

void WorkspaceJsonReader::optionalFlag(const QString &key, uint8_t &field)
{
    // Unlike flag, a missing key leaves the field's current value.
    if (m_object.contains(key))
        field = toFlag(m_object.value(key));
}

void WorkspaceJsonReader::number(const QString &key, int32_t &field)
{
    field = toNumber(m_object.value(key));
}

void WorkspaceJsonReader::mask(const QString &key, uint16_t &field)
{
    field = toMask(m_object.value(key));
}

void WorkspaceJsonReader::group(const QString &key, const std::function<void(WorkspaceFieldVisitor &)> &walk)
{
    // A missing or non-object member becomes an empty object, so every field of the group reads as
    // zero.
    WorkspaceJsonReader inner(m_object.value(key).toObject());
    walk(inner);
}
