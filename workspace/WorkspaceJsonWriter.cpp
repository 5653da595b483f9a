/*
 * Writes each visited field into the writer's JSON object under its key. A group builds a nested
 * writer, lets the walk fill it and then inserts its object.
 */
#include "workspace/WorkspaceJsonWriter.h"

void WorkspaceJsonWriter::text(const QString &key, QString &field)
{
    m_object.insert(key, field);
}

void WorkspaceJsonWriter::flag(const QString &key, uint8_t &field)
{
    m_object.insert(key, field != 0);
}

void WorkspaceJsonWriter::optionalFlag(const QString &key, uint8_t &field)
{
    // The flag is written even when it is 0, so the reader always finds the key in these
    // documents.
    m_object.insert(key, field != 0);
}

void WorkspaceJsonWriter::number(const QString &key, int32_t &field)
{
    // Every int32 value is held exactly as a JSON double.
    m_object.insert(key, qint64(field));
}

void WorkspaceJsonWriter::mask(const QString &key, uint16_t &field)
{
    m_object.insert(key, int(field));
}

void WorkspaceJsonWriter::group(const QString &key, const std::function<void(WorkspaceFieldVisitor &)> &walk)
{
    WorkspaceJsonWriter inner;
    walk(inner);
    m_object.insert(key, inner.object());
}
