// Shared level meter: scales, fall limit, clamping, overload lamp, peak hold.

#include "strips/Input.h"
#include "strips/InputMobile.h"
#include "strips/LevelMeter.h"
#include "strips/MeterBar.h"
#include "strips/MeterRefresh.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/Output.h"
#include "strips/OverloadLamp.h"
#include "tests/support/ProcessBounds.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

class TestMeter : public QObject
{
    Q_OBJECT

private slots:
    void scale_data();
    void scale();
    void fallLimit_data();
    void fallLimit();
    void overloadFillsAndLightsLamp();
    void aboveFullScaleIsClampedOnBar();
    void lampHoldsFiveSecondsAfterLastOverload();
    void lampGroupSharesOneTimer();
    void peakText_data();
    void peakText();
    void peakHoldAndTimeout();
    void resetLeavesLampAndPeakText();
    void batchShowsWhatSingleReportsShow_data();
    void batchShowsWhatSingleReportsShow();
    void hiddenMeterShowsCurrentStateOnShow_data();
    void hiddenMeterShowsCurrentStateOnShow();
    void screenShowsWhatAFullPaintShows_data();
    void screenShowsWhatAFullPaintShows();
    void widgetShownOverABarKeepsItsPixels();
    void siblingOverABarStaysOverIt();
    void barChangedUnderItsPicturesPaintsRight_data();
    void barChangedUnderItsPicturesPaintsRight();
    void restyledBarBesideAnUnchangedOneShowsItsOwnLook_data();
    void restyledBarBesideAnUnchangedOneShowsItsOwnLook();
    void barPartlyInViewPaintsAloneAndRightWhenUncovered_data();
    void barPartlyInViewPaintsAloneAndRightWhenUncovered();
    void lampPaintsAloneAndRight_data();
    void lampPaintsAloneAndRight();
    void peakTextPaintsAloneAndRight_data();
    void peakTextPaintsAloneAndRight();
};

namespace {

// One level report for a strip: side 0 left (or the only meter), 1 right.
struct Report
{
    int side;
    int level;
};

QWidget *makeStrip(const QString &kind, QWidget *parent)
{
    if (kind == QLatin1String("input"))
        return new Input(parent);
    if (kind == QLatin1String("mobile"))
        return new InputMobile(parent);
    if (kind == QLatin1String("mixer"))
        return new Mixer(parent);
    if (kind == QLatin1String("mixer_link"))
        return new Mixer_link(parent);
    auto *output = new Output(parent);
    output->setVolume(80);   // -10 dB: the post-fader meters differ from the input
    return output;
}

void deliver(QWidget *strip, const Report &r)
{
    if (auto *input = qobject_cast<Input *>(strip))
        input->setVUMeter(r.level);
    else if (auto *mixer = qobject_cast<MixerStripBase *>(strip))
        r.side ? mixer->setVUMeter_R(r.level) : mixer->setVUMeter_L(r.level);
    else if (auto *output = qobject_cast<OutputSideStrip *>(strip))
        r.side ? output->setVUMeter_R(r.level) : output->setVUMeter_L(r.level);
}

// What the strip shows: every bar and lamp value, every peak text and its colour.
QStringList shownState(QWidget *strip)
{
    QStringList out;
    for (QProgressBar *bar : strip->findChildren<QProgressBar *>())
        out << QStringLiteral("%1=%2").arg(bar->objectName()).arg(bar->value());
    for (QLabel *label : strip->findChildren<QLabel *>()) {
        if (label->objectName().startsWith(QLatin1String("lablevolume_num")))
            out << QStringLiteral("%1=%2 %3").arg(label->objectName(), label->text(), label->styleSheet());
    }
    return out;
}

// The device pixels a logical rectangle of a window touches.
QRect touchedBy(const QRect &logical, qreal ratio)
{
    return QRect(QPoint(int(std::floor(logical.left() * ratio)), int(std::floor(logical.top() * ratio))),
                 QPoint(int(std::ceil((logical.right() + 1) * ratio)) - 1, int(std::ceil((logical.bottom() + 1) * ratio)) - 1));
}

// What the window's backing store holds (what was painted) and what a fresh
// paint of the whole window gives, both in device pixels.
struct ScreenAndFresh
{
    explicit ScreenAndFresh(QWidget *window)
    {
        if (const auto *painted = dynamic_cast<QImage *>(window->backingStore()->paintDevice()))
            screen = painted->convertToFormat(QImage::Format_RGB32);
        fresh = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The device pixels wholly inside a logical rectangle of the window (at
    // fractional scales an edge pixel is shared with the neighbour).
    QRect inside(const QRect &logical) const
    {
        const qreal ratio = fresh.devicePixelRatio();
        return QRect(QPoint(int(std::ceil(logical.left() * ratio)), int(std::ceil(logical.top() * ratio))),
                     QPoint(int(std::floor((logical.right() + 1) * ratio)) - 1,
                            int(std::floor((logical.bottom() + 1) * ratio)) - 1));
    }
    // The number of device pixels that differ among those a logical
    // rectangle of the window touches.
    int differingAround(const QRect &logical) const
    {
        const QRect device = touchedBy(logical, fresh.devicePixelRatio()) & fresh.rect() & screen.rect();
        int count = 0;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x)
                count += screen.pixel(x, y) != fresh.pixel(x, y);
        }
        return count;
    }
    bool agreeInside(const QRect &logical) const
    {
        return !screen.isNull() && screen.copy(inside(logical)) == fresh.copy(inside(logical));
    }
    QImage screen;
    QImage fresh;
};

// What a window's backing store holds (what was painted), in device pixels.
QImage painted(QWidget *window)
{
    const auto *image = dynamic_cast<QImage *>(window->backingStore()->paintDevice());
    return image ? image->convertToFormat(QImage::Format_RGB32) : QImage();
}

// Whether bars in a window take pictures: where a quarter pixel is a whole
// number of device pixels (not 1.3333, where no bar edge falls on whole
// device pixels and bars paint through their style, with what lies beneath).
bool barsTakePictures(const QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    return qFuzzyCompare(ratio * 4, std::round(ratio * 4));
}

// The device pixels that differ between what two windows painted, among
// those a logical rectangle touches (-1: nothing painted to compare).
int differingPainted(QWidget *window, QWidget *reference, const QRect &logical)
{
    const QImage a = painted(window);
    const QImage b = painted(reference);
    if (a.isNull() || a.size() != b.size())
        return -1;
    const QRect device = touchedBy(logical, window->devicePixelRatioF()) & a.rect();
    int count = 0;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// A window whose ground differs from pixel to pixel, so that a bar or
// ground a fraction of a pixel off shows.
void paintGradientGround(QWidget *window, const QSize &size)
{
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(40, 90, 140));
    gradient.setColorAt(0.5, QColor(230, 40, 160));
    gradient.setColorAt(1, QColor(200, 120, 30));
    QPalette palette = window->palette();
    palette.setBrush(QPalette::Window, QBrush(gradient));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->resize(size);
}

// Counts the paint events a widget gets (those that paint part of a
// rectangle of it, where one is given).
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *watched, const QRect &within = QRect())
        : m_within(within)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint
                 && (m_within.isNull() || static_cast<QPaintEvent *>(event)->region().intersects(m_within));
        return false;
    }
    int count = 0;

