#include "strips/LevelMeter.h"

#include "strips/MeterRefresh.h"
#include "strips/OverloadLamp.h"
#include "strips/StyleSheets.h"

#include <QAccessible>
#include <QBackingStore>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QStyleOptionProgressBar>
#include <QTimer>
#include <QSurfaceFormat>
#include <QVector>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

struct LevelMeter::Look
{
    QImage ground;               // what lies beneath the bar (RGB32)
    QVector<QImage> pictures;    // the bar at each value over its ground
    // A fingerprint of each row of each picture drawn so far, so that the
    // rows two pictures differ in are found without reading their pixels.
    QVector<QVector<quint64>> rows;
    // (from, to) -> the part of the bar that differs, once worked out; a
    // value pair indexes from * (full + 1) + to.
    std::vector<std::optional<QRect>> changes;
};

namespace {

// Pictures shared by bars of one size, scale and ground.
QHash<QByteArray, std::weak_ptr<LevelMeter::Look>> &looks()
{
    static QHash<QByteArray, std::weak_ptr<LevelMeter::Look>> table;
    return table;
}

// QProgressBar keeps its style option filler protected.
struct ProgressBarOption : QProgressBar
{
    static void fill(const QProgressBar *bar, QStyleOptionProgressBar *option)
    {
        (bar->*(&ProgressBarOption::initStyleOption))(option);
    }
};

// The part of a widget that its ancestors leave showing (a strip scrolled out
// of view leaves nothing), in the widget's coordinates.
QRect unclippedPart(const QWidget *widget)
{
    QRect part = widget->rect();
    QPoint offset;   // the widget's origin in the ancestor's coordinates
    for (const QWidget *w = widget; !w->isWindow() && w->parentWidget() && !part.isEmpty();
         w = w->parentWidget()) {
        offset += w->pos();
        part &= w->parentWidget()->rect().translated(-offset);
    }
    return part;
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

// True when a sibling stacked above `widget` overlaps `area` (in the parent's
// coordinates); with shownOnly, only a sibling that is visible counts.
bool siblingAbove(const QWidget *widget, const QRect &area, bool shownOnly)
{
    bool above = false;
    for (const QObject *object : widget->parentWidget()->children()) {
        if (object == widget) {
            above = true;
            continue;
        }
        if (!above || !object->isWidgetType())
            continue;
        const auto *sibling = static_cast<const QWidget *>(object);
        if (!sibling->isWindow() && (!shownOnly || sibling->isVisible()) && sibling->geometry().intersects(area))
            return true;
    }
    return false;
}

// The union of many rectangles, merged pairwise: adding them one by one to a
// region costs time in the square of their number.
QRegion unitedRegion(const QVector<QRect> &rects)
{
    QVector<QRegion> regions;
    regions.reserve(rects.size());
    for (const QRect &rect : rects)
        regions.append(QRegion(rect));
    while (regions.size() > 1) {
        QVector<QRegion> merged;
        merged.reserve((regions.size() + 1) / 2);
        for (int i = 0; i + 1 < regions.size(); i += 2)
            merged.append(regions[i].united(regions[i + 1]));
        if (regions.size() % 2)
            merged.append(regions.last());
        regions.swap(merged);
    }
    return regions.isEmpty() ? QRegion() : regions.first();
}

// Every repaint of a widget walks the siblings stacked above it, looking for
// what covers it. When none of them overlaps the widget, putting it on top
// changes nothing on screen and spares that walk.
void raiseIfUncovered(QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    if (!parent || widget->isWindow())
        return;
    if (siblingAbove(widget, widget->geometry(), false))
        return;
    if (parent->children().last() != widget)
        widget->raise();
}

} // namespace

LevelMeter::LevelMeter(Scale scale, QProgressBar *bar, QObject *parent)
    : QObject(parent)
    , m_scale(scale)
    , m_bar(bar)
{
    if (m_bar) {
        m_bar->installEventFilter(this);
        m_bar->setStyleSheet(StyleSheet_METER_bar);
        m_bar->setOrientation(Qt::Vertical);
        m_bar->setInvertedAppearance(true);
        // The bar paints itself through this meter, never with its text. A
        // text shown as "%v" lets QProgressBar::setValue skip asking the style
        // (through the style sheet) whether the new value moves a pixel: the
        // meter only sets values that are to be painted anyway.
        m_bar->setFormat(QStringLiteral("%v"));
        m_bar->setTextVisible(true);
        m_bar->setRange(0, fullScale());
        m_bar->setValue(fullScale());
        raiseIfUncovered(m_bar);
    }
}

LevelMeter::~LevelMeter()
{
    if (m_showPending)
        MeterRefresh::cancel(this);
}

void LevelMeter::setPeakLabel(QLabel *label)
{
    m_peakLabel = label;
    if (!m_peakTimer) {
        m_peakTimer = new QTimer(this);
        connect(m_peakTimer, &QTimer::timeout, this, &LevelMeter::peakTimeout);
    }
}

int LevelMeter::levelToX(int level)
{
    return std::max(0, level + 90);
}

int LevelMeter::twoPartScale(int x)
{
    if (x <= 0)
        return 0;
    if (x >= 90)
        return 90;
    if (x < 66) {
        const int t = (x * 100) / 66;
        return (t * 36) / 100;
    }
    return ((x - 66) * 54) / 24 + 36;
}

int LevelMeter::scaleOf(Scale scale, int level)
{
    if (scale == Linear60)
        return std::clamp(level + 60, 0, 60);
    return twoPartScale(levelToX(level));
}

int LevelMeter::applyPosition(int position)
{
    m_position = position;
    if (m_peakLabel && m_position > m_peak) {
        m_peak = m_position;
        m_peakTimer->start(PeakHoldMs);
    }
    stateChanged();
    return m_position;
}

void LevelMeter::stateChanged()
{
    if (m_showPending || m_stale)
        return;
    QWidget *shownBy = m_bar ? m_bar : static_cast<QWidget *>(m_peakLabel);
    if (shownBy && shownBy->isVisible()) {
        m_showPending = true;
        MeterRefresh::schedule(this);
        return;
    }
    if (!shownBy || !shownBy->window()->testAttribute(Qt::WA_WState_Created)) {
        showState();
        return;
    }
    // Hidden (a page not shown, a window hidden again): nothing is touched
    // until the bar is shown.
    m_stale = true;
}

void LevelMeter::showState()
{
    m_showPending = false;
    QWidget *shownBy = m_bar ? m_bar : static_cast<QWidget *>(m_peakLabel);
    if (shownBy && !shownBy->isVisible() && shownBy->window()->testAttribute(Qt::WA_WState_Created)) {
        m_stale = true;
        return;
    }
    if (m_bar && m_bar->isVisible()) {
        // Scrolled out of view: brought up to date by the paint that shows it.
        // A bar found wholly in view since the last layout change still is.
        const bool inView = m_placed && m_placeEpoch == MeterRefresh::layoutEpoch();
        const QRect part = inView ? m_bar->rect() : unclippedPart(m_bar);
        if (part.isEmpty() && (!m_peakLabel || unclippedPart(m_peakLabel).isEmpty())) {
            m_stale = true;
            return;
        }
        // What lies beneath a clipped part is not the bar's ground: pictures
        // taken while part of the bar was clipped are taken again once more
        // of it shows.
        if (m_look && !m_lookPart.contains(part))
            dropLook();
        if (!m_look) {
            // What is on screen was painted without pictures: all of it
            // is painted again.
            takeLook();
            m_lookPart = part;
            if (m_look)
                m_bar->update();
            setBarValue(m_bar, barValue());
        } else {
            showValue(barValue());
        }
    } else if (m_bar) {
        setBarValue(m_bar, barValue());
    }
    if (peakTextPending())
        setPeakText(m_peak);
}

// A shown bar with pictures repaints only the part that differs between
// what it showed and what it shows now.
void LevelMeter::showValue(int value)
{
    const int old = m_bar->value();
    if (old == value)
        return;
    if (!m_look || !m_bar->isVisible() || old < 0 || old > fullScale() || value < 0 || value > fullScale()) {
        setBarValue(m_bar, value);
        return;
    }
    const QRect changed = changedArea(old, value);
    storeValue(m_bar, value);
    if (changed.isEmpty())
        return;
    if (MeterRefresh::inFrame() && drawsDirectly())
        toDraw().push_back({this, changed});
    else
        m_bar->update(changed);
}

// The bars a frame draws straight onto their windows, with the part of each.
std::vector<std::pair<LevelMeter *, QRect>> &LevelMeter::toDraw()
{
    static std::vector<std::pair<LevelMeter *, QRect>> bars;
    return bars;
}

// A shown bar is drawn by its frame straight onto its window's backing store
// when nothing else could show in its place there: the whole bar is
// unclipped, no widget is stacked above it or above any of its ancestors
// where they cover it, no ancestor has an effect or a native window, and the
// window is exposed (drawFrame() also wants it opaque). What it draws is the
// picture its own paint would draw, so Qt's later paints of the same place
// agree with it. Where the bar
// lies is worked out again after any widget was shown, hidden, moved,
// resized, restacked or reparented (MeterRefresh::layoutEpoch()).
bool LevelMeter::drawsDirectly()
{
    if (m_placeEpoch != MeterRefresh::layoutEpoch()) {
        m_placeEpoch = MeterRefresh::layoutEpoch();
        m_placed = false;
        QRect place = m_bar->rect();
        const QWidget *w = m_bar;
        for (; !w->isWindow(); w = w->parentWidget()) {
            const QWidget *parent = w->parentWidget();
            if (!parent || w->graphicsEffect() || w->testAttribute(Qt::WA_NativeWindow))
                return false;
            place.translate(w->pos());
            if (!parent->rect().contains(place))
                return false;
            if (siblingAbove(w, place, true))
                return false;
        }
        if (w->graphicsEffect())
            return false;
        m_placeInWindow = place.topLeft();
        m_window = const_cast<QWidget *>(w);
        m_placed = true;
    }
    if (!m_placed || !m_bar->updatesEnabled())
        return false;
    const QWindow *handle = m_window->windowHandle();
    return handle && handle->isExposed();
}

void LevelMeter::drawFrame()
{
    auto &bars = toDraw();
    if (bars.empty())
        return;
    // Every bar here was placed in this frame's layout epoch: m_window is
    // its window.
    std::stable_sort(bars.begin(), bars.end(), [](const auto &a, const auto &b) {
        return a.first->m_window < b.first->m_window;
    });
    for (auto from = bars.begin(); from != bars.end();) {
        QWidget *window = from->first->m_window;
        auto to = std::find_if(from, bars.end(), [window](const auto &bar) { return bar.first->m_window != window; });
        // A margin of a pixel takes in the device pixels an edge shares at
        // fractional scales.
        QVector<QRect> parts;
        parts.reserve(int(to - from));
        for (auto it = from; it != to; ++it)
            parts.append(it->second.translated(it->first->m_placeInWindow).adjusted(-1, -1, 1, 1));
        const QRegion region = unitedRegion(parts);
        // An opaque window only: a translucent window's beginPaint clears the
        // region, margin included, for a paint that covers all of it. An
        // opaque window's surface may still be premultiplied ARGB (X11 picks
        // it for speed); opaque RGB32 pixels read the same there.
        const bool opaque = !window->testAttribute(Qt::WA_TranslucentBackground) && window->windowHandle()
                            && !window->windowHandle()->format().hasAlpha();
        QBackingStore *store = opaque ? window->backingStore() : nullptr;
        bool direct = false;
        if (store) {
            // The surface a paint of the window would paint on, as beginPaint
            // hands it out.
            store->beginPaint(region);
            auto *image = dynamic_cast<QImage *>(store->paintDevice());
            direct = image
                     && (image->format() == QImage::Format_RGB32
                         || image->format() == QImage::Format_ARGB32_Premultiplied);
            for (auto it = from; direct && it != to; ++it)
                direct = it->first->m_look->ground.devicePixelRatio() == image->devicePixelRatio();
            if (direct) {
                // One detach check for the whole window, not one per row.
                uchar *bits = image->bits();
                for (auto it = from; it != to; ++it)
                    it->first->drawOn(bits, *image, it->second);
            }
            store->endPaint();
        }
        if (direct) {
            store->flush(region, window->windowHandle());
        } else {
            // Not a plain opaque raster surface: the usual repaint.
            for (auto it = from; it != to; ++it)
                it->first->m_bar->update(it->second);
        }
        from = to;
    }
    bars.clear();
}

// Copies the rows of `part` (bar coordinates) of the shown picture onto the
// window's surface, in device pixels: the ones a paint of the bar clipped to
// `part` covers (the clip's edges map to device pixels by rounding, as Qt
// maps a widget's paint region), from the picture taken at the bar's place.
void LevelMeter::drawOn(uchar *bits, const QImage &surface, const QRect &part) const
{
    const QImage &shown = m_look->pictures[m_bar->value()];
    const qreal ratio = surface.devicePixelRatio();
    const QRect logical = part.translated(m_placeInWindow);
    const auto device = [ratio](int logicalPixel) { return qRound(logicalPixel * ratio); };
    const QPoint origin(device(m_placeInWindow.x()), device(m_placeInWindow.y()));
    const QRect target = QRect(QPoint(device(logical.left()), device(logical.top())),
                               QPoint(device(logical.right() + 1) - 1, device(logical.bottom() + 1) - 1))
                         & surface.rect() & shown.rect().translated(origin);
    if (target.isEmpty())
        return;
    const QPoint source = target.topLeft() - origin;
    const size_t bytes = size_t(target.width()) * 4;
    uchar *to = bits + target.top() * surface.bytesPerLine() + size_t(target.left()) * 4;
    const uchar *from = shown.constBits() + source.y() * shown.bytesPerLine() + size_t(source.x()) * 4;
    for (int y = 0; y < target.height(); ++y) {
        std::memcpy(to, from, bytes);
        to += surface.bytesPerLine();
        from += shown.bytesPerLine();
    }
}

QRect LevelMeter::changedArea(int from, int to)
{
    const size_t key = size_t(from) * size_t(fullScale() + 1) + size_t(to);
    if (m_look->changes[key])
        return *m_look->changes[key];
    picture(from);
    picture(to);
    const QVector<quint64> &a = m_look->rows[from];
    const QVector<quint64> &b = m_look->rows[to];
    // Pictures of one look all have the ground's size.
    QRect area;
    int first = -1;
    int last = -1;
    for (int y = 0; y < a.size(); ++y) {
        if (a[y] != b[y]) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    if (first >= 0) {
        const qreal ratio = m_look->ground.devicePixelRatio();
        const int top = int(std::floor(first / ratio));
        const int bottom = int(std::ceil((last + 1) / ratio));
        area = QRect(0, top, m_bar->width(), bottom - top).intersected(m_bar->rect());
    }
    m_look->changes[key] = area;
    return area;
}

// A hidden meter that missed levels is brought up to date as it is shown,
// before its first paint; its pictures follow at the next frame.
void LevelMeter::shown()
{
    if (!m_stale)
        return;
    m_stale = false;
    if (m_bar)
        setBarValue(m_bar, barValue());
    if (peakTextPending())
        setPeakText(m_peak);
    if (m_bar && !m_look)
        stateChanged();
}

// A meter scrolled back into view shows its state in the paint that shows it.
void LevelMeter::catchUp()
{
    m_stale = false;
    storeValue(m_bar, barValue());
    if (peakTextPending())
        setPeakText(m_peak);
    if (!m_look)
        stateChanged();   // pictures at the next frame
}

// A rise of the peak that the text does not show yet (the text is written
// on rises, by the peak timer and by setPeakText only).
bool LevelMeter::peakTextPending() const
{
    return m_peakLabel && m_peak > 0 && m_shownPeak != m_peak;
}

void LevelMeter::setBarValue(QProgressBar *bar, int value)
{
    if (bar->value() == value)
        return;
    if (!bar->isVisible()) {
        bar->setValue(value);
        return;
    }
    // Every bar changed in the same frame is painted in one pass of the window.
    storeValue(bar, value);
    bar->update();
}

// QProgressBar::setValue on a shown bar repaints it on the spot and sends an
// accessibility notice, whose cost (finding the bar's interface) is paid
// even with no assistive technology listening. The meter's bars change up to
// 30 times a second each: their value is stored as for a hidden bar, and the
// caller asks for the repaint. With assistive technology active the notice
// goes out as usual.
void LevelMeter::storeValue(QProgressBar *bar, int value)
{
    if (!bar->isVisible() || QAccessible::isActive()) {
        const bool held = bar->testAttribute(Qt::WA_UpdatesDisabled);
        bar->setAttribute(Qt::WA_UpdatesDisabled, true);
        bar->setValue(value);
        bar->setAttribute(Qt::WA_UpdatesDisabled, held);
        return;
    }
    bar->setAttribute(Qt::WA_WState_Visible, false);
    bar->setValue(value);
    bar->setAttribute(Qt::WA_WState_Visible, true);
}

void LevelMeter::takeLook()
{
    QWidget *window = m_bar->window();
    const QRect area(m_bar->mapTo(window, QPoint(0, 0)), m_bar->size());
    if (area.isEmpty())
        return;
    m_grabbing = true;
    const QPixmap grabbed = window->grab(area);
    m_grabbing = false;
    if (grabbed.isNull())
        return;
    // Opaque pictures are copied onto the window, not blended.
    QImage ground = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    ground.setDevicePixelRatio(grabbed.devicePixelRatio());
    QByteArray key(reinterpret_cast<const char *>(ground.constBits()), int(ground.sizeInBytes()));
    key += QByteArray::number(ground.width()) + 'x' + QByteArray::number(ground.height()) + '@'
           + QByteArray::number(ground.devicePixelRatio()) + '/' + QByteArray::number(fullScale());
    std::shared_ptr<Look> look = looks().value(key).lock();
    if (!look) {
        look = std::make_shared<Look>();
        look->ground = ground;
        look->pictures.resize(fullScale() + 1);
        look->rows.resize(fullScale() + 1);
        look->changes.resize(size_t(fullScale() + 1) * size_t(fullScale() + 1));
        looks().insert(key, look);
    }
    m_look = look;
    m_bar->setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void LevelMeter::dropLook()
{
    if (!m_look)
        return;
    m_look.reset();
    m_bar->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Forget pictures no bar uses any more.
    auto &table = looks();
    for (auto it = table.begin(); it != table.end();) {
        if (it.value().expired())
            it = table.erase(it);
        else
            ++it;
    }
}

void LevelMeter::barOption(QStyleOptionProgressBar *option) const
{
    ProgressBarOption::fill(m_bar, option);
    option->textVisible = false;
    option->text.clear();
}

const QImage &LevelMeter::picture(int value)
{
    QImage &picture = m_look->pictures[value];
    if (picture.isNull()) {
        picture = m_look->ground.copy();
        picture.setDevicePixelRatio(m_look->ground.devicePixelRatio());
        QStyleOptionProgressBar option;
        barOption(&option);
        option.progress = value;
        QPainter painter(&picture);
        m_bar->style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, m_bar);
        painter.end();
        m_look->rows[value] = rowPrints(picture);
    }
    return picture;
}

bool LevelMeter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_bar)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        if (m_grabbing)
            return true;
        if (m_stale)
            catchUp();
        if (m_look && m_lookPart != m_bar->rect()
            && !m_lookPart.contains(static_cast<QPaintEvent *>(event)->rect() & unclippedPart(m_bar))) {
            // Scrolled into view further than when the pictures were taken:
            // painted by the style once more, pictures again at the next frame.
            dropLook();
            m_bar->update();
            stateChanged();
        }
        QPainter painter(m_bar);
        if (m_look && m_bar->value() >= 0 && m_bar->value() <= fullScale()) {
            // Only the part asked for (a partial repaint asks for a band).
            const QImage &shown = picture(m_bar->value());
            const qreal ratio = shown.devicePixelRatio();
            if (ratio == 1.0) {
                // Drawn whole at its own size the picture is copied row by
                // row; the painter keeps to the part asked for.
                painter.drawImage(QPoint(0, 0), shown);
            } else {
                const QRect part = static_cast<QPaintEvent *>(event)->rect();
                painter.drawImage(QRectF(part), shown,
                                   QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio,
                                          part.height() * ratio));
            }
        } else {
            QStyleOptionProgressBar option;
            barOption(&option);
            m_bar->style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, m_bar);
        }
        return true;
    }
    case QEvent::Show:
        shown();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::StyleChange:
    case QEvent::ParentChange:
    case QEvent::ScreenChangeInternal:
        dropLook();
        stateChanged();   // the next frame takes the ground again
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void LevelMeter::setBlanked(bool blanked)
{
    if (m_blanked == blanked)
        return;
    m_blanked = blanked;
    stateChanged();
}

