// Style sheets, small controls, the wheel rule, the drag filter, the font
// holder and the resources.

#include "app/AppInit.h"
#include "app/GlobalFont.h"
#include "resources/Resources.h"
#include "strips/MyComboBox.h"
#include "strips/MyLineEdit.h"
#include "strips/MySlider.h"
#include "strips/NoContextMenuScrollBar.h"
#include "strips/NoWheelOnComboFilter.h"
#include "strips/StyleSheets.h"

#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Strips every space so sheets are compared however they are laid out; "border: 2px solid gray;"
// becomes "border:2pxsolidgray;", which is why the checks below have no spaces.
QString squeeze(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

// Delivers a vertical wheel event at the widget's centre straight to the widget with sendEvent,
// without going through the window system; -120 is one notch towards the user and 120 one notch
// away.
void sendWheel(QWidget *w, int delta)
{
    const QPoint pos(w->width() / 2, w->height() / 2);
    QWheelEvent event(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void styleSheets_data();
    void styleSheets();
    void iconSheetShowsImage_data();
    void iconSheetShowsImage();

    void lineEditDoubleClick_data();
    void lineEditDoubleClick();
    void sliderDoubleClick_data();
    void sliderDoubleClick();
    void comboPopupSwitch();
    void comboFallsBackToOwnView();
    void wheelDoesNothingOnComboBoxes();
    void scrollBarHasNoContextMenu();

    void dragFilter_data();
    void dragFilter();
    void dragFilterIgnoresWidgetsWithoutProperty();

    void fontHolder();
    void resourcesExist_data();
    void resourcesExist();
};

// Resources must be registered before any sheet or test uses a :/images or :fonts path. The combo
// wheel filter is installed once here, and wheelDoesNothingOnComboBoxes depends on it for both the
// plain QComboBox and MyComboBox.
void TestControls::initTestCase()
{
    QVERIFY2(pultraneInitResources(), "pultrane-fonts.rcc not found beside the test or in PULTRANE_BUILD_DIR");
    NoWheelOnComboFilter::install();
}

// Each row gives a sheet and the values its normal block must hold. Every off sheet shares the
// grey background and dim text, and every on sheet shares the bright text. Only HP and LINEOUT
// carry an image, and only GAIN uses 11px.
void TestControls::styleSheets_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("fontSize");

    const QString off = "rgb(60,60,60)", offText = "rgb(161,161,161)", onText = "rgb(214,214,214)";
    QTest::newRow("ANTI off") << StyleSheet_ANTI_off << off << offText << "" << "10px";
    QTest::newRow("ANTI on") << StyleSheet_ANTI_on << "rgb(104,188,212)" << onText << "" << "10px";
    QTest::newRow("INST on") << StyleSheet_INST_on << "rgb(234,144,71)" << onText << "" << "10px";
    QTest::newRow("MONI on") << StyleSheet_MONI_on << "rgb(39,87,215)" << onText << "" << "10px";
    QTest::newRow("MUTE off") << StyleSheet_MUTE_off << off << offText << "" << "10px";
    QTest::newRow("MUTE on") << StyleSheet_MUTE_on << "rgb(150,39,36)" << onText << "" << "10px";
    QTest::newRow("P48V on") << StyleSheet_P48V_on << "rgb(234,78,78)" << onText << "" << "10px";
    QTest::newRow("SOLO on") << StyleSheet_SOLO_on << "rgb(218,169,62)" << onText << "" << "10px";
    QTest::newRow("HP off") << StyleSheet_HP_off << off << offText << ":/images/HP.png" << "10px";
    QTest::newRow("HP on") << StyleSheet_HP_on << "rgb(66,97,192)" << onText << ":/images/HP_214.png" << "10px";
    QTest::newRow("LINEOUT off") << StyleSheet_LINEOUT_off << off << offText << ":/images/LINEOUT.png" << "10px";
    QTest::newRow("LINEOUT on") << StyleSheet_LINEOUT_on << "rgb(66,97,192)" << onText << ":/images/LINEOUT_214.png" << "10px";
    QTest::newRow("AUX on") << StyleSheet_AUX_on << "rgb(66,97,192)" << onText << "" << "10px";
    QTest::newRow("GAIN off") << StyleSheet_GAIN_off << off << offText << "" << "11px";
    QTest::newRow("GAIN on") << StyleSheet_GAIN_on << "rgb(8,150,64)" << onText << "" << "11px";
}

// The squeezed sheet is split at its hover rule: everything before it is the normal block,
// everything from it on is the hover block. Requiring hover > 0 together with the QPushButton{
// prefix ensures the normal block comes first.
void TestControls::styleSheets()
{
    QFETCH(QString, sheet);
    QFETCH(QString, background);
    QFETCH(QString, colour);
    QFETCH(QString, image);
    QFETCH(QString, fontSize);

    const QString s = squeeze(sheet);
    const int hover = s.indexOf("QPushButton:hover{");
    QVERIFY(s.startsWith("QPushButton{"));
    QVERIFY(hover > 0);
    const QString first = s.left(hover);
    const QString second = s.mid(hover);
    QVERIFY(first.contains("background-color:" + background + ";"));
    QVERIFY(first.contains("color:" + colour + ";"));
    QVERIFY(first.contains("border:none;"));
    QVERIFY(first.contains("border-radius:2px;"));
    QVERIFY(first.contains("font-size:" + fontSize + ";"));
    // For rows that name an image, its exact url must appear in the normal block.
    QCOMPARE(first.contains("image:url(" + image + ");"), !image.isEmpty());
    QVERIFY(second.contains("border:2pxsolidgray;"));
    QVERIFY(second.contains("border-radius:2px;"));
}

void TestControls::iconSheetShowsImage_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("icon");

    QTest::newRow("HP off") << StyleSheet_HP_off << QColor(60, 60, 60) << QColor(161, 161, 161);
    QTest::newRow("HP on") << StyleSheet_HP_on << QColor(66, 97, 192) << QColor(214, 214, 214);
    QTest::newRow("LINEOUT off") << StyleSheet_LINEOUT_off << QColor(60, 60, 60) << QColor(161, 161, 161);
}