private:
    QRect m_within;
};

// A bar, and its twin in an alike window that never takes pictures (its
// value is only set), each placed in its window by one function.
struct BarAndTwin
{
    template <typename Place>
    explicit BarAndTwin(Place place)
        : bar(place(&window))
        , twin(place(&reference))
    {
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowExposed(&reference); }
    void show(int value)
    {
        bar->showValue(value);
        twin->setValue(value);
        QCoreApplication::processEvents();
    }
    // Device pixels that differ between the two windows around a logical
    // rectangle (-1: nothing painted to compare).
    int differing(const QRect &logical) { return differingPainted(&window, &reference, logical); }

    QWidget window;
    QWidget reference;
    MeterBar *const bar;
    MeterBar *const twin;
};

} // namespace

Q_DECLARE_METATYPE(QVector<Report>)

// Reports handed over one at a time (a frame after each) or in one batch (one
// frame after all) leave a shown strip showing the same: the meters take every
// level; only the painting is spaced out.
void TestMeter::batchShowsWhatSingleReportsShow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVector<Report>>("reports");

    QTest::newRow("rising") << "input" << QVector<Report>{{0, -60}, {0, -41}, {0, -20}, {0, -7}, {0, 0}};
    QTest::newRow("falling by more than 4")
        << "input" << QVector<Report>{{0, 0}, {0, -60}, {0, -60}, {0, -60}, {0, -59}};
    QTest::newRow("overload and release")
        << "input" << QVector<Report>{{0, -100}, {0, -30}, {0, -100}, {0, -75}, {0, -75}, {0, -75}};
    QTest::newRow("unlinked mixer")
        << "mixer" << QVector<Report>{{0, -6}, {1, -100}, {0, -90}, {1, -30}, {0, -90}, {1, -90}, {0, -3}};
    QTest::newRow("linked mixer")
        << "mixer_link" << QVector<Report>{{1, -1}, {0, -100}, {1, -90}, {0, -90}, {1, -40}, {0, -12}};
    QTest::newRow("output with fader")
        << "output" << QVector<Report>{{0, 0}, {1, -100}, {0, -90}, {1, -60}, {0, -90}, {1, -60}};
}

void TestMeter::batchShowsWhatSingleReportsShow()
{
    QFETCH(QString, kind);
    QFETCH(QVector<Report>, reports);

    QWidget window;
    QWidget *single = makeStrip(kind, &window);
    // Two strips take the batch, the second one pixel lower: their bars lie
    // in rows that overlap, and a frame shows such rows in parts.
    QWidget *batch = makeStrip(kind, &window);
    QWidget *lower = makeStrip(kind, &window);
    batch->move(single->width() + 10, 0);
    lower->move(2 * (single->width() + 10), 1);
    window.resize(lower->geometry().bottomRight().x() + 1, lower->geometry().bottom() + 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(shownState(batch), shownState(single));

    for (const Report &r : qAsConst(reports)) {
        deliver(single, r);
        MeterRefresh::showNow();
    }
    const QStringList before = shownState(batch);
    for (const Report &r : qAsConst(reports)) {
        deliver(batch, r);
        deliver(lower, r);
    }
    // A shown meter bar moves at the next frame, not on every report (the
    // lamps follow their state at once; they change rarely).
    const auto bars = [](QStringList state) {
        state.erase(std::remove_if(state.begin(), state.end(),
                                   [](const QString &s) { return s.startsWith(QLatin1String("overload")); }),
                    state.end());
        return state;
    };
    QCOMPARE(bars(shownState(batch)), bars(before));
    QCOMPARE(bars(shownState(lower)), bars(before));
    MeterRefresh::showNow();
    QCOMPARE(shownState(batch), shownState(single));
    QCOMPARE(shownState(lower), shownState(single));
    QVERIFY(shownState(batch) != before);
}

// A strip on a page that is not shown, or scrolled out of view, takes its
// levels all the same; the moment its page is shown (before any frame or
// event), or at the frame after it is scrolled back and painted, its bars,
// lamps and peak text show what a strip that was on screen all along shows,
// and once painted they look the same too.
void TestMeter::hiddenMeterShowsCurrentStateOnShow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("scrolled");      // scrolled out of view instead of on a hidden page
    QTest::addColumn<bool>("partly");        // scrolled only partly out of view
    QTest::addColumn<bool>("shownBefore");   // it was on screen before it was hidden
    QTest::addColumn<QVector<Report>>("reports");

    const QVector<Report> peakThenFall{{0, -30}, {0, -10}, {0, -50}, {0, -50}, {0, -50}};
    QTest::newRow("input, peak held while falling") << "input" << false << false << false << peakThenFall;
    QTest::newRow("input, page shown before") << "input" << false << false << true << peakThenFall;
    QTest::newRow("input, overload") << "input" << false << false << false << QVector<Report>{{0, -40}, {0, -100}, {0, -45}};
    QTest::newRow("mixer") << "mixer" << false << false << false << QVector<Report>{{0, -6}, {1, -100}, {0, -90}, {1, -30}};
    QTest::newRow("linked mixer, page shown before")
        << "mixer_link" << false << false << true << QVector<Report>{{1, -1}, {0, -12}, {1, -90}, {0, -90}};
    QTest::newRow("output with fader")
        << "output" << false << false << false << QVector<Report>{{0, 0}, {1, -100}, {0, -90}, {1, -60}};
    QTest::newRow("input scrolled out") << "input" << true << false << false << peakThenFall;
    QTest::newRow("input scrolled out and back") << "input" << true << false << true << peakThenFall;
    QTest::newRow("mixer scrolled out and back")
        << "mixer" << true << false << true << QVector<Report>{{0, -6}, {1, -100}, {0, -90}, {1, -30}};
    QTest::newRow("input partly scrolled out, then in") << "input" << true << true << false << peakThenFall;
    QTest::newRow("mixer partly scrolled out, then in")
        << "mixer" << true << true << false << QVector<Report>{{0, -6}, {1, -100}, {0, -90}, {1, -30}};
}

