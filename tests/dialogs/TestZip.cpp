/*
 * Builds a zip archive in memory. Each entry's local header and data go to the output, while its
 * central-directory record is collected in a second buffer. The directory and then the end record,
 * with entry count, directory size and offset, follow at the end. Entries are stored as they are
 * or deflated through qCompress, and every number is little-endian. writeTestFile writes bytes to
 * a path, truncating the file, and reports whether every byte went out.
 */
#include "TestZip.h"

#include <QFile>

#include <algorithm>

namespace {

// Bitwise CRC-32 with the reflected polynomial of the zip format, starting from all ones and
// inverted at the end. 0u - (crc & 1u) is all ones only when the low bit is set, so the polynomial
// is XORed in only then.
quint32 crc32Of(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Low byte first; bits above 16 are dropped.
void put16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

QByteArray buildTestZip(const QVector<TestZipEntry> &entries)
{
    QByteArray out;
    QByteArray central;
    for (const TestZipEntry &e : entries) {
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32Of(e.data);
        // qCompress: a 4-byte length, then a zlib stream (2-byte header,
        // raw deflate data, 4-byte checksum).
        const QByteArray zlib = e.deflate ? qCompress(e.data, 9) : QByteArray();
        // Drops the 4-byte length and the 2-byte header in front and the 4-byte checksum behind. A
        // 30-byte qCompress result yields 20 bytes of raw deflate data.
        const QByteArray stored = e.deflate ? zlib.mid(6, zlib.size() - 10) : e.data;
        const quint32 method = e.deflate ? 8 : 0;
        // A declared size goes into both headers while the CRC still covers the true data.
        const quint32 size = quint32(e.declaredSize >= 0 ? e.declaredSize : e.data.size());
        // A name beyond ASCII is marked as UTF-8 (flag bit 11), as zip tools do.
        const bool ascii = std::all_of(e.name.cbegin(), e.name.cend(), [](char c) { return uchar(c) < 0x80; });
        const quint32 flags = ascii ? 0 : 0x0800;
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, flags);
        put16(out, method);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        put32(out, quint32(stored.size()));
        put32(out, size);
        put16(out, quint32(e.name.size()));
        put16(out, 0);
        out.append(e.name);
        out.append(stored);

        put32(central, 0x02014b50);
        put16(central, (3u << 8) | 20);   // made by Unix
        put16(central, 20);
        put16(central, flags);
        put16(central, method);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, quint32(stored.size()));
        put32(central, size);
        put16(central, quint32(e.name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        // The Unix type and permissions, in the upper 16 bits of the external attributes: a
        // symbolic link, a directory when the name ends in '/', a regular file otherwise.
        const quint32 mode = e.symlink ? 0120777u : (e.name.endsWith('/') ? 040755u : 0100644u);
        put32(central, mode << 16);
        put32(central, offset);
        central.append(e.name);
    }
    // Taken before the directory is appended, so it is where the first central record starts.
    const quint32 cdOffset = quint32(out.size());
    out.append(central);
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, cdOffset);
    put16(out, 0);
    return out;
}

bool writeTestFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
