/*
 * Collects fields into one JSON object as a WorkspaceFieldVisitor. A caller runs a walk over it
 * and then takes object(); insert() adds values that no walk covers. A key written twice keeps the
 * later value, because QJsonObject::insert replaces the earlier one.
 */
#pragma once

#include "workspace/WorkspaceFieldVisitor.h"

#include <QJsonObject>

// Writes every field it is shown into a new JSON object.
class WorkspaceJsonWriter : public WorkspaceFieldVisitor
{
public:
    WorkspaceJsonWriter() = default;

    void text(const QString &key, QString &field) override;
    void flag(const QString &key, uint8_t &field) override;
    void optionalFlag(const QString &key, uint8_t &field) override;
    void number(const QString &key, int32_t &field) override;
    void mask(const QString &key, uint16_t &field) override;
    void group(const QString &key, const std::function<void(WorkspaceFieldVisitor &)> &walk) override;

    const QJsonObject &object() const { return m_object; }
    void insert(const QString &key, const QJsonValue &value) { m_object.insert(key, value); }

private:
    QJsonObject m_object;
};