void TestMeter::hiddenMeterShowsCurrentStateOnShow()
{
    QFETCH(QString, kind);
    QFETCH(bool, scrolled);
    QFETCH(bool, partly);
    QFETCH(bool, shownBefore);
    QFETCH(QVector<Report>, reports);

    QWidget window;
    QWidget *reference = makeStrip(kind, &window);
    const QSize size = reference->size();
    QWidget *hidden = makeStrip(kind, nullptr);
    QStackedWidget *pages = nullptr;
    QWidget *front = nullptr;
    QScrollArea *area = nullptr;
    if (scrolled) {
        // The strip sits right of a blank as wide as the view (partly: the
        // view's edge runs through the strip's first bar).
        area = new QScrollArea(&window);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *row = new QWidget;
        const QProgressBar *first = hidden->findChild<QProgressBar *>();
        const int blank =
            partly ? size.width() - first->mapTo(hidden, QPoint(first->width() / 2, 0)).x() : size.width() + 20;
        row->setFixedSize(blank + size.width(), size.height());
        hidden->setParent(row);
        hidden->move(blank, 0);
        area->setWidget(row);
        area->setGeometry(0, 0, size.width(), size.height() + area->horizontalScrollBar()->sizeHint().height());
    } else {
        pages = new QStackedWidget(&window);
        front = new QWidget;
        pages->addWidget(front);
        pages->addWidget(hidden);
        pages->setGeometry(0, 0, size.width(), size.height());
    }
    const auto show = [&](bool on) {
        if (area)
            area->horizontalScrollBar()->setValue(on ? area->horizontalScrollBar()->maximum() : 0);
        else
            pages->setCurrentWidget(on ? hidden : front);
    };
    // 12 pixels are whole device pixels at every scale tested but 1.3333:
    // there the two strips lie alike on the device pixels.
    const int referenceX = (size.width() + 10 + 11) / 12 * 12;
    reference->move(referenceX, 0);
    window.resize(referenceX + size.width(), size.height() + 40);
    show(shownBefore);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (shownBefore) {
        MeterRefresh::showNow();
        QCoreApplication::processEvents();
        show(false);
        QCoreApplication::processEvents();
    }

    for (const Report &r : qAsConst(reports)) {
        deliver(reference, r);
        deliver(hidden, r);
        // Scrolled: shown by the frame clock, which leaves a meter out of
        // view waiting (showNow() shows every meter, in view or not).
        if (scrolled)
            QTest::qWait(2 * 1000 / MeterRefresh::FramesPerSecond);
        else
            MeterRefresh::showNow();
    }
    show(true);
    if (scrolled)   // painted where it came into view, and shown by the next frame
        QTRY_COMPARE_WITH_TIMEOUT(shownState(hidden), shownState(reference), bound(5000));
    else
        QCOMPARE(shownState(hidden), shownState(reference));

    // Painted: every bar of the two strips shows the same pixels.
    MeterRefresh::showNow();
    QCoreApplication::processEvents();
    // What the window shows on and around a bar, ground included: on screen
    // where the strips lie alike on the device pixels, else (1.3333, where
    // bars take no pictures) painted afresh at the bar. A bar that came into
    // view has what lies beneath it painted after it (see MeterBar).
    const qreal ratio = window.devicePixelRatioF();
    const bool alike = qFuzzyCompare(referenceX * ratio, std::round(referenceX * ratio));
    const auto firstUnlike = [&]() {
        const QImage screen = painted(&window);
        const auto seen = [&](QProgressBar *b) {
            const QRect around(b->mapTo(&window, QPoint(-1, -1)), b->size() + QSize(2, 2));
            if (alike)
                return screen.copy(touchedBy(around, ratio));
            return window.grab(around).toImage().convertToFormat(QImage::Format_RGB32);
        };
        for (QProgressBar *bar : hidden->findChildren<QProgressBar *>()) {
            QProgressBar *twin = reference->findChild<QProgressBar *>(bar->objectName());
            if (!twin || seen(bar) != seen(twin))
                return bar->objectName();
        }
        return QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(firstUnlike(), QString(), bound(5000));
}

// Frame after frame a shown bar repaints only what changed; what ends up on
// the screen, on and around every bar, is what painting the whole window
// afresh gives. The strips stand on a patterned window at odd offsets, so
// that a pixel a repaint leaves out, clears or paints twice shows (run by
// hand under other platform plugins and scales as well).
void TestMeter::screenShowsWhatAFullPaintShows_data()
{
    QTest::addColumn<QStringList>("kinds");

    QTest::newRow("input and mixer") << QStringList{"input", "mixer"};
    QTest::newRow("output and linked mixer") << QStringList{"output", "mixer_link"};
}

void TestMeter::screenShowsWhatAFullPaintShows()
{
    QFETCH(QStringList, kinds);

    QWidget window;
    QImage tile(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, (x + y) % 2 ? qRgb(230, 40, 160) : qRgb(20, 200, 210 - 30 * y));
    }
    QPalette palette = window.palette();
    palette.setBrush(QPalette::Window, QBrush(tile));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    QVector<QWidget *> strips;
    int right = 3;
    for (const QString &kind : kinds) {
        QWidget *strip = makeStrip(kind, &window);
        strip->move(right, 5);
        right += strip->width() + 7;
        strips.append(strip);
    }
    window.resize(right, strips.first()->height() + 11);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // 64 level changes over every side of every strip: rises, falls under
    // the fall limit, silence and overloads.
    quint32 seed = 12345;
    for (int i = 0; i < 64; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int pick = int((seed >> 16) % 100);
        const int level = pick < 8 ? LevelMeter::OverloadLevel : pick < 20 ? -120 : -(pick * 3 / 5);
        deliver(strips[i % strips.size()], Report{(i / strips.size()) % 2, level});
        MeterRefresh::showNow();
        QCoreApplication::processEvents();
    }

    const ScreenAndFresh shown(&window);
    QCOMPARE(shown.screen.size(), shown.fresh.size());
    int differing = 0;
    QStringList where;
    for (QWidget *strip : qAsConst(strips)) {
        for (MeterBar *bar : strip->findChildren<MeterBar *>()) {
            const QRect around = QRect(bar->mapTo(&window, QPoint(0, 0)), bar->size()).adjusted(-2, -2, 2, 2);
            const int count = shown.differingAround(around);
            if (count) {
                differing += count;
                where << QStringLiteral("%1: %2").arg(bar->objectName()).arg(count);
            }
        }
    }
    qInfo("%s: %d device pixels differ around the bars", qPrintable(QGuiApplication::platformName()), differing);
    QVERIFY2(differing == 0, qPrintable(where.join(QLatin1String(", "))));
}

