#pragma once

#include "workspace/WorkspaceFieldVisitor.h"

#include <QJsonObject>
#include <QJsonValue>

// Reads fields out of one JSON object, leniently: a missing member or one of
// another JSON type gives the field's zero value (empty text, 0, false).
class WorkspaceJsonReader : public WorkspaceFieldVisitor
{
public:
    explicit WorkspaceJsonReader(const QJsonObject &object);

    void text(const QString &key, QString &field) override;
    void flag(const QString &key, uint8_t &field) override;
    void optionalFlag(const QString &key, uint8_t &field) override;
    void number(const QString &key, int32_t &field) override;
    void mask(const QString &key, uint16_t &field) override;
    void group(const QString &key, const std::function<void(WorkspaceFieldVisitor &)> &walk) override;

    // The conversion rules, one place for every reader.
    static QString toText(const QJsonValue &value);
    static uint8_t toFlag(const QJsonValue &value);
    static int32_t toNumber(const QJsonValue &value);
    static uint16_t toMask(const QJsonValue &value);

private:
    QJsonObject m_object;
};
