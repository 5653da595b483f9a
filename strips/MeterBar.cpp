#include "strips/MeterBar.h"

#include "strips/StyleSheets.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionProgressBar>
#include <QVector>
#include <algorithm>
#include <cmath>

struct MeterBar::Look
{
    QImage ground;               // what lies beneath the bar and its margin (opaque RGB32, device
                                 // pixels; what lies wholly outside the bar left black)
    qreal ratio = 1;             // device pixels per pixel of the bar
    QPoint inset;                // where the bar starts in the picture (its margin, bar pixels)
    int top = 0;                 // where the bar starts in its window (bar pixels)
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

// The span of bar pixels [*first, *last) around [from, from + length) whose
// ends fall on whole device pixels: the span itself where its ends do, else
// one with a margin of at least one pixel on each side (the device pixels Qt
// rounds the bar's edges to lie inside it). False where no such span is near.
bool wholeSpan(int from, int length, qreal ratio, int *first, int *last)
{
    const int margin = isWhole(from * ratio) && isWhole((from + length) * ratio) ? 0 : 1;
    constexpr int Farthest = 8;
    *first = from - margin;
    while (!isWhole(*first * ratio) && *first > from - Farthest)
        --*first;
    *last = from + length + margin;
    while (!isWhole(*last * ratio) && *last < from + length + Farthest)
        ++*last;
    return isWhole(*first * ratio) && isWhole(*last * ratio);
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

QPoint MeterBar::placeInWindow(const QWidget *widget, QWidget **window, bool *cutOff)
{
    QPoint at;
    // What of the widget the widgets it sits in show, in the coordinates of
    // the one reached (looked at for cutOff only).
    int left = 0, top = 0, right = widget->width(), bottom = widget->height();
    while (!widget->isWindow() && widget->parentWidget()) {
        const QRect &geometry = widget->geometry();   // its pos(), as it is no window
        at += geometry.topLeft();
        widget = widget->parentWidget();
        if (cutOff) {
            left = std::max(left + geometry.x(), 0);
            top = std::max(top + geometry.y(), 0);
            right = std::min(right + geometry.x(), widget->width());
            bottom = std::min(bottom + geometry.y(), widget->height());
        }
    }
    if (window)
        *window = const_cast<QWidget *>(widget);
    if (cutOff)
        *cutOff = left >= right || top >= bottom;
    return at;
}

void MeterBar::raiseWhereUncovered()
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return;
    const QObjectList &siblings = parent->children();
    for (int i = siblings.indexOf(this) + 1; i < siblings.size(); ++i) {
        const QWidget *sibling = qobject_cast<const QWidget *>(siblings.at(i));
        if (sibling && !sibling->isWindow() && sibling->geometry().intersects(geometry()))
            return;
    }
    raise();
}

void MeterBar::showValue(int value)
{
    if (value != this->value() && value >= minimum() && value <= maximum())
        showValue(value, isVisible() ? placeInWindow(this) : QPoint());
}

void MeterBar::showValue(int value, const QPoint &inWindow)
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
    if (m_look && (m_lookStale || !lookFits() || inWindow != m_lookAt))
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
    m_changePainted = false;
}

void MeterBar::takePicturesWhenPainted()
{
    m_takeWhenPainted = true;
}

void MeterBar::takeLookAfterPaint()
{
    m_takeQueued = false;
    if (!m_look && m_mayTakeLook && isVisible())
        takeLook();
}

QString MeterBar::text() const
{
    return QString();
}

