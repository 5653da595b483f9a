#pragma once

// Reader of the bench file: the JSON description of the interfaces that the
// stand-in driver and the HID emulator pretend are attached.
//
//   { "devices": [ { "productString": "Bravik", "revision": 257, "sampleRate": 48000 } ] }
//
// The file is named by the environment variable PULTRANE_EMULATOR_BENCH.
// Every device needs "productString" (string, as the driver reports it, e.g.
// "DALVO"), "revision" (integer, USB revision number) and "sampleRate"
// (integer, Hz). Optional "hardwareVersion" and "softwareVersion" are the
// versions the device reports over HID, as text "V<major>.<minor>" ("V1.02";
// the "V" may be left out), each number 0..65535; they default to V1.00 and
// are held as the report value major << 16 | minor. Any further field is left
// to its reader: object() returns a device's whole JSON object so each reader
// can pick its own optional fields.
//
// A file that cannot be read, is not JSON, or has a device without the three
// required fields or with a malformed version is rejected as a whole: load() returns false, devices() is
// empty and errorString() says what is wrong. A missing "devices" array is an
// error too; an empty one is a bench with nothing attached.

#include <QJsonObject>
#include <QString>
#include <QVector>
#include <cstdint>

class BenchFile
{
public:
    struct Device
    {
        QString productString;
        int revision = 0;
        int sampleRate = 0;
        int32_t hardwareVersion = DefaultVersion;   // major << 16 | minor
        int32_t softwareVersion = DefaultVersion;
        QJsonObject object;     // the whole entry, optional fields included
    };

    static constexpr int32_t DefaultVersion = 1 << 16;   // V1.00

    static constexpr const char *EnvironmentVariable = "PULTRANE_EMULATOR_BENCH";

    // The path from PULTRANE_EMULATOR_BENCH; empty when unset.
    static QString pathFromEnvironment();

    // Reads the file named by PULTRANE_EMULATOR_BENCH. Fails when it is unset.
    bool load();
    bool load(const QString &path);
    // Parses bench JSON held in memory (what load() does after reading).
    bool parse(const QByteArray &json);

    // "V1.02" or "1.02" to 1 << 16 | 2; false for anything else.
    static bool parseVersion(const QString &text, int32_t *value);
    // 1 << 16 | 2 to "V1.02", as the program shows a device version.
    static QString versionText(int32_t value);

    const QVector<Device> &devices() const { return m_devices; }
    QString errorString() const { return m_error; }

    // Writes a bench with the given devices (whole objects) to a file; used by
    // tools and tests that set up a bench. Returns false with errorString().
    bool save(const QString &path) const;
    void setDevices(const QVector<Device> &devices) { m_devices = devices; }

private:
    bool fail(const QString &message);

    QVector<Device> m_devices;
    mutable QString m_error;   // save() is const but reports its failure here
};
