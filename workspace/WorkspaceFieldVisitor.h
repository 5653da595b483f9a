#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// One walk per record type serves both directions: the walk names every key
// of a record together with the field it maps to, and the visitor either
// reads the field from a JSON object or writes it into one.
class WorkspaceFieldVisitor
{
public:
    virtual ~WorkspaceFieldVisitor() = default;

    // A JSON string.
    virtual void text(const QString &key, QString &field) = 0;
    // JSON true / false.
    virtual void flag(const QString &key, uint8_t &field) = 0;
    // As flag(), but a reader leaves the field alone when the key is absent.
    virtual void optionalFlag(const QString &key, uint8_t &field) = 0;
    // A whole number within the signed 32-bit range.
    virtual void number(const QString &key, int32_t &field) = 0;
    // A 16-bit mask stored as a number 0..65535; a reader keeps the low 16 bits.
    virtual void mask(const QString &key, uint16_t &field) = 0;
    // A nested object under `key`, walked by `walk`. A reader hands the walk
    // an empty object when the member is missing or not an object.
    virtual void group(const QString &key, const std::function<void(WorkspaceFieldVisitor &)> &walk) = 0;
};