// Renders a 40×40 button with the sheet and checks the drawn result rather than the text. The
// background colour is read at one pixel, and more than 40 pixels must match the icon colour
// exactly.
void TestControls::iconSheetShowsImage()
{
    QFETCH(QString, sheet);
    QFETCH(QColor, background);
    QFETCH(QColor, icon);

    QPushButton button;
    button.resize(40, 40);
    button.setStyleSheet(sheet);
    const QImage image = button.grab().toImage();
    // Pixel (3,3) sits inside the 2px rounded corner, so it shows the plain background and not
    // anti-aliased edge colour.
    QCOMPARE(image.pixelColor(3, 3).rgb(), background.rgb());
    int iconPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == icon.rgb())
                ++iconPixels;
    QVERIFY2(iconPixels > 40, "the icon is drawn in its colour");
}

void TestControls::lineEditDoubleClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("selected");

    QTest::newRow("left selects all") << int(Qt::LeftButton) << "Vocal mic left";
    QTest::newRow("right selects nothing") << int(Qt::RightButton) << "";
}

// The context menu must be off. A left double click selects the whole text, and a right double
// click leaves the selection empty.
void TestControls::lineEditDoubleClick()
{
    QFETCH(int, button);
    QFETCH(QString, selected);

    MyLineEdit edit;
    edit.setText("Vocal mic left");
    edit.resize(200, 20);
    QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
    QTest::mouseDClick(&edit, Qt::MouseButton(button), Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(edit.selectedText(), selected);
}

void TestControls::sliderDoubleClick_data()
{
    QTest::addColumn<bool>("setDefault");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("emits");

    QTest::newRow("unset default goes to 0") << false << 40 << int(Qt::LeftButton) << 0 << 1;
    QTest::newRow("default 90") << true << 40 << int(Qt::LeftButton) << 90 << 1;
    QTest::newRow("already at default") << true << 90 << int(Qt::LeftButton) << 90 << 0;
    QTest::newRow("right button ignored") << true << 40 << int(Qt::RightButton) << 40 << 0;
}

// The slider spans 0 to 102 and is 16×130, so (8,65) is its middle. A left double click returns it
// to its default, or to 0 when no default was set. valueChanged fires only if the value actually
// changes: from 40 to 90 it fires once, and at 90 already it does not fire.
void TestControls::sliderDoubleClick()
{
    QFETCH(bool, setDefault);
    QFETCH(int, start);
    QFETCH(int, button);
    QFETCH(int, result);
    QFETCH(int, emits);

    MySlider slider;
    slider.setRange(0, 102);
    slider.resize(16, 130);
    if (setDefault)
        slider.setDefaultValue(90);
    slider.setValue(start);
    // The spy is created after setValue so the start value's own signal is not counted.
    QSignalSpy spy(&slider, &QSlider::valueChanged);
    QTest::mouseDClick(&slider, Qt::MouseButton(button), Qt::NoModifier, QPoint(8, 65));
    QCOMPARE(slider.value(), result);
    QCOMPARE(spy.count(), emits);
}

// MyComboBox is handed an outside list view, and it must then use that view and its model. With
// the popup disabled, neither showPopup nor a click opens it. Forty rows make the list scroll, so
// the test can see that hiding the popup puts the list back at the top.
void TestControls::comboPopupSwitch()
{
    QWidget window;
    auto *combo = new MyComboBox(&window);
    auto *list = new QListView(&window);
    auto *model = new QStandardItemModel(&window);
    for (int i = 0; i < 40; ++i)
        model->appendRow(new QStandardItem(QString("Workspace %1").arg(i)));
    list->setModel(model);
    combo->setListView(list);
    QCOMPARE(combo->model(), model);
    QCOMPARE(combo->view(), list);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    combo->setPopupEnabled(false);
    combo->showPopup();
    QVERIFY(!list->isVisible());
    QTest::mouseClick(combo, Qt::LeftButton);
    QVERIFY(!list->isVisible());

    combo->setPopupEnabled(true);
    combo->showPopup();
    // The popup may only become visible after the event loop runs, so the check polls.
    QTRY_VERIFY(list->isVisible());
    list->scrollToBottom();
    QVERIFY(list->verticalScrollBar()->value() > 0);
    combo->hidePopup();
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    combo->showPopup();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    combo->hidePopup();
}

void TestControls::comboFallsBackToOwnView()
{
    MyComboBox combo;
    combo.addItems({"a", "b", "c"});
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();      // no list view handed over: must not crash
    QTRY_VERIFY(combo.view()->isVisible());
    combo.hidePopup();
}

// The content is 2000 high inside a 200 high area, so the area can scroll. One notch down and two
// notches up on each combo would change its index if the wheel were acted on; the index must stay
// at 1.
void TestControls::wheelDoesNothingOnComboBoxes()
{
    QScrollArea area;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *plain = new QComboBox;
    auto *mine = new MyComboBox;
    for (QComboBox *c : {static_cast<QComboBox *>(plain), static_cast<QComboBox *>(mine)}) {
        c->addItems({"one", "two", "three"});
        c->setCurrentIndex(1);
        layout->addWidget(c);
    }
    content->setMinimumHeight(2000);
    area.setWidget(content);
    area.resize(200, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    for (QComboBox *c : {static_cast<QComboBox *>(plain), static_cast<QComboBox *>(mine)}) {
        sendWheel(c, -120);
        sendWheel(c, 120);
        sendWheel(c, 120);
        QCOMPARE(c->currentIndex(), 1);
    }
    // The wheel events on the combos must not reach the scroll area either.
    QCOMPARE(area.verticalScrollBar()->value(), 0);

    // Elsewhere the wheel still works.
    sendWheel(area.viewport(), -120);
    QVERIFY(area.verticalScrollBar()->value() > 0);
}

// setHorizontalScrollBar reparents the bar to the area, so the area owns it.
void TestControls::scrollBarHasNoContextMenu()
{
    auto *bar = new NoContextMenuScrollBar(nullptr);
    QScrollArea area;
    area.setHorizontalScrollBar(bar);
    QCOMPARE(area.horizontalScrollBar(), bar);
    QCOMPARE(bar->parentWidget() != nullptr, true);

    // QScrollBar's own handler would open a modal menu here and block.
    QTimer::singleShot(2000, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(bar, &event);
    QVERIFY(event.isAccepted());
    QVERIFY(!QApplication::activePopupWidget());
}

void TestControls::dragFilter_data()
{
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<bool>("pressConsumed");
    QTest::addColumn<int>("heldButtons");
    QTest::addColumn<QPoint>("finalPos");

    QTest::newRow("left drag moves") << int(Qt::LeftButton) << true << int(Qt::LeftButton) << QPoint(60, 30);
    QTest::newRow("right press no drag") << int(Qt::RightButton) << false << int(Qt::RightButton) << QPoint(10, 10);
    QTest::newRow("move without button") << int(Qt::LeftButton) << true << int(Qt::NoButton) << QPoint(10, 10);
}

// AppInit is a single instance that persists across rows, so a release is sent first to end any
// drag left from the previous row. Worked example: the press is at global (100,100) and the move
// is at (150,120), an offset of (50,20), so the window moves from (10,10) to (60,30).
void TestControls::dragFilter()
{
    QFETCH(int, pressButton);
    QFETCH(bool, pressConsumed);
    QFETCH(int, heldButtons);
    QFETCH(QPoint, finalPos);

    AppInit *filter = AppInit::Instance();
    QCOMPARE(AppInit::Instance(), filter);
    // End any drag left over from an earlier row.
    QWidget window;
    window.setProperty("canMove", true);
    window.move(10, 10);
    {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), QPointF(), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QVERIFY(filter->eventFilter(&window, &release));   // consumed even without a drag
    }

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(100, 100),
                      Qt::MouseButton(pressButton), Qt::MouseButtons(pressButton), Qt::NoModifier);
    // A left press starts a drag and is consumed; a right press is passed on.
    QCOMPARE(filter->eventFilter(&window, &press), pressConsumed);

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(150, 120), Qt::NoButton,
                     Qt::MouseButtons(heldButtons), Qt::NoModifier);
    // A move with no button held leaves the window at (10,10).
    filter->eventFilter(&window, &move);
    QCOMPARE(window.pos(), finalPos);

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), QPointF(150, 120),
                        Qt::MouseButton(pressButton), Qt::NoButton, Qt::NoModifier);
    // The release ends the drag, so a later move with the left button reported as held no longer
    // moves the window.
    QVERIFY(filter->eventFilter(&window, &release));
    QMouseEvent moveAfter(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(300, 300), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
    filter->eventFilter(&window, &moveAfter);
    QCOMPARE(window.pos(), finalPos);
}

