#include "strips/MeterBar.h"

#include "strips/StyleSheets.h"

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionProgressBar>
#include <QVector>
#include <cmath>
#include <optional>
#include <vector>

struct MeterBar::Look
{
    QImage ground;               // what lies beneath the bar (opaque RGB32)
    int minimum = 0;             // the range the pictures cover
    QVector<QImage> pictures;    // the bar at each value (minimum first) over its ground
    // A fingerprint of each row of each picture drawn so far, so that the
    // rows two pictures differ in are found without reading their pixels.
    QVector<QVector<quint64>> rows;
    // (from, to) -> the rows of the bar that differ, once worked out; a pair
    // of picture indices indexes from * count + to.
    std::vector<std::optional<QRect>> changes;
};

namespace {

// Pictures shared by bars of one size and range on the same ground.
QHash<QByteArray, std::weak_ptr<MeterBar::Look>> &looks()
{
    static QHash<QByteArray, std::weak_ptr<MeterBar::Look>> table;
    return table;
}

void forgetUnusedLooks()
{
    auto &table = looks();
    for (auto it = table.begin(); it != table.end();) {
        if (it.value().expired())
            it = table.erase(it);
        else
            ++it;
    }
}

// Fingerprints of the rows of an image: two 32-bit hashes of each row's bytes.
QVector<quint64> rowPrints(const QImage &image)
{
    QVector<quint64> prints(image.height());
    const size_t rowBytes = size_t(image.width()) * size_t(image.depth()) / 8;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        prints[y] = (quint64(qHashBits(row, rowBytes, 0x9e3779b9u)) << 32) | qHashBits(row, rowBytes, 0x85ebca6bu);
    }
    return prints;
}

} // namespace

MeterBar::MeterBar(QWidget *parent)
    : QProgressBar(parent)
{
    setStyleSheet(StyleSheet_METER_bar);
    setOrientation(Qt::Vertical);
    setInvertedAppearance(true);
    setTextVisible(false);
}

MeterBar::~MeterBar()
{
    m_look.reset();
    forgetUnusedLooks();
}

void MeterBar::showValue(int value)
{
    const int old = this->value();
    if (value == old || value < minimum() || value > maximum())
        return;
    if (!isVisible()) {
        // Painted whole when it is shown.
        setValue(value);
        return;
    }
    if (m_look && !lookFits())
        dropLook();
    // What is on screen before the first pictures was painted by the style:
    // all of it is painted again.
    const bool fresh = !m_look && takeLook();
    const QRect changed = m_look && !fresh && old >= minimum() && old <= maximum() ? changedRows(old, value) : rect();
    setValue(value);
    if (!changed.isEmpty())
        update(changed);
}

void MeterBar::paintEvent(QPaintEvent *)
{
    if (m_grabbing)
        return;
    QPainter painter(this);
    // Opaque: every pixel of the region asked for is painted (Qt clips the
    // painter to it).
    if (m_look && lookFits() && value() >= minimum() && value() <= maximum()) {
        painter.drawImage(QRectF(rect()), picture(value()));
        return;
    }
    if (m_look)   // until the pictures are taken again at the next change
        painter.drawImage(QRectF(rect()), m_look->ground);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}

// Pictures taken for this bar's range and screen.
bool MeterBar::lookFits() const
{
    return m_look->ground.devicePixelRatio() == devicePixelRatioF() && m_look->minimum == minimum()
           && m_look->pictures.size() == maximum() - minimum() + 1;
}

void MeterBar::moveEvent(QMoveEvent *event)
{
    dropLook();
    QProgressBar::moveEvent(event);
}

void MeterBar::resizeEvent(QResizeEvent *event)
{
    dropLook();
    QProgressBar::resizeEvent(event);
}

void MeterBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        dropLook();
    QProgressBar::changeEvent(event);
}

bool MeterBar::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        dropLook();
    return QProgressBar::event(event);
}

// Takes the ground from the window with the bar left out. That is what lies
// beneath the bar only where nothing clips or covers it: a bar partly out of
// view or under an opaque widget keeps painting through its style.
bool MeterBar::takeLook()
{
    if (visibleRegion() != QRegion(rect()))
        return false;
    QWidget *window = this->window();
    const QRect area(mapTo(window, QPoint(0, 0)), size());
    m_grabbing = true;
    const QPixmap grabbed = window->grab(area);
    m_grabbing = false;
    if (grabbed.isNull())
        return false;
    QImage ground = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    ground.setDevicePixelRatio(grabbed.devicePixelRatio());
    const int count = maximum() - minimum() + 1;
    QByteArray key(reinterpret_cast<const char *>(ground.constBits()), int(ground.sizeInBytes()));
    key += QByteArray::number(ground.width()) + 'x' + QByteArray::number(ground.height()) + '@'
           + QByteArray::number(ground.devicePixelRatio()) + '/' + QByteArray::number(minimum()) + '+'
           + QByteArray::number(count);
    std::shared_ptr<Look> look = looks().value(key).lock();
    if (!look) {
        look = std::make_shared<Look>();
        look->ground = ground;
        look->minimum = minimum();
        look->pictures.resize(count);
        look->rows.resize(count);
        look->changes.resize(size_t(count) * size_t(count));
        looks().insert(key, look);
    }
    m_look = look;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    return true;
}

void MeterBar::dropLook()
{
    if (!m_look)
        return;
    m_look.reset();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    forgetUnusedLooks();
}

const QImage &MeterBar::picture(int value)
{
    const int index = value - m_look->minimum;
    QImage &picture = m_look->pictures[index];
    if (picture.isNull()) {
        picture = m_look->ground.copy();
        picture.setDevicePixelRatio(m_look->ground.devicePixelRatio());
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        option.progress = value;
        QPainter painter(&picture);
        style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
        painter.end();
        m_look->rows[index] = rowPrints(picture);
    }
    return picture;
}

// The band of rows (in the bar's coordinates) in which the pictures of two
// values differ; empty when they look the same.
QRect MeterBar::changedRows(int from, int to)
{
    const int a = from - m_look->minimum;
    const int b = to - m_look->minimum;
    const size_t key = size_t(a) * size_t(m_look->pictures.size()) + size_t(b);
    if (m_look->changes[key])
        return *m_look->changes[key];
    picture(from);
    picture(to);
    const QVector<quint64> &rowsA = m_look->rows[a];
    const QVector<quint64> &rowsB = m_look->rows[b];
    int first = -1;
    int last = -1;
    for (int y = 0; y < rowsA.size(); ++y) {
        if (rowsA[y] != rowsB[y]) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    QRect band;
    if (first >= 0) {
        // Device rows to the logical rows that take them in.
        const qreal ratio = m_look->ground.devicePixelRatio();
        const int top = int(std::floor(first / ratio));
        const int bottom = int(std::ceil((last + 1) / ratio));
        band = QRect(0, top, width(), bottom - top).intersected(rect());
    }
    m_look->changes[key] = band;
    return band;
}