// A widget shown over a bar that has been drawing stays on top: the bar's
// later frames leave the pixels of the widget alone.
void TestMeter::widgetShownOverABarKeepsItsPixels()
{
    QWidget window;
    auto *strip = new Input(&window);
    window.resize(strip->size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int level : {-50, -55}) {
        strip->setVUMeter(level);
        MeterRefresh::showNow();
        QCoreApplication::processEvents();
    }
    QProgressBar *bar = strip->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    QVERIFY(bar);
    auto *cover = new QLabel(&window);
    cover->setAutoFillBackground(true);
    cover->setStyleSheet(QStringLiteral("background: rgb(200, 30, 30);"));
    const QRect barInWindow(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    cover->setGeometry(barInWindow.adjusted(-2, barInWindow.height() / 3, 2, -barInWindow.height() / 3));
    cover->show();
    // The cover is on screen: what is painted there is what a full repaint draws.
    QTRY_VERIFY_WITH_TIMEOUT(ScreenAndFresh(&window).agreeInside(cover->geometry()), bound(5000));
    // Rises through the covered middle of the bar.
    for (int level : {-5, -50, -2}) {
        strip->setVUMeter(level);
        MeterRefresh::showNow();
        QCoreApplication::processEvents();
    }
    const ScreenAndFresh shown(&window);
    QVERIFY(shown.agreeInside(cover->geometry()));
    QCOMPARE(shown.screen.pixel(shown.inside(cover->geometry()).center()), qRgb(200, 30, 30));
}

// A meter's bar goes to the top of its parent's stack only where nothing
// stacked above it overlaps it: a label laid over a bar before the meter
// takes the bar stays over it.
void TestMeter::siblingOverABarStaysOverIt()
{
    QWidget window;
    window.resize(80, 200);
    auto *bar = new MeterBar(&window);
    bar->setGeometry(20, 20, 8, 134);
    auto *cover = new QLabel(&window);
    cover->setAutoFillBackground(true);
    cover->setStyleSheet(QStringLiteral("background: rgb(200, 30, 30);"));
    cover->setGeometry(16, 70, 16, 30);
    LevelMeter meter(LevelMeter::TwoPart90, bar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int level : {-3, -20, 0}) {
        meter.setLevel(level);
        MeterRefresh::showNow();
        QCoreApplication::processEvents();
    }
    const QImage shown = window.grab().toImage();
    const QPointF middle = QPointF(cover->geometry().center()) * shown.devicePixelRatio();
    QCOMPARE(shown.pixel(middle.toPoint()), qRgb(200, 30, 30));
}

// A bar painted from its pictures shows on screen exactly what a twin that
// never had pictures shows at the same place of an alike window, also at
// interface sizes where the bar's edges fall between device pixels (CTest
// runs this at several scales). Changed behind its back (its range widened
// and a value set past the old one, restyled, resized, moved) it still does,
// never showing pictures that do not fit.
void TestMeter::barChangedUnderItsPicturesPaintsRight_data()
{
    QTest::addColumn<QRect>("geometry");   // in its window
    QTest::addColumn<QString>("change");

    // Whole device pixels at 1, 1.25, 1.5 and 1.75; half a device pixel off
    // at 1.25, 1.5 and 1.75; a quarter at 1.25 and 1.75; and a size that is
    // no whole number of device pixels.
    const QVector<QPair<const char *, QRect>> geometries{{"whole", QRect(4, 4, 8, 132)},
                                                         {"half-pixel offset", QRect(6, 6, 8, 132)},
                                                         {"odd offset", QRect(5, 5, 14, 134)},
                                                         {"fractional size", QRect(4, 4, 7, 131)}};
    for (const auto &g : geometries) {
        for (const char *change : {"none", "range", "style", "size", "moved"})
            QTest::addRow("%s, %s", g.first, change) << g.second << QString::fromLatin1(change);
    }
}

void TestMeter::barChangedUnderItsPicturesPaintsRight()
{
    QFETCH(QRect, geometry);
    QFETCH(QString, change);

    BarAndTwin bars([&geometry](QWidget *parent) {
        paintGradientGround(parent, QSize(40, 150));
        auto *bar = new MeterBar(parent);
        bar->setRange(0, 60);
        bar->setGeometry(geometry);
        parent->show();
        return bar;
    });
    QVERIFY(bars.exposed());
    const QRect around = geometry.adjusted(-3, -3, 3, 3);
    for (int value : {30, 12, 44}) {   // pictures taken and shown
        bars.show(value);
        QCOMPARE(bars.differing(around), 0);
    }
    for (MeterBar *b : {bars.bar, bars.twin}) {
        if (change == QLatin1String("range")) {
            b->setRange(0, 90);
            b->setValue(80);
        } else if (change == QLatin1String("style")) {
            b->setStyleSheet(QStringLiteral("QProgressBar { background: rgb(200, 200, 40); border: none;"
                                            " border-radius: 2px; }"
                                            " QProgressBar::chunk { background: rgb(10, 10, 10); }"));
            b->setValue(40);
        } else if (change == QLatin1String("size")) {
            b->resize(b->width(), 90);
            b->setValue(40);
        } else if (change == QLatin1String("moved")) {
            b->move(b->pos() + QPoint(1, 1));
            b->setValue(40);
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(bars.differing(around), 0);
    for (int value : {bars.bar->maximum() / 3, bars.bar->maximum() / 2}) {   // pictures taken again and shown
        bars.show(value);
        QCOMPARE(bars.differing(around), 0);
    }
}

// Bars that share a ground share their pictures only where they look alike:
// a bar restyled, given another palette or disabled beside an unchanged one
// shows its own look, and the unchanged one keeps its.
void TestMeter::restyledBarBesideAnUnchangedOneShowsItsOwnLook_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("style sheet") << "style";
    QTest::newRow("palette") << "palette";
    QTest::newRow("disabled") << "disabled";
}

void TestMeter::restyledBarBesideAnUnchangedOneShowsItsOwnLook()
{
    QFETCH(QString, change);

    // Two bars on one plain ground (whole device pixels at every scale
    // tested), and their twins in an alike window that never take pictures.
    QWidget window;
    QWidget reference;
    const auto place = [&change](QWidget *parent) {
        parent->setStyleSheet(QStringLiteral("background: rgb(40, 90, 140);"));
        parent->resize(32, 144);
        QVector<MeterBar *> bars;
        for (int x : {4, 20}) {
            auto *bar = new MeterBar(parent);
            if (change != QLatin1String("style"))
                bar->setStyleSheet(QString());   // the style's own look, by palette and state
            bar->setRange(0, 60);
            bar->setGeometry(x, 4, 8, 132);
            bars.append(bar);
        }
        parent->show();
        return bars;
    };
    const QVector<MeterBar *> bars = place(&window);
    const QVector<MeterBar *> twins = place(&reference);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    const auto show = [&](int value) {
        for (int i = 0; i < bars.size(); ++i) {
            bars[i]->showValue(value);
            twins[i]->setValue(value);
        }
        QCoreApplication::processEvents();
    };
    show(30);   // pictures taken, one set for both bars
    for (const QVector<MeterBar *> &pair : {bars, twins}) {
        MeterBar *changed = pair[1];
        if (change == QLatin1String("style")) {
            changed->setStyleSheet(QStringLiteral("QProgressBar { background: rgb(240, 240, 240); border: none; }"
                                                  " QProgressBar::chunk { background: rgb(120, 20, 20); }"));
        } else if (change == QLatin1String("palette")) {
            QPalette palette = changed->palette();
            palette.setColor(QPalette::Highlight, QColor(250, 200, 0));
            palette.setColor(QPalette::Base, QColor(10, 60, 10));
            palette.setColor(QPalette::Window, QColor(10, 60, 10));
            changed->setPalette(palette);
        } else {
            changed->setEnabled(false);
        }
    }
    for (int value : {20, 45, 10}) {
        show(value);
        for (int i = 0; i < bars.size(); ++i) {
            const QRect around = bars[i]->geometry().adjusted(-2, -2, 2, 2);
            QCOMPARE(differingPainted(&window, &reference, around), 0);
        }
    }
    // The change shows: the two looks differ.
    const QImage look = painted(&reference);
    const qreal ratio = reference.devicePixelRatioF();
    const auto deviceRect = [ratio](const QRect &r) {
        return QRect(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
                     qRound(r.height() * ratio));
    };
    QVERIFY(look.copy(deviceRect(twins[0]->geometry())) != look.copy(deviceRect(twins[1]->geometry())));
}

// A bar of which one rectangle is in view (cut off by the edge of the widget
// it sits in, as by a scroll area's, or under an opaque widget) paints from
// its pictures as well: a new value repaints the bar alone, not what lies
// beneath it. When the rest comes into view, it shows what a twin that never
// had pictures shows.
void TestMeter::barPartlyInViewPaintsAloneAndRightWhenUncovered_data()
{
    QTest::addColumn<QRect>("geometry");   // in a 20 x 100 widget at 4, 4 of its window
    QTest::addColumn<bool>("covered");     // its top under an opaque widget

    QTest::newRow("cut off at the right") << QRect(16, 4, 8, 90) << false;
    QTest::newRow("cut off at the bottom") << QRect(8, 40, 8, 90) << false;
    QTest::newRow("top under a widget") << QRect(8, 4, 8, 90) << true;
}

void TestMeter::barPartlyInViewPaintsAloneAndRightWhenUncovered()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, covered);

    // The widget it sits in has a ground of its own, unlike what lies
    // outside it, and the widget over the bar is red: pictures that showed
    // what was beneath the bar's hidden part would show either.
    BarAndTwin bars([&](QWidget *parent) {
        paintGradientGround(parent, QSize(60, 152));
        auto *holder = new QWidget(parent);
        holder->setAutoFillBackground(true);
        holder->setPalette(QPalette(QColor(30, 70, 40)));
        holder->setGeometry(4, 4, 20, 100);
        auto *bar = new MeterBar(holder);
        bar->setRange(0, 60);
        bar->setGeometry(geometry);
        if (covered) {
            auto *cover = new QWidget(holder);
            cover->setAutoFillBackground(true);
            cover->setPalette(QPalette(QColor(200, 30, 30)));
            cover->setGeometry(geometry.x() - 4, 0, geometry.width() + 8, 40);
        }
        parent->show();
        return bar;
    });
    QVERIFY(bars.exposed());
    const QRect around(bars.bar->mapTo(&bars.window, QPoint(-2, -2)), bars.bar->size() + QSize(4, 4));
    bars.show(30);   // pictures taken
    PaintCount beneath(bars.bar->parentWidget());
    for (int value : {12, 44, 20}) {
        bars.show(value);
        QCOMPARE(bars.differing(around), 0);
    }
    if (barsTakePictures(&bars.window))
        QCOMPARE(beneath.count, 0);

    // The rest comes into view.
    for (QWidget *holder : {bars.bar->parentWidget(), bars.twin->parentWidget()}) {
        if (covered)
            holder->findChildren<QWidget *>().constLast()->hide();
        else
            holder->resize(50, 140);
    }
    // The part that came into view is painted; what lies beneath it is
    // painted with the bar's next paint at the latest.
    QCoreApplication::processEvents();
    QTRY_COMPARE_WITH_TIMEOUT(bars.differing(around), 0, bound(5000));
    for (int value : {50, 8}) {   // pictures taken again and shown
        bars.show(value);
        QCOMPARE(bars.differing(around), 0);
    }
}

