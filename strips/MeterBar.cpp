#include "strips/MeterBar.h"

#include "strips/StyleSheets.h"

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionProgressBar>
#include <QVector>

struct MeterBar::Look
{
    QImage ground;               // what lies beneath the bar (opaque RGB32)
    int minimum = 0;             // the range the pictures cover
    QVector<QImage> pictures;    // the bar at each value (minimum first) over its ground, in
                                 // device pixels (ratio 1, one pixel of the picture per pixel
                                 // of the screen)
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
    if (value == this->value() || value < minimum() || value > maximum())
        return;
    if (!isVisible()) {
        // Painted whole when it is shown.
        setValue(value);
        return;
    }
    if (m_look && (m_lookStale || !lookFits()))
        dropLook();
    if (!m_look && m_mayTakeLook)
        takeLook();
    // QProgressBar::setValue may repaint the bar on the spot, which would
    // send each bar to the screen on its own. With the bar's updates held
    // that repaint does nothing; letting them go again asks for a repaint of
    // the bar, done with every other bar of the frame in the window's next
    // paint.
    setUpdatesEnabled(false);
    setValue(value);
    setUpdatesEnabled(true);
}

QString MeterBar::text() const
{
    return QString();
}

void MeterBar::paintEvent(QPaintEvent *)
{
    if (m_grabbing)
        return;
    // Painted: some of it is in view now, and its pictures may be taken at
    // the next change.
    m_mayTakeLook = true;
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    // A painter that only scales, scales by the pixel ratio of the screen
    // painted on: pictures taken for another ratio (the window went to
    // another screen) are taken again at the next change.
    if (m_look && toDevice.type() <= QTransform::TxScale
        && !qFuzzyCompare(toDevice.m11(), m_look->ground.devicePixelRatio()))
        m_lookStale = true;
    // Opaque: every pixel of the region asked for is painted (Qt clips the
    // painter to it).
    if (m_look && !m_lookStale && lookFits() && value() >= minimum() && value() <= maximum()) {
        const QImage &shown = picture(value());
        // At a scaled interface where the bar is a whole number of device
        // pixels, the picture is copied pixel for pixel: drawn through a
        // transform that undoes the scale, it lands on exactly the device
        // pixels a scaled drawing would fill, without resampling.
        const qreal ratio = m_look->ground.devicePixelRatio();
        if (toDevice.type() <= QTransform::TxScale && qFuzzyCompare(toDevice.m11(), ratio)
            && qFuzzyCompare(toDevice.m22(), ratio) && qFuzzyCompare(width() * ratio, shown.width())
            && qFuzzyCompare(height() * ratio, shown.height())) {
            painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
            painter.drawImage(QPointF(0, 0), shown);
        } else {
            painter.drawImage(QRectF(rect()), shown);
        }
        return;
    }
    if (m_look)   // until the pictures are taken again at the next change
        painter.drawImage(QRectF(rect()), m_look->ground);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}

// Pictures taken for this bar's range.
bool MeterBar::lookFits() const
{
    return m_look->minimum == minimum() && m_look->pictures.size() == maximum() - minimum() + 1;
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
// view or under an opaque widget keeps painting through its style, and looks
// again once it has been painted again (a bar scrolled out of view is not
// painted, and costs no more than setting its value).
bool MeterBar::takeLook()
{
    if (visibleRegion() != QRegion(rect())) {
        m_mayTakeLook = false;   // until it is painted again
        return false;
    }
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
    m_lookStale = false;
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
        // Kept in device pixels; not shared, so this copies nothing.
        picture.setDevicePixelRatio(1);
    }
    return picture;
}