int LevelMeter::setLevel(int level)
{
    if (level == OverloadLevel) {
        if (m_lamp)
            m_lamp->trigger();
        return fill();
    }
    return moveTo(scaleOf(m_scale, level));
}

int LevelMeter::moveTo(int position)
{
    int target = std::clamp(position, 0, fullScale());
    if (m_position > target)
        target = std::max(m_position - FallStep, target);
    return applyPosition(target);
}

int LevelMeter::fill()
{
    return applyPosition(fullScale());
}

void LevelMeter::reset()
{
    // The peak text keeps what it shows (a rise not shown yet included)
    // until the peak timer or the next rise writes it.
    if (peakTextPending())
        setPeakText(m_peak);
    m_position = 0;
    m_peak = 0;
    m_shownPeak = m_peak;
    stateChanged();
}

void LevelMeter::setPeakText(int peak)
{
    if (!m_peakLabel)
        return;
    const int full = fullScale();
    const int n = full - std::clamp(peak, 0, full);
    // Style sheets are costly to apply: only when the colour changes.
    const int colour = n == 0 ? 0 : (n > 8 ? 1 : 2);
    if (colour != m_peakColour) {
        static const QString sheets[3] = {QStringLiteral("color: rgb(246,72,71);"),
                                          QStringLiteral("color: rgb(161,161,161);"),
                                          QStringLiteral("color: rgb(186,113,68);")};
        m_peakLabel->setStyleSheet(sheets[colour]);
        m_peakColour = colour;
    }
    m_peakLabel->setText(QString::asprintf("-%d\n", n));
    m_shownPeak = peak;
}

void LevelMeter::peakTimeout()
{
    m_peak = 0;
    setPeakText(0);
}