// An overload lamp of a strip's form goes lit and dark on screen exactly as a
// plain lamp does at the same place of an alike window, and once it has been
// on screen it does so without repainting what lies beneath it.
void TestMeter::lampPaintsAloneAndRight_data()
{
    QTest::addColumn<QRect>("geometry");   // in its window

    QTest::newRow("mixer lamp") << QRect(4, 4, 8, 4);
    QTest::newRow("input lamp, odd offset") << QRect(5, 5, 14, 3);
}

void TestMeter::lampPaintsAloneAndRight()
{
    QFETCH(QRect, geometry);

    BarAndTwin lamps([&geometry](QWidget *parent) {
        paintGradientGround(parent, QSize(24, 16));
        auto *lamp = new MeterBar(parent);
        OverloadLamp::prepare(lamp);
        lamp->setGeometry(geometry);
        parent->show();
        return lamp;
    });
    QVERIFY(lamps.exposed());
    const QRect around = geometry.adjusted(-2, -2, 2, 2);
    const auto light = [&lamps](bool lit) {
        OverloadLamp::setLit(lamps.bar, lit);
        lamps.twin->setValue(lit ? 1 : 0);
        QCoreApplication::processEvents();
    };
    light(true);   // pictures taken
    QCOMPARE(lamps.differing(around), 0);
    PaintCount beneath(lamps.bar->parentWidget());
    for (bool lit : {false, true, false}) {
        light(lit);
        QCOMPARE(lamps.bar->value(), lit ? 1 : 0);
        QCOMPARE(lamps.differing(around), 0);
    }
    if (barsTakePictures(&lamps.window))
        QCOMPARE(beneath.count, 0);
}

