#include "app/GlobalFont.h"

#include <QFontDatabase>
#include <QStringList>

GlobalFont gFont;

bool GlobalFont::load(const QString &path)
{
    const int id = QFontDatabase::addApplicationFont(path);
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
