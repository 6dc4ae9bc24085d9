// The windows as the X server sees them (run under Xvfb with the xcb
// platform, on a screen of 1366 × 768 at every scale it runs at): their
// titles exactly the captions, the dialogs centred on the main window from
// their first showing, every window wholly on the screen, and the pictures
// drawn at the screen's pixel ratio (ctest runs this at 100 %, 150 % and
// 200 % through QT_SCALE_FACTOR).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/application.h"
#include "app/main_window_factory.h"
#include "artwork/artwork.h"
#include "support/memory_store.h"
#include "ui/dialogs.h"
#include "ui/file_dialog.h"
#include "ui/main_window.h"
#include "ui/picture_view.h"
#include "ui/print_dialog.h"

using namespace cx7;

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using test::MemoryStore;

QString X11Tool(const QString& tool, const QWidget* window, const QStringList& more = {})
{
    QProcess process;
    process.start(tool, QStringList{"-id", QString::number(window->winId())} + more);
    EXPECT_TRUE(process.waitForFinished(10000)) << tool.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The title the window system shows: the window's _NET_WM_NAME.
QString Title(const QWidget* window)
{
    const QString out = X11Tool("xprop", window, {"_NET_WM_NAME"});
    const auto match = QRegularExpression(QStringLiteral("= \"(.*)\"\\s*$")).match(out);
    return match.hasMatch() ? match.captured(1) : out;
}

// The window's place on the screen as the X server has it.
QRect Placed(const QWidget* window)
{
    const QString out = X11Tool("xwininfo", window);
    auto number = [&](const char* field) {
        const auto match = QRegularExpression(QString(field) + R"(:\s+(-?\d+))").match(out);
        return match.hasMatch() ? match.captured(1).toInt() : -99999;
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

struct Program {
    explicit Program(QPoint at = {150, 90})
    {
        store.stored.Language = 0;
        store.stored.Left = at.x();
        store.stored.Top = at.y();
        app::MainWindow window = app::MakeMainWindow(store, {});
        form = std::move(window.form);
        about = window.about;
        alpha = window.alphaCode;
        inhalt = window.inhalt;
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    template <typename T>
    T* Find(const char* name) const
    {
        return form->findChild<T*>(name);
    }
    void Calculate4to20mATo0to10V() const
    {
        Find<QLineEdit>("EditEMin")->setText("4");
        Find<QLineEdit>("EditEMax")->setText("20");
        Find<QLineEdit>("EditAMin")->setText("0");
        Find<QLineEdit>("EditAMax")->setText("10");
        Find<QRadioButton>("RBtnAV")->setChecked(true);
        Find<QToolButton>("BitBtnWeiter")->click();
    }

    MemoryStore store;
    std::unique_ptr<ui::TForm1> form;
    ui::TAboutBox* about;
    ui::TAlphaCodeBox* alpha;
    ui::TInhaltBox* inhalt;
};

// What the next modal dialog shows of itself once it is on the screen.
struct Seen {
    QString title;
    QRect placed;
};

void SeeNextDialog(Seen& seen)
{
    QTimer::singleShot(0, [&seen] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QTest::qWait(50);
        seen.title = Title(dialog);
        seen.placed = Placed(dialog);
        qobject_cast<QDialog*>(dialog)->reject();
    });
}

}  // namespace

TEST(WindowSystem, TitlesAreExactlyTheCaptions)
{
    Program p;
    EXPECT_EQ(Title(p.form.get()), "Calvix CX 7");
    p.Find<QAction>("MenuItemDrucken")->setEnabled(true);
    ui::PrintDialog::SetTestHandler([](QPrinter&) { return false; });
    const std::pair<const char*, const char*> dialogs[] = {
        {"MenuItemInfo", "Info"}, {"MenuItemInhalt", "Inhalt"}, {"MenuItemDrucken", "Notiz"}};
    for (const auto& [item, caption] : dialogs) {
        Seen seen;
        SeeNextDialog(seen);
        p.Find<QAction>(item)->trigger();
        EXPECT_EQ(seen.title, caption);
    }
    ui::PrintDialog::SetTestHandler({});

    // The message box of an unreadable entry.
    p.Find<QLineEdit>("EditEMin")->setText("x");
    Seen seen;
    SeeNextDialog(seen);
    p.Find<QToolButton>("BitBtnWeiter")->click();
    EXPECT_EQ(seen.title, "Fehler");
}

TEST(WindowSystem, DialogsAreCentredOnTheMainWindowFromTheirFirstShowing)
{
    Program p;
    const QPoint centre = Placed(p.form.get()).center();
    p.Find<QAction>("MenuItemDrucken")->setEnabled(true);
    ui::PrintDialog::SetTestHandler([](QPrinter&) { return false; });
    for (int showing = 1; showing <= 2; ++showing) {
        for (const char* item : {"MenuItemInfo", "MenuItemInhalt", "MenuItemDrucken"}) {
            Seen seen;
            SeeNextDialog(seen);
            p.Find<QAction>(item)->trigger();
            const QPoint offset = seen.placed.center() - centre;
            // Half a logical pixel lost to whole numbers, in device pixels.
            EXPECT_LE(offset.manhattanLength(), std::ceil(qApp->devicePixelRatio()))
                << item << ", showing " << showing << ": off by " << offset.x() << "," << offset.y();
        }
    }
    ui::PrintDialog::SetTestHandler({});
}

// The screen in device pixels, as the X server has it: 1366 × 768 logical
// pixels at the scale of this run. At 150 % Qt rounds a window's place and
// size each on their own, which may take its edge one device pixel further.
QRect ScreenPlaced()
{
    const qreal ratio = qApp->devicePixelRatio();
    const int rounding = ratio == std::floor(ratio) ? 0 : 1;
    return QRect(0, 0, static_cast<int>(std::lround(1366 * ratio)), static_cast<int>(std::lround(768 * ratio)))
        .adjusted(0, 0, rounding, rounding);
}

// Restored partly off the screen, the main window opens wholly on it; every
// dialog and window it opens stands wholly on it too, the first time as well.
TEST(WindowSystem, EveryWindowStandsWhollyOnTheScreen)
{
    const QRect screen = ScreenPlaced();
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
    Program p({1366 - 300, 768 - 200});
    EXPECT_TRUE(screen.contains(Placed(p.form.get()))) << Placed(p.form.get()).x() << "," << Placed(p.form.get()).y();
    p.Calculate4to20mATo0to10V();
    ui::PrintDialog::SetTestHandler([](QPrinter&) { return false; });
    // Qt's own file dialog, opened from File › Open tag list.
    for (const char* item :
         {"MenuItemPruefprotokoll", "MenuItemInfo", "MenuItemInhalt", "MenuItemDrucken", "MenuItemTagListOpen"}) {
        Seen seen;
        SeeNextDialog(seen);
        p.Find<QAction>(item)->trigger();
        EXPECT_TRUE(screen.contains(seen.placed)) << item << " at " << seen.placed.x() << "," << seen.placed.y() << " "
                                                  << seen.placed.width() << "x" << seen.placed.height();
    }
    ui::PrintDialog::SetTestHandler({});

    ui::FileDialog::SetTestHandler(
        [](const QString&, const QString&) { return QStringLiteral(CX7_EXAMPLES_DIR "/messstellenliste.csv"); });
    p.Find<QAction>("MenuItemTagListOpen")->trigger();
    ui::FileDialog::SetTestHandler({});
    auto* list = p.form->findChild<QWidget*>("TagListWindow");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    QTest::qWait(50);
    const QRect placed = Placed(list);
    EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                         << placed.height();
    // Left partly off the screen and opened again: back wholly on it.
    list->close();
    list->move(1366 - 100, 768 - 100);
    p.Find<QAction>("MenuItemTagListReopen")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    QTest::qWait(50);
    const QRect again = Placed(list);
    EXPECT_TRUE(screen.contains(again)) << again.x() << "," << again.y();
    list->close();
}

// The switch picture, the background and the small pictures as the screen
// shows them: drawn at its ratio, pixel for pixel, with the result's
// switches; at 100 % the pixels of the plain pictures.
TEST(WindowSystem, PicturesAreDrawnAtTheScreensRatio)
{
    Program p;
    const qreal ratio = p.form->devicePixelRatio();
    ASSERT_EQ(ratio, qApp->devicePixelRatio());
    p.Calculate4to20mATo0to10V();
    SwitchStates states{};
    for (const int on : {0, 1, 2, 3, 10, 13, 14, 15, 16}) states[on] = true;  // 4…20 mA to 0…10 V
    QImage switches = artwork::SwitchPictureAt(ratio);
    artwork::PaintSwitches(switches, states, artwork::kRed);
    const std::pair<const char*, QImage> pictures[] = {
        {"ImageS", switches},
        {"Image1", artwork::DevicePictureAt(ratio)},
        {"Image2", artwork::AmplifierSymbolAt(ratio)},
        {"Image4", artwork::InputSymbolAt(ratio)},
    };
    for (const auto& [name, drawn] : pictures) {
        SCOPED_TRACE(name);
        auto* view = p.Find<ui::PictureView>(name);
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), (QSizeF(view->size()) * ratio).toSize());
        // Where the picture is opaque the screen shows its pixels exactly.
        const QImage expected = drawn.convertToFormat(QImage::Format_ARGB32);
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qAlpha(expected.pixel(x, y)) == 255 && shown.pixel(x, y) != expected.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("window_system_test needs an X display; run it under xvfb-run\n", stderr);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    app::SetUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
