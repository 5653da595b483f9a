#include "app/GlobalFont.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

GlobalFont gFont;

bool GlobalFont::load(const QString &path)
{
    // A font compiled or mapped in uncompressed is handed to the font
    // database in place: QFontDatabase::addApplicationFont would read the
    // whole file into a second copy that lives for the run.
    int id = -1;
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
        && resource.data() && resource.size() > 0) {
        id = QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), int(resource.size())));
    } else {
        id = QFontDatabase::addApplicationFont(path);
    }
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return false;

    m_family = families.first();
    m_saved.setFamily(m_family);
    m_working.setFamily(m_family);
    m_saved.setPixelSize(20);
    m_working.setPixelSize(20);
    return true;
}

void GlobalFont::setPixelSize(int pixels)
{
    if (pixels > 0)
        m_working.setPixelSize(pixels);
}