// A new peak of an input strip shows on screen exactly as a plain label in
// its place shows it, and it repaints neither the strip's frame nor what
// lies beneath the frame, nor the lamp and scale label over the text's
// bottom row.
void TestMeter::peakTextPaintsAloneAndRight_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("input") << "input";
    QTest::newRow("mobile input") << "mobile";
}

void TestMeter::peakTextPaintsAloneAndRight()
{
    QFETCH(QString, kind);

    QWidget window;
    QWidget reference;
    QWidget *strip = makeStrip(kind, &window);
    QWidget *twin = makeStrip(kind, &reference);
    const auto peakTexts = [](QWidget *s) {
        QList<QLabel *> texts;
        for (QLabel *label : s->findChildren<QLabel *>()) {
            if (label->objectName().startsWith(QLatin1String("lablevolume_num")))
                texts << label;
        }
        return texts;
    };
    const QList<QLabel *> texts = peakTexts(strip);
    QCOMPARE(texts.size(), kind == QLatin1String("mobile") ? 2 : 1);
    // The twin shows its peaks through plain labels put in their place.
    QList<QPair<QLabel *, QLabel *>> plain;   // (peak text, plain label)
    for (QLabel *text : peakTexts(twin)) {
        auto *label = new QLabel(text->text(), text->parentWidget());
        label->setGeometry(text->geometry());
        label->setFont(text->font());
        label->setAlignment(text->alignment());
        label->setStyleSheet(text->styleSheet());
        label->stackUnder(text);
        text->hide();
        plain << qMakePair(text, label);
    }
    for (QWidget *w : {&window, &reference}) {
        w->resize(strip->size());
        w->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowExposed(&reference));

    QCoreApplication::processEvents();   // the windows' first paint
    QCoreApplication::processEvents();   // the lamps' pictures, taken after it
    // The frame beneath the texts (the name edit's cursor may repaint the
    // frame elsewhere), and what lies over the texts.
    auto *frame = strip->findChild<QFrame *>(QStringLiteral("frame"));
    QRect underTexts;
    for (QLabel *text : texts)
        underTexts |= QRect(text->mapTo(frame, QPoint(0, 0)), text->size());
    PaintCount beneath(frame, underTexts);
    std::vector<std::unique_ptr<PaintCount>> over;
    for (QWidget *w : frame->findChildren<QWidget *>()) {
        const QRect inFrame(w->mapTo(frame, QPoint(0, 0)), w->size());
        if (!texts.contains(qobject_cast<QLabel *>(w)) && inFrame.intersects(underTexts))
            over.push_back(std::make_unique<PaintCount>(w));
    }
    QVERIFY(over.size() >= size_t(texts.size()) * 2);   // a lamp and a scale label each
    // Grey, amber, red and grey again.
    for (int peak : {30, 55, 60, 0}) {
        for (QWidget *s : {strip, twin}) {
            for (LevelMeter *meter : s->findChildren<LevelMeter *>())
                meter->setPeakText(peak);
        }
        for (const auto &p : qAsConst(plain)) {
            p.second->setText(p.first->text());
            p.second->setStyleSheet(p.first->styleSheet());
        }
        QCoreApplication::processEvents();
        for (QLabel *text : texts) {
            QCOMPARE(text->text(), QStringLiteral("-%1\n").arg(60 - peak));
            // The text and a pixel around it (the strip's name edit lies two
            // pixels above, its cursor blinking in the window with the focus).
            const QRect around(text->mapTo(&window, QPoint(-1, -1)), text->size() + QSize(2, 2));
            QCOMPARE(differingPainted(&window, &reference, around), 0);
        }
    }
    QCOMPARE(beneath.count, 0);
    // A lamp without pictures is painted again over a text.
    if (barsTakePictures(&window)) {
        for (const auto &count : over)
            QCOMPARE(count->count, 0);
    }
}