// When "canMove" is unset or false, the filter passes on the press, move and release, and the
// window stays at (10,10).
void TestControls::dragFilterIgnoresWidgetsWithoutProperty()
{
    AppInit *filter = AppInit::Instance();
    for (QVariant property : {QVariant(), QVariant(false)}) {
        QWidget window;
        window.setProperty("canMove", property);
        window.move(10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(100, 100),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(150, 120), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), QPointF(), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QVERIFY(!filter->eventFilter(&window, &press));
        QVERIFY(!filter->eventFilter(&window, &move));
        QVERIFY(!filter->eventFilter(&window, &release));
        QCOMPARE(window.pos(), QPoint(10, 10));
    }
}

// A failed load must leave the held font as it was. A successful load from the resources sets a
// non-empty family at pixel size 20. After save and setPixelSize(15), restore brings back size 20
// and the same family.
void TestControls::fontHolder()
{
    GlobalFont font;
    const QFont before = font.font();
    QVERIFY(!font.load(QStringLiteral("/nonexistent/font.ttf")));
    QCOMPARE(font.font(), before);

    QVERIFY(font.load(QStringLiteral(":fonts/SourceHanSansCN-Bold.ttf")));
    QVERIFY(!font.family().isEmpty());
    QCOMPARE(font.font().family(), font.family());
    QCOMPARE(font.font().pixelSize(), 20);

    font.save();
    font.setPixelSize(15);
    QCOMPARE(font.font().pixelSize(), 15);
    font.restore();
    QCOMPARE(font.font().pixelSize(), 20);
    QCOMPARE(font.font().family(), font.family());
}