void MeterBar::paintEvent(QPaintEvent *event)
{
    if (m_grabbing)
        return;
    m_changePainted = true;
    // Painted: some of it is in view now, and its pictures may be taken at
    // the next change (or once this paint is over).
    m_mayTakeLook = true;
    if (m_takeWhenPainted && !m_look && !m_takeQueued) {
        m_takeQueued = true;
        QMetaObject::invokeMethod(this, &MeterBar::takeLookAfterPaint, Qt::QueuedConnection);
    }
    QPainter painter(this);
    if (m_look && !m_lookInView.contains(event->rect())) {
        // More of the bar came into view than when its pictures were taken
        // (a scroll area or a window widened, a widget over it went away):
        // what lies beneath that part is not in them. It is painted by its
        // style now, and again once Qt paints what lies beneath it.
        dropLook();
        update();
    }
    if (m_look) {
        const qreal ratio = m_look->ratio;
        const QPointF inset = QPointF(m_look->inset) * ratio;   // in device pixels
        // The pictures are used where the bar lies where they were taken.
        // A picture's corner falls on a whole device pixel, and it is copied
        // pixel for pixel: drawn through a transform that undoes the scale,
        // it lands on exactly the pixels the style would paint, without
        // resampling. Opaque: every pixel of the region asked for is painted
        // (Qt clips the painter to it).
        const QTransform toDevice = painter.deviceTransform();
        const bool scaled = toDevice.type() <= QTransform::TxScale && qFuzzyCompare(toDevice.m11(), ratio)
                            && qFuzzyCompare(toDevice.m22(), ratio);
        if (!m_lookStale && scaled && lookFits() && qFuzzyCompare(toDevice.dx() + 1, m_lookAt.x() * ratio + 1)
            && qFuzzyCompare(toDevice.dy() + 1, m_lookAt.y() * ratio + 1) && value() >= minimum()
            && value() <= maximum()) {
            const QImage &shown = picture(value());
            painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
            painter.drawImage(-inset, shown);
            return;
        }
        // A painter that only scales, scales by the pixel ratio of the
        // screen painted on: pictures taken for another ratio (the window
        // went to another screen) are taken again at the next change. Until
        // then, and where the bar is painted elsewhere (grabbed), the style
        // paints over the ground.
        if (toDevice.type() <= QTransform::TxScale && !scaled)
            m_lookStale = true;
        // The ground is what lay beneath the part in view only.
        painter.save();
        painter.setClipRect(m_lookInView, Qt::IntersectClip);
        painter.drawImage(QRectF(-inset / ratio, QSizeF(m_look->ground.size()) / ratio), m_look->ground);
        painter.restore();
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
// beneath the bar where nothing clips or covers it: the pictures are used
// only while no more of the bar is painted than was in view when they were
// taken (see paintEvent()). A bar whose part in view is not one rectangle
// (a widget over its middle) keeps painting through its style, and looks
// again once it has been painted again (a bar scrolled out of view is not
// painted, and costs no more than setting its value).
//
// Where the bar's edges fall between device pixels, the ground is taken over
// a margin around the bar whose corners fall on whole device pixels, and the
// bar is drawn into its pictures at its own fraction of a pixel (see
// picture()). Where no such margin is near (a scale like 4/3, where few
// whole pixels fall on device pixels), the bar keeps painting through its
// style.
bool MeterBar::takeLook()
{
    QWidget *window = nullptr;
    const QPoint at = placeInWindow(this, &window);
    const qreal ratio = window->devicePixelRatioF();
    int left, right, top, bottom;
    QRegion visible;
    if (!wholeSpan(at.x(), width(), ratio, &left, &right) || !wholeSpan(at.y(), height(), ratio, &top, &bottom)
        || (visible = visibleRegion()).rectCount() != 1) {
        m_mayTakeLook = false;   // until it is painted again
        return false;
    }
    const QRect area(QPoint(left, top), QPoint(right - 1, bottom - 1));
    m_grabbing = true;
    const QPixmap grabbed = window->grab(area);
    m_grabbing = false;
    if (grabbed.isNull() || grabbed.size() != area.size() * ratio)
        return false;
    QImage ground = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    ground.setDevicePixelRatio(1);
    // What lies wholly outside the bar is never shown: left black, so that
    // bars on one ground share their pictures whatever lies beside them.
    const QPoint inset = at - area.topLeft();
    const QRect touched(QPoint(int(std::floor(inset.x() * ratio + 1e-6)), int(std::floor(inset.y() * ratio + 1e-6))),
                        QPoint(int(std::ceil((inset.x() + width()) * ratio - 1e-6)) - 1,
                               int(std::ceil((inset.y() + height()) * ratio - 1e-6)) - 1));
    if (touched != ground.rect()) {
        QPainter blank(&ground);
        for (const QRect &r : QRegion(ground.rect()) - QRegion(touched))
            blank.fillRect(r, Qt::black);
    }
    QByteArray key(reinterpret_cast<const char *>(ground.constBits()), int(ground.sizeInBytes()));
    key += lookKey(this, ratio) + '/' + QByteArray::number(inset.x()) + ',' + QByteArray::number(inset.y())
           + '/' + QByteArray::number(at.y());
    std::shared_ptr<Look> look = looks().value(key).lock();
    if (!look) {
        look = std::make_shared<Look>();
        look->ground = ground;
        look->ratio = ratio;
        look->inset = inset;
        look->top = at.y();
        look->minimum = minimum();
        look->orientation = orientation();
        look->inverted = invertedAppearance();
        look->pictures.resize(maximum() - minimum() + 1);
        looks().insert(key, look);
    }
    m_look = look;
    m_lookAt = at;
    m_lookInView = visible.boundingRect();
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

// The bar at a value over its ground. It is drawn at the height it has in
// its window, not at the picture's top, so that what the style computes from
// where it draws (a gradient's steps) comes out as on screen; across, a whole
// number of device pixels from where it is (bars of one row share pictures).
const QImage &MeterBar::picture(int value)
{
    const int index = value - m_look->minimum;
    QImage &picture = m_look->pictures[index];
    if (picture.isNull()) {
        const qreal ratio = m_look->ratio;
        const QImage &ground = m_look->ground;
        const int groundTop = int(std::lround((m_look->top - m_look->inset.y()) * ratio));
        // Only the rows of the ground are painted (the painter is clipped
        // to them): the rows above are never touched.
        QImage canvas(ground.width(), groundTop + ground.height(), QImage::Format_RGB32);
        canvas.setDevicePixelRatio(ratio);
        QPainter painter(&canvas);
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter.setClipRect(QRect(QPoint(0, groundTop), ground.size()));
        painter.drawImage(QPoint(0, groundTop), ground);
        painter.setWorldTransform(QTransform::fromTranslate(m_look->inset.x(), m_look->top));
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        option.progress = value;
        style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
        painter.end();
        picture = canvas.copy(0, groundTop, ground.width(), ground.height());
        // Kept in device pixels.
        picture.setDevicePixelRatio(1);
    }
    return picture;
}
