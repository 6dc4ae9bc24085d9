// The windows as the X server sees them (run under Xvfb with the xcb
// platform): their titles exactly the captions, the dialogs centred on the
// main window from their first showing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>

#include "app/application.h"
#include "app/main_window_factory.h"
#include "support/memory_store.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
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
    Program()
    {
        store.stored.Language = 0;
        app::MainWindow window = app::MakeMainWindow(store, {});
        form = std::move(window.form);
        about = window.about;
        alpha = window.alphaCode;
        inhalt = window.inhalt;
        form->move(150, 90);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    template <typename T>
    T* Find(const char* name) const
    {
        return form->findChild<T*>(name);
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
            EXPECT_LE(offset.manhattanLength(), 1)
                << item << ", showing " << showing << ": off by " << offset.x() << "," << offset.y();
        }
    }
    ui::PrintDialog::SetTestHandler({});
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
