#include "strips/MeterBar.h"

#include "strips/StyleSheets.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionProgressBar>
#include <QVector>
#include <cmath>

struct MeterBar::Look
{
    QImage ground;               // what lies beneath the bar (opaque RGB32, device pixels)
    qreal ratio = 1;             // device pixels per pixel of the bar
    int minimum = 0;             // the range the pictures cover
    Qt::Orientation orientation = Qt::Vertical;
    bool inverted = true;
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

bool isWhole(qreal v)
{
    return std::abs(v - std::round(v)) < 1e-6;
}

// Everything but the ground that decides how a bar looks.
QByteArray lookKey(const MeterBar *bar, qreal ratio)
{
    QByteArray key;
    for (const QWidget *w = bar; w; w = w->isWindow() ? nullptr : w->parentWidget())
        key += w->styleSheet().toUtf8() + '\0';
    key += qApp->styleSheet().toUtf8() + '\0';
    const QPalette &palette = bar->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        key += QByteArray::number(palette.color(QPalette::ColorRole(role)).rgba(), 16) + ',';
    key += QByteArray::number(quintptr(bar->style()), 16) + '/' + QByteArray::number(bar->isEnabled())
           + QByteArray::number(int(bar->layoutDirection())) + QByteArray::number(int(bar->orientation()))
           + QByteArray::number(bar->invertedAppearance()) + '/' + QByteArray::number(bar->width()) + 'x'
           + QByteArray::number(bar->height()) + '@' + QByteArray::number(ratio, 'g', 17) + '/'
           + QByteArray::number(bar->minimum()) + '-' + QByteArray::number(bar->maximum());
    return key;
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
    // Taken for another place in the window (the bar or a widget it sits
    // in moved), another range or another screen: taken again.
    if (m_look && (m_lookStale || !lookFits() || mapTo(window(), QPoint(0, 0)) != m_lookAt))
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
    if (m_look) {
        const qreal ratio = m_look->ratio;
        // The pictures are used where the bar lies on the device pixels they
        // were taken at, all of them whole. The picture is copied pixel for
        // pixel: drawn through a transform that undoes the scale, it lands on
        // exactly the pixels the style would paint, without resampling.
        // Opaque: every pixel of the region asked for is painted (Qt clips
        // the painter to it).
        const QTransform toDevice = painter.deviceTransform();
        const bool scaled = toDevice.type() <= QTransform::TxScale && qFuzzyCompare(toDevice.m11(), ratio)
                            && qFuzzyCompare(toDevice.m22(), ratio);
        if (!m_lookStale && scaled && lookFits() && qFuzzyCompare(toDevice.dx() + 1, m_lookAt.x() * ratio + 1)
            && qFuzzyCompare(toDevice.dy() + 1, m_lookAt.y() * ratio + 1) && value() >= minimum()
            && value() <= maximum()) {
            const QImage &shown = picture(value());
            painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
            painter.drawImage(QPointF(0, 0), shown);
            return;
        }
        // A painter that only scales, scales by the pixel ratio of the
        // screen painted on: pictures taken for another ratio (the window
        // went to another screen) are taken again at the next change. Until
        // then, and where the bar is painted elsewhere (grabbed), the style
        // paints over the ground.
        if (toDevice.type() <= QTransform::TxScale && !scaled)
            m_lookStale = true;
        painter.drawImage(QRectF(rect()), m_look->ground);
    }
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}

// Pictures taken for this bar's range.
bool MeterBar::lookFits() const
{
    return m_look->minimum == minimum() && m_look->pictures.size() == maximum() - minimum() + 1
           && m_look->orientation == orientation() && m_look->inverted == invertedAppearance();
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
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
        dropLook();
        break;
    default:
        break;
    }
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
//
// Only a bar whose corners and size fall on whole device pixels takes
// pictures. Elsewhere the style draws the bar a fraction of a device pixel
// off the pixel grid, and a picture copied to whole pixels would not land
// there; such a bar keeps painting through its style.
bool MeterBar::takeLook()
{
    QWidget *window = this->window();
    const qreal ratio = window->devicePixelRatioF();
    const QPoint at = mapTo(window, QPoint(0, 0));
    if (visibleRegion() != QRegion(rect()) || !isWhole(at.x() * ratio) || !isWhole(at.y() * ratio)
        || !isWhole(width() * ratio) || !isWhole(height() * ratio)) {
        m_mayTakeLook = false;   // until it is painted again
        return false;
    }
    const QRect area(at, size());
    m_grabbing = true;
    const QPixmap grabbed = window->grab(area);
    m_grabbing = false;
    if (grabbed.isNull() || grabbed.size() != size() * ratio)
        return false;
    QImage ground = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    ground.setDevicePixelRatio(1);
    QByteArray key(reinterpret_cast<const char *>(ground.constBits()), int(ground.sizeInBytes()));
    key += lookKey(this, ratio);
    std::shared_ptr<Look> look = looks().value(key).lock();
    if (!look) {
        look = std::make_shared<Look>();
        look->ground = ground;
        look->ratio = ratio;
        look->minimum = minimum();
        look->orientation = orientation();
        look->inverted = invertedAppearance();
        look->pictures.resize(maximum() - minimum() + 1);
        looks().insert(key, look);
    }
    m_look = look;
    m_lookAt = at;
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
        picture.setDevicePixelRatio(m_look->ratio);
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
