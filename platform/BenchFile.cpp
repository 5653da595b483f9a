/*
 * Reads, checks and writes the bench description of the devices the emulator reports as attached.
 * parse validates every entry into a local list and assigns it only at the end. Every error goes
 * through fail, which empties the device list, so a rejected file never leaves part of a list
 * behind. load reads a path, or the one from the environment, and puts the path in front of
 * parse's error. save overlays the typed fields onto each device's stored JSON object and writes
 * the result through AtomicFileWriter.
 */
#include "platform/BenchFile.h"

#include "platform/AtomicFileWriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

QString BenchFile::pathFromEnvironment()
{
    return QString::fromLocal8Bit(qgetenv(EnvironmentVariable));
}

bool BenchFile::load()
{
    const QString path = pathFromEnvironment();
    // An unset variable and one set to an empty value both end here.
    if (path.isEmpty())
        return fail(QStringLiteral("%1 is not set").arg(QLatin1String(EnvironmentVariable)));
    return load(path);
}

bool BenchFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read bench file %1: %2").arg(path, file.errorString()));
    if (!parse(file.readAll())) {
        // parse left its own message in m_error, and the path is put in front of it.
        m_error = QStringLiteral("bench file %1: %2").arg(path, m_error);
        return false;
    }
    return true;
}

bool BenchFile::parse(const QByteArray &json)
{
    // State is cleared first, so a success leaves no error or devices from an earlier call.
    m_devices.clear();
    m_error.clear();

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not valid JSON (%1 at offset %2)")
                        .arg(parseError.errorString()).arg(parseError.offset));
    if (!doc.isObject())
        return fail(QStringLiteral("the top level is not a JSON object"));
    const QJsonValue list = doc.object().value(QLatin1String("devices"));
    if (!list.isArray())
        return fail(QStringLiteral("\"devices\" is missing or not an array"));

    QVector<Device> devices;
    const QJsonArray array = list.toArray();
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject())
            return fail(QStringLiteral("device %1 is not an object").arg(i));
        const QJsonObject obj = array.at(i).toObject();
        const QJsonValue product = obj.value(QLatin1String("productString"));
        const QJsonValue revision = obj.value(QLatin1String("revision"));
        const QJsonValue rate = obj.value(QLatin1String("sampleRate"));
        if (!product.isString() || product.toString().isEmpty())
            return fail(QStringLiteral("device %1 has no \"productString\" string").arg(i));
        // The double must equal its int reading, which rejects fractions such as 256.5, and the
        // range check keeps it to 16 bits: 257 passes, while 65536 and -1 fail.
        if (!revision.isDouble() || revision.toDouble() != double(revision.toInt(-1))
            || revision.toInt() < 0 || revision.toInt() > 0xFFFF)
            return fail(QStringLiteral("device %1: \"revision\" must be an integer 0..65535").arg(i));
        // The same integral test applies; 48000 passes, while 0 and negative values fail.
        if (!rate.isDouble() || rate.toDouble() != double(rate.toInt(-1)) || rate.toInt() <= 0)
            return fail(QStringLiteral("device %1: \"sampleRate\" must be a positive integer").arg(i));
        Device d;
        const std::pair<const char *, int32_t *> versions[] = {{"hardwareVersion", &d.hardwareVersion},
                                                               {"softwareVersion", &d.softwareVersion}};
        for (const auto &[key, value] : versions) {
            const QJsonValue v = obj.value(QLatin1String(key));
            // An absent key keeps DefaultVersion; a present one must be a string that parseVersion
            // accepts, so the number 102 or the text "1.2.3" fails.
            if (!v.isUndefined() && !(v.isString() && parseVersion(v.toString(), value)))
                return fail(QStringLiteral("device %1: \"%2\" must be a version text like \"V1.02\"")
                                .arg(i).arg(QLatin1String(key)));
        }
        d.productString = product.toString();
        d.revision = revision.toInt();
        d.sampleRate = rate.toInt();
        // The whole entry is kept so that save and other readers see fields this parser ignores.
        d.object = obj;
        devices.append(d);
    }
    // The list is assigned only after every entry has passed.
    m_devices = devices;
    return true;
}

bool BenchFile::save(const QString &path) const
{
    QJsonArray array;
    for (const Device &d : m_devices) {
        // Starting from the stored object and overwriting the typed fields keeps other keys
        // through a load and save.
        QJsonObject obj = d.object;
        obj.insert(QLatin1String("productString"), d.productString);
        obj.insert(QLatin1String("revision"), d.revision);
        obj.insert(QLatin1String("sampleRate"), d.sampleRate);
        obj.insert(QLatin1String("hardwareVersion"), versionText(d.hardwareVersion));
        obj.insert(QLatin1String("softwareVersion"), versionText(d.softwareVersion));
        array.append(obj);
    }
    QJsonObject top;
    top.insert(QLatin1String("devices"), array);

    const QByteArray bytes = QJsonDocument(top).toJson();
    QString error;
    if (!AtomicFileWriter::writeFile(path, bytes, &error)) {
        m_error = QStringLiteral("cannot write bench file %1: %2").arg(path, error);
        return false;
    }
    return true;
}

bool BenchFile::parseVersion(const QString &text, int32_t *value)
{
    // The V is optional and each part has 1 to 5 digits, so "99999.0" matches but is then rejected
    // by the 0xFFFF check.
    static const QRegularExpression pattern(QStringLiteral("^V?([0-9]{1,5})\\.([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int major = match.captured(1).toInt();
    const int minor = match.captured(2).toInt();
    if (major > 0xFFFF || minor > 0xFFFF)
        return false;
    *value = int32_t(uint32_t(major) << 16 | uint32_t(minor));
    return true;
}

QString BenchFile::versionText(int32_t value)
{
    const uint32_t v = uint32_t(value);
    // The minor part is padded to two digits: 65538 prints "V1.02", 1 << 16 | 13 prints "V1.13",
    // and a minor above 99 prints in full.
    return QStringLiteral("V%1.%2").arg(v >> 16).arg(v & 0xFFFF, 2, 10, QLatin1Char('0'));
}

bool BenchFile::fail(const QString &message)
{
    // It returns false so that callers can end with return fail(...).
    m_devices.clear();
    m_error = message;
    return false;
}
