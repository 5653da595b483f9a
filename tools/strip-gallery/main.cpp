// strip-gallery [--help] [--chinese] [output-folder]
//
// Shows every channel strip twice: as a new strip, and as a console would
// drive it (names, faders, button states, sources and levels). Given an
// output folder it saves one PNG per strip and state there, plus one of the
// output-side source menu per model (SourceMenu_<model>.png: the top menu
// and its three submenus), and exits. --chinese shows the Chinese texts.

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "resources/Resources.h"
#include "strips/Digital.h"
#include "strips/Digital_L.h"
#include "strips/Input.h"
#include "strips/InputMobile.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "strips/StripIdentifiers.h"


#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <functional>
#include <vector>

namespace {

// One gallery item. name serves as both the column title and the PNG file stem. make builds a new
// strip each time it is called: a bare one when driven is false, or one set up as a console would
// drive it when true. The caller takes the widget.
struct Entry
{
    QString name;
    std::function<QWidget *(bool driven)> make;
};

// Sends l to left and r to right, alternating, 25 times each. Both meters therefore get the same
// number of updates, for example 25 calls at -6 on the left and 25 at -20 on the right.
void feedPair(const std::function<void(int)> &left, const std::function<void(int)> &right, int l, int r)
{
    // A few updates so the bars settle under the fall limit.
    for (int i = 0; i < 25; ++i) {
        left(l);
        right(r);
    }
}

std::vector<Entry> entries()
{
    std::vector<Entry> list;
    // Input has one meter, so it is fed directly 20 times instead of through feedPair.
    list.push_back({QStringLiteral("Input"), [](bool driven) -> QWidget * {
        auto *s = new Input;
        if (driven) {
            s->setName(QStringLiteral("Vocal"));
            s->setGain(12);
            s->setMONIEnable(true);
            s->setP48VEnable(true);
            s->setSOLOEnable(false);
            s->setMUTEEnable(false);
            s->setINSTEnable(false);
            s->setANTIEnable(true);
            for (int i = 0; i < 20; ++i)
                s->setVUMeter(-6);
        }
        return s;
    }});
    // InputMobile's two meters are fed in the same loop, so both receive 20 updates.
    list.push_back({QStringLiteral("InputMobile"), [](bool driven) -> QWidget * {
        auto *s = new InputMobile;
        if (driven) {
            s->setName(QStringLiteral("Mobile"));
            s->setGain(4);
            s->setSOLOEnable(true);
            s->setMUTEEnable(false);
            s->setANTIEnable(false);
            for (int i = 0; i < 20; ++i) {
                s->setVUMeter(-3);
                s->setVUMeter_2(-20);
            }
        }
        return s;
    }});
    // After the pair is fed, one last -100 goes to the left meter only. The left is captured one
    // update after that drop, while the right gets no further update.
    list.push_back({QStringLiteral("Mixer"), [](bool driven) -> QWidget * {
        auto *s = new Mixer;
        if (driven) {
            s->setName(QStringLiteral("IN1+2"));
            s->setVolume_L(90);
            s->setVolume_R(102);
            s->setBalance_L(100);
            s->setBalance_R(70);
            s->setSOLOEnable_L(true);
            s->setSOLOEnable_R(false);
            s->setMUTEEnable_L(false);
            s->setMUTEEnable_R(true);
            s->setANTIEnable_L(false);
            s->setANTIEnable_R(true);
            feedPair([s](int v) { s->setVUMeter_L(v); }, [s](int v) { s->setVUMeter_R(v); }, -6, -20);
            s->setVUMeter_L(-100);
        }
        return s;
    }});
    list.push_back({QStringLiteral("Mixer_link"), [](bool driven) -> QWidget * {
        auto *s = new Mixer_link;
        if (driven) {
            s->setName(QStringLiteral("Playback 1/2"));
            s->setVolume(80);
            s->setBalance_L(100);
            s->setBalance_R(100);
            s->setSOLOEnable(false);
            s->setMUTEEnable(true);
            s->setANTIEnable(true);
            feedPair([s](int v) { s->setVUMeter_L(v); }, [s](int v) { s->setVUMeter_R(v); }, -12, -30);
        }
        return s;
    }});
    // On every driven strip that has a source, the model's out-channel menu is built before
    // setOutChannel is called, so the source is chosen after that menu exists.
    list.push_back({QStringLiteral("Loopback_un"), [](bool driven) -> QWidget * {
        auto *s = new Loopback_un;
        if (driven) {
            s->buildOutChannelMenu_Gorvan();
            s->setName(QStringLiteral("Loopback1+2"));
            s->setVolume_L(80);
            s->setVolume_R(0);
            s->setMUTEEnable_L(false);
            s->setMUTEEnable_R(true);
            s->setOutChannel_Gorvan(OUTmode_Gorvan_MixC);
            feedPair([s](int v) { s->setVUMeter_L(v); }, [s](int v) { s->setVUMeter_R(v); }, 0, -24);
        }
        return s;
    }});
    list.push_back({QStringLiteral("Loopback"), [](bool driven) -> QWidget * {
        auto *s = new Loopback;
        if (driven) {
            s->buildOutChannelMenu_Halcor();
            s->setName(QStringLiteral("S/PDIF"));
            s->setVolume(84);
            s->setMUTEEnable(false);
            s->setOutChannel_Halcor(OUTmode_Halcor_MixD);
            feedPair([s](int v) { s->setVUMeter_L(v); }, [s](int v) { s->setVUMeter_R(v); }, -3, -48);
        }
        return s;
    }});
    list.push_back({QStringLiteral("Output_un"), [](bool driven) -> QWidget * {
        auto *s = new Output_un;
        if (driven) {
            s->buildOutChannelMenu_Fennic();
            s->setName(QStringLiteral("Output 1+2"));
            s->setVolume_L(90);
            s->setVolume_R(60);
            s->setHPEnable(true);
            s->setLINEOUTEnable_TRS(false);
            s->setAUXEnable(true);
            s->setOutChannel_Fennic(OUTmode_Gorvan_MixA);
            feedPair([s](int v) { s->setVUMeter_L(v); }, [s](int v) { s->setVUMeter_R(v); }, -1, -60);
            // As with Mixer, only the left meter gets a final -100 after the pair is fed.
            s->setVUMeter_L(-100);
        }
        return s;
    }});
    list.push_back({QStringLiteral("Output"), [](bool driven) -> QWidget * {
        auto *s = new Output;
        if (driven) {
            s->buildOutChannelMenu_Gorvan();
            s->setName(QStringLiteral("Output 3+4"));
            s->setVolume(86);
            s->setHPEnable(false);
            s->setLINEOUTEnable(true);
            s->setOutChannel_Gorvan(OUTmode_Gorvan_Playback12);
            feedPair([s](int v) { s->setVUMeter_L(v); }, [s](int v) { s->setVUMeter_R(v); }, -10, -12);
        }
        return s;
    }});
    // Eight ADAT meters are fed from a table over 25 rounds. The levels run from 0 down to -100,
    // so each meter is driven to a different level.
    list.push_back({QStringLiteral("Digital"), [](bool driven) -> QWidget * {
        auto *s = new Digital;
        if (driven) {
            s->setName(QStringLiteral("ADAT1+2"));
            s->setVolume(78);
            s->setOutChannel_Halcor(OUTmode_Halcor_Playback12);
            const int levels[8] = {0, -3, -6, -12, -24, -36, -60, -100};
            for (int i = 0; i < 25; ++i) {
                s->setVUMeter_ADAT1(levels[0]);
                s->setVUMeter_ADAT2(levels[1]);
                s->setVUMeter_ADAT3(levels[2]);
                s->setVUMeter_ADAT4(levels[3]);
                s->setVUMeter_ADAT5(levels[4]);
                s->setVUMeter_ADAT6(levels[5]);
                s->setVUMeter_ADAT7(levels[6]);
                s->setVUMeter_ADAT8(levels[7]);
            }
        }
        return s;
    }});
    // Digital_L has four ADAT meters, fed the same way over 25 rounds.
    list.push_back({QStringLiteral("Digital_L"), [](bool driven) -> QWidget * {
        auto *s = new Digital_L;
        if (driven) {
            s->setName(QStringLiteral("ADAT"));
            s->setVolume(90);
            s->setOutChannel_Halcor(OUTmode_Halcor_IN56);
            for (int i = 0; i < 25; ++i) {
                s->setVUMeter_ADAT1(-2);
                s->setVUMeter_ADAT2(-9);
                s->setVUMeter_ADAT3(-100);
                s->setVUMeter_ADAT4(-40);
            }
        }
        return s;
    }});
    // The order of this list sets both the column order on screen and the order in which files are
    // written.
    return list;
}

// Polishing and adjusting the size give the menu its styled size before grab() renders it into a
// pixmap, and the menu is never popped up.
QImage grabMenu(QMenu *menu)
{
    menu->ensurePolished();
    menu->adjustSize();
    return menu->grab().toImage();
}

// The source menu of an output strip per model: top menu and the three
// submenus side by side.
bool saveMenus(const QDir &dir)
{
    // Dalvo gets no build call, so its sheet shows the source menu exactly as the Output
    // constructor leaves it.
    const std::vector<std::pair<QString, std::function<void(Output &)>>> models = {
        {QStringLiteral("Dalvo"), [](Output &) {}},
        {QStringLiteral("Bravik"), [](Output &o) { o.buildOutChannelMenu_Bravik(); }},
        {QStringLiteral("Fennic"), [](Output &o) { o.buildOutChannelMenu_Fennic(); }},
        {QStringLiteral("Gorvan"), [](Output &o) { o.buildOutChannelMenu_Gorvan(); }},
        {QStringLiteral("Halcor"), [](Output &o) { o.buildOutChannelMenu_Halcor(); }},
    };
    // A new Output for each model, so one model's menu build never carries over into the next
    // sheet.
    for (const auto &model : models) {
        Output strip;
        model.second(strip);
        // The parts are grabbed in the order top menu, mixer, input, playback, and that is their
        // left-to-right order on the sheet.
        QList<QImage> parts{grabMenu(strip.sourceMenu()->menu()), grabMenu(strip.sourceMenu()->mixerMenu()),
                            grabMenu(strip.sourceMenu()->inputMenu()),
                            grabMenu(strip.sourceMenu()->playbackMenu())};
        // The width adds each part plus an 8 px gap, and the height is that of the tallest part.
        // Parts 120, 150, 150 and 150 px wide give 600 px, including the 8 px left after the last
        // part.
        int width = 0;
        int height = 0;
        for (const QImage &part : parts) {
            width += part.width() + 8;
            height = std::max(height, part.height());
        }
        // The fill is needed because a new QImage is uninitialised; the gaps and the space below
        // shorter menus would otherwise hold undefined pixels.
        QImage sheet(width, height, QImage::Format_ARGB32);
        sheet.fill(QColor(0x30, 0x30, 0x30));
        QPainter painter(&sheet);
        int x = 0;
        for (const QImage &part : parts) {
            painter.drawImage(x, 0, part);
            x += part.width() + 8;
        }
        // Painting is ended before the sheet is saved.
        painter.end();
        const QString file = dir.filePath(QStringLiteral("SourceMenu_%1.png").arg(model.first));
        // The first write that fails stops the loop with false; sheets that were already written
        // remain on disk.
        if (!sheet.save(file)) {
            qCritical() << "strip-gallery: cannot write" << file;
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shows every channel strip; given an output folder, saves a PNG of each there instead."));
    parser.addHelpOption();
    const QCommandLineOption chineseOption(QStringLiteral("chinese"), QStringLiteral("Show the Chinese texts."));
    parser.addOption(chineseOption);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Output folder for the PNG files."),
                                 QStringLiteral("[folder]"));
    // --help prints the usage and exits 0; an unknown option is refused with
    // status 1 before any folder or picture is made.
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    // More than one folder is refused with status 1 before any strip or file is made.
    if (args.size() > 1) {
        qCritical("strip-gallery: at most one output folder expected (see --help)");
        return 1;
    }
    // Set before any strip is built, so every strip created below sees the chosen language.
    if (parser.isSet(chineseOption))
        gSystemSetting.Language = QStringLiteral("简体中文");
    // Registered before entries() builds any strip.
    registerStripIdentifierTypes();

    // Missing resources only produce a warning. The font load below then finds no file, and the
    // application keeps its default font.
    if (!pultraneInitResources())
        qWarning() << "strip-gallery: font resources not found; using the default font";
    // The application font is taken from gFont while the 11 px size is set, between save() and
    // restore().
    if (gFont.load(QStringLiteral(":fonts/SourceHanSansCN-Bold.ttf"))) {
        gFont.save();
        gFont.setPixelSize(11);
        QApplication::setFont(gFont.font());
        gFont.restore();
    }

    // Built once; the same factory functions serve both the file mode and the window mode.
    const std::vector<Entry> list = entries();

    // With a folder given, the tool writes the PNGs and exits without ever entering the event
    // loop.
    if (!args.isEmpty()) {
        QDir dir(args.first());
        // mkpath also creates any missing parent folders. An existing folder is reused, and
        // QImage::save overwrites files of the same name, e.g. Input.png and Input_driven.png.
        if (!dir.exists() && !QDir().mkpath(dir.absolutePath())) {
            qCritical() << "strip-gallery: cannot create" << dir.absolutePath();
            return 1;
        }
        for (const Entry &entry : list) {
            for (bool driven : {false, true}) {
                // The strips leave the area below their frame to the console's
                // background: show them on a dark one.
                QWidget holder;
                // holder lives for one iteration, and the strip parented to it is destroyed
                // together with it, so no strip outlives its own picture.
                holder.setStyleSheet(QStringLiteral("background-color: #0c0c0c;"));
                QWidget *strip = entry.make(driven);
                strip->setParent(&holder);
                // The holder takes the strip's size as built, so the grab covers exactly the
                // strip.
                holder.resize(strip->size());
                // This lets show() lay out and polish the widgets without opening a window on
                // screen. processEvents then runs the pending layout and style events, so the grab
                // that follows sees the finished strip.
                holder.setAttribute(Qt::WA_DontShowOnScreen);
                holder.show();
                QApplication::processEvents();
                const QString file = dir.filePath(entry.name + (driven ? QStringLiteral("_driven.png")
                                                                       : QStringLiteral(".png")));
                // The first write that fails exits with 1; files that were already written remain.
                if (!holder.grab().save(file)) {
                    qCritical() << "strip-gallery: cannot write" << file;
                    return 1;
                }
            }
        }
        // The menu sheets are written after every strip picture, and a failure there also exits
        // with 1.
        if (!saveMenus(dir))
            return 1;
        return 0;
    }

    // The page has no parent; setWidget below hands it to the scroll area.
    auto *page = new QWidget;
    page->setStyleSheet(QStringLiteral("background-color: #0c0c0c;"));
    auto *grid = new QGridLayout(page);
    int column = 0;
    for (const Entry &entry : list) {
        auto *title = new QLabel(entry.name);
        title->setStyleSheet(QStringLiteral("color: rgb(216, 216, 216);"));
        grid->addWidget(title, 0, column, Qt::AlignHCenter);
        // Row 1 holds the bare strip and row 2 the driven one, with one column for each entry.
        // AlignTop keeps strips of different heights lined up at the top.
        grid->addWidget(entry.make(false), 1, column, Qt::AlignTop | Qt::AlignHCenter);
        grid->addWidget(entry.make(true), 2, column, Qt::AlignTop | Qt::AlignHCenter);
        ++column;
    }
    // The scroll area lives on main's stack until exec() returns, and the page it holds is
    // destroyed along with it.
    QScrollArea area;
    area.setWindowTitle(QStringLiteral("Pultrane strips"));
    area.setWidget(page);
    area.resize(1400, 760);
    area.show();
    return app.exec();
}