void TestMeter::scale_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("position");

    const int lin = LevelMeter::Linear60;
    const int two = LevelMeter::TwoPart90;
    QTest::newRow("linear 0 dB") << lin << 0 << 60;
    QTest::newRow("linear -20 dB") << lin << -20 << 40;
    QTest::newRow("linear -60 dB") << lin << -60 << 0;
    QTest::newRow("linear -75 dB") << lin << -75 << 0;
    QTest::newRow("linear +6 dB clamps") << lin << 6 << 60;
    QTest::newRow("two-part 0 dB") << two << 0 << 90;
    QTest::newRow("two-part -1 dB") << two << -1 << 87;
    QTest::newRow("two-part -6 dB") << two << -6 << 76;
    QTest::newRow("two-part -12 dB") << two << -12 << 63;
    QTest::newRow("two-part -20 dB") << two << -20 << 45;
    QTest::newRow("two-part -24 dB") << two << -24 << 36;
    QTest::newRow("two-part -25 dB") << two << -25 << 35;
    QTest::newRow("two-part -48 dB") << two << -48 << 22;
    QTest::newRow("two-part -60 dB") << two << -60 << 16;
    QTest::newRow("two-part -89 dB") << two << -89 << 0;
    QTest::newRow("two-part -120 dB") << two << -120 << 0;
    QTest::newRow("two-part +3 dB clamps") << two << 3 << 90;
}

void TestMeter::scale()
{
    QFETCH(int, scale);
    QFETCH(int, level);
    QFETCH(int, position);

    MeterBar bar;
    LevelMeter meter(LevelMeter::Scale(scale), &bar);
    QCOMPARE(meter.setLevel(level), position);
    QCOMPARE(bar.value(), meter.fullScale() - position);
}

void TestMeter::fallLimit_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("floor");
    QTest::addColumn<int>("updatesToEmpty");

    QTest::newRow("input 0 dB then -60") << int(LevelMeter::Linear60) << 0 << -60 << 15;
    QTest::newRow("two-part 0 dB then -90") << int(LevelMeter::TwoPart90) << 0 << -90 << 23;
}

void TestMeter::fallLimit()
{
    QFETCH(int, scale);
    QFETCH(int, start);
    QFETCH(int, floor);
    QFETCH(int, updatesToEmpty);

    MeterBar bar;
    LevelMeter meter(LevelMeter::Scale(scale), &bar);
    int last = meter.setLevel(start);
    QCOMPARE(last, meter.fullScale());
    int updates = 0;
    while (last > 0 && updates < 100) {
        const int next = meter.setLevel(floor);
        QVERIFY2(last - next <= LevelMeter::FallStep, "falls by at most 4 steps");
        QVERIFY(next < last);
        last = next;
        ++updates;
    }
    QCOMPARE(updates, updatesToEmpty);
    QCOMPARE(bar.value(), meter.fullScale());

    // Rising happens at once.
    QCOMPARE(meter.setLevel(start), meter.fullScale());
}

void TestMeter::overloadFillsAndLightsLamp()
{
    MeterBar bar;
    MeterBar lampBar;
    LevelMeter meter(LevelMeter::TwoPart90, &bar);
    OverloadLamp lamp;
    lamp.addLamp(&lampBar);
    meter.setLamp(&lamp);

    meter.setLevel(-60);
    QCOMPARE(meter.setLevel(LevelMeter::OverloadLevel), 90);
    QCOMPARE(bar.value(), 0);
    QCOMPARE(lampBar.value(), 1);
    QVERIFY(lamp.timer()->isActive());
    QCOMPARE(lamp.timer()->interval(), 5000);

    // Lamp stays lit while ordinary levels arrive; the bar falls normally.
    QCOMPARE(meter.setLevel(-90), 86);
    QCOMPARE(lampBar.value(), 1);
}