void TestControls::resourcesExist_data()
{
    QTest::addColumn<QString>("path");
    // An invalid QSize() accepts an image of any size.
    QTest::addColumn<QSize>("size");   // empty: any size

    QTest::newRow("HP") << ":/images/HP.png" << QSize(512, 512);
    QTest::newRow("HP_214") << ":/images/HP_214.png" << QSize(512, 512);
    QTest::newRow("LINEOUT") << ":/images/LINEOUT.png" << QSize(512, 450);
    QTest::newRow("LINEOUT_214") << ":/images/LINEOUT_214.png" << QSize(512, 450);
    QTest::newRow("MobileNoticeEN") << ":/images/MobileNoticeEN.png" << QSize(1540, 910);
    QTest::newRow("MobileNoticeCN") << ":/images/MobileNoticeCN.png" << QSize(1540, 910);
    QTest::newRow("tray icon") << ":/images/VX_128x128.png" << QSize(128, 128);
    // QString::fromUtf8 is needed because one name is not ASCII; the row name itself uses the raw
    // bytes.
    for (const char *name : {"down_arrow", "ws_save", "ws_load", "ws_delete", "global_setting", "vexlora",
                             "vexlora_Small", "minimize", "close", "确定"})
        QTest::newRow(name) << QString(":/images/%1.png").arg(QString::fromUtf8(name)) << QSize();
}

void TestControls::resourcesExist()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    // Only rows with a valid size compare dimensions; the others just need the image to load.
    if (size.isValid())
        QCOMPARE(image.size(), size);
}

// QTEST_MAIN rather than the GUI-less form, because these tests create, show and grab widgets.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
