#pragma once

// The application's one font family, sized per widget.
//
// Usage (every widget that sizes a font):
//     gFont.save();
//     gFont.setPixelSize(10);
//     label->setFont(gFont.font());
//     gFont.restore();
//
// main() calls gFont.load(":fonts/SourceHanSansCN-Bold.ttf") once after the
// application object exists; until then font() is Qt's default font.

#include <QFont>
#include <QString>

class GlobalFont
{
public:
    GlobalFont() = default;

    // Adds the font file to the application's font database and takes its
    // first family for both fonts (20 px). Returns false and leaves both
    // fonts untouched when the file cannot be added or provides no family.
    bool load(const QString &path);

    QFont font() const { return m_working; }
    QString family() const { return m_family; }

    void save() { m_saved = m_working; }
    void restore() { m_working = m_saved; }
    void setPixelSize(int pixels);

private:
    QFont m_saved;
    QFont m_working;
    QString m_family;
};

extern GlobalFont gFont;