void TestMeter::aboveFullScaleIsClampedOnBar()
{
    MeterBar bar;
    LevelMeter meter(LevelMeter::TwoPart90, &bar);
    meter.setLevel(-30);
    QCOMPARE(meter.setLevel(4), 90);
    QCOMPARE(bar.value(), 0);
    QCOMPARE(meter.moveTo(140), 90);
    QCOMPARE(meter.moveTo(-5), 86);   // clamped to 0, then the fall limit
    QVERIFY(bar.value() >= bar.minimum() && bar.value() <= bar.maximum());
}

void TestMeter::lampHoldsFiveSecondsAfterLastOverload()
{
    MeterBar lampBar;
    OverloadLamp lamp;
    lamp.addLamp(&lampBar);

    // When the lamp goes dark, measured from the last overload: a stalled
    // machine can only make it later.
    QElapsedTimer sinceLast;
    qint64 darkAfter = -1;
    QObject::connect(&lampBar, &QProgressBar::valueChanged, &lampBar, [&](int value) {
        if (value == 0 && sinceLast.isValid())
            darkAfter = sinceLast.elapsed();
    });

    lamp.trigger();
    QTest::qWait(1500);   // the second overload comes while the lamp is lit
    if (!lamp.isLit())
        QSKIP("the machine stalled longer than the hold before the second overload");
    sinceLast.start();
    lamp.trigger();                        // restarts the 5 s
    QTRY_VERIFY_WITH_TIMEOUT(darkAfter >= 0, bound(2 * OverloadLamp::HoldMs));
    // A coarse timer may end up to 5 % early (allowed, with room to spare); a
    // hold counted from the first overload would end 1.5 s early.
    QVERIFY2(darkAfter >= OverloadLamp::HoldMs * 9 / 10, qPrintable(QString::number(darkAfter)));
    QVERIFY(!lamp.timer()->isActive());
}

void TestMeter::lampGroupSharesOneTimer()
{
    MeterBar in, out;
    OverloadLamp lamp;
    lamp.addLamp(&in);
    lamp.addLamp(&out);

    lamp.trigger(&out);
    QCOMPARE(in.value(), 0);
    QCOMPARE(out.value(), 1);
    QVERIFY(lamp.timer()->isActive());

    lamp.trigger();
    QCOMPARE(in.value(), 1);
    lamp.expire();
    QCOMPARE(in.value(), 0);
    QCOMPARE(out.value(), 0);
    QVERIFY(!lamp.timer()->isActive());

    // setLit leaves the timer alone.
    lamp.trigger();
    lamp.setLit(false);
    QVERIFY(lamp.timer()->isActive());
    QVERIFY(!lamp.isLit());
}

void TestMeter::peakText_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");

    const QString red = "color: rgb(246,72,71);";
    const QString amber = "color: rgb(186,113,68);";
    const QString grey = "color: rgb(161,161,161);";
    QTest::newRow("0 dB") << 0 << "-0\n" << red;
    QTest::newRow("overload") << -100 << "-0\n" << red;
    QTest::newRow("-1 dB") << -1 << "-1\n" << amber;
    QTest::newRow("-8 dB") << -8 << "-8\n" << amber;
    QTest::newRow("-9 dB") << -9 << "-9\n" << grey;
    QTest::newRow("-59 dB") << -59 << "-59\n" << grey;
    QTest::newRow("above 0 dB") << 5 << "-0\n" << red;
}

void TestMeter::peakText()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(QString, colour);

    MeterBar bar;
    QLabel label("-60");
    LevelMeter meter(LevelMeter::Linear60, &bar);
    meter.setPeakLabel(&label);
    meter.setLevel(level);
    QCOMPARE(label.text(), text);
    QCOMPARE(label.styleSheet(), colour);
}

void TestMeter::peakHoldAndTimeout()
{
    MeterBar bar;
    QLabel label;
    LevelMeter meter(LevelMeter::Linear60, &bar);
    meter.setPeakLabel(&label);

    meter.setLevel(-10);
    QCOMPARE(meter.peak(), 50);
    QVERIFY(meter.peakTimer()->isActive());
    QCOMPARE(meter.peakTimer()->interval(), 2000);

    meter.setLevel(-30);                  // falling: peak holds
    QCOMPARE(meter.peak(), 50);
    QCOMPARE(label.text(), QString("-10\n"));

    meter.peakTimeout();
    QCOMPARE(meter.peak(), 0);
    QCOMPARE(label.text(), QString("-60\n"));
    QVERIFY(meter.peakTimer()->isActive());   // keeps running

    meter.setLevel(-40);                  // next update above 0 is the new peak
    QCOMPARE(meter.peak(), meter.position());
    QCOMPARE(label.text(), QString::asprintf("-%d\n", 60 - meter.position()));
}

void TestMeter::resetLeavesLampAndPeakText()
{
    MeterBar bar;
    MeterBar lampBar;
    QLabel label;
    LevelMeter meter(LevelMeter::Linear60, &bar);
    OverloadLamp lamp;
    lamp.addLamp(&lampBar);
    meter.setLamp(&lamp);
    meter.setPeakLabel(&label);

    meter.setLevel(LevelMeter::OverloadLevel);
    meter.reset();
    QCOMPARE(meter.position(), 0);
    QCOMPARE(meter.peak(), 0);
    QCOMPARE(bar.value(), 60);
    QCOMPARE(lampBar.value(), 1);
    QCOMPARE(label.text(), QString("-0\n"));
    // After a reset the bar rises from empty again.
    QCOMPARE(meter.setLevel(-50), 10);
}

QTEST_MAIN(TestMeter)
#include "tst_meter.moc"
