/*
 * Starts the main window on a settings file in a temporary folder and checks what one run of the
 * program leaves for the next. Store or WriteFile prepares the file, Start builds the window from
 * it, closing the window stores the values, and a second Start or Stored() shows the result. That
 * order matters, because a change made in the window reaches the file at the close. OnNextDialog
 * answers modal dialogs and Stderr catches the warning of a failed store. The later tests damage,
 * block or redirect the file.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <thread>

#include "app/registry_settings.h"
#include "support/config_folder.h"
#include "texts/texte.h"
#include "window_fixture.h"

using namespace cx7;
using namespace cx7::test;

namespace {

// A program run on its own settings location: the window with its dialogs,
// the store and the file behind it.
class SettingsTest : public ConfigFolderTest {
protected:
    // Opens the file anew on each call. QSettings cannot be copied; returning the temporary builds
    // it directly in the caller's variable.
    QSettings Stored() const { return QSettings(FileName(), QSettings::IniFormat); }
    void Store(std::initializer_list<std::pair<const char*, QVariant>> values) const
    {
        // The values reach the disk at the latest when s is destroyed at the end of this method,
        // so a Start that follows finds them.
        QSettings s = Stored();
        for (const auto& [name, value] : values) s.setValue(name, value);
    }

    // One run of the program. It owns the form; the dialogs are plain pointers and are used while
    // the form exists. Inside the fixture the name hides testing::Test's own Run.
    struct Run {
        std::unique_ptr<ui::TForm1> form;
        ui::TAlphaCodeBox* alpha;
        ui::TAboutBox* about;
        ui::TInhaltBox* inhalt;
        template <typename T>
        T* Find(const char* name) const
        {
            // A wrong name or type is recorded as a failure that tells the name.
            T* found = form->findChild<T*>(name);
            EXPECT_NE(found, nullptr) << name;
            return found;
        }
        QString Page() const { return Find<QStackedWidget>("PageControl1")->currentWidget()->objectName(); }
        // Whether a menu is enabled or visible is kept by its action in the menu bar, not by the
        // drop-down itself.
        bool MenuEnabled(const char* menu) const { return Find<QMenu>(menu)->menuAction()->isEnabled(); }
    };

    Run Start(QStringList arguments = {})
    {
        // Takes the form and the dialog pointers out of the returned structure, which ends with
        // this function. The arguments stand for the command line.
        app::MainWindow window = app::MakeMainWindow(store, arguments);
        Run run;
        run.form = std::move(window.form);
        run.about = window.about;
        run.alpha = window.alphaCode;
        run.inhalt = window.inhalt;
        return run;
    }

    // Used by each Start of a test, so a second run works on the same store as the first.
    app::RegistrySettings store;
};

// Runs code on the next modal dialog once it is shown.
void OnNextDialog(std::function<void(QWidget*)> act)
{
    // Call this before the action that opens the dialog, as that action blocks until the dialog
    // closes. The timer then fires in the dialog's own event loop. act is captured by copy because
    // this function has long returned by then.
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

// What code writes to standard error while it runs (through a pipe, which
// no file size limit cuts short).
QString Stderr(const std::function<void()>& code)
{
    // Text still buffered from before must go to the real standard error, not into the pipe.
    std::fflush(stderr);
    int ends[2];
    if (::pipe(ends) != 0) return QStringLiteral("no pipe");
    // Keeps the real standard error open under another number, so it can be put back after code
    // has run.
    const int saved = dup(2);
    // Descriptor 2 now is the write end of the pipe. The extra descriptor for it is closed next:
    // while any write end stays open, the read loop below would wait for more instead of seeing
    // the end.
    dup2(ends[1], 2);
    ::close(ends[1]);
    // Nobody reads the pipe while code runs, so code must not write more than a pipe can hold, or
    // it would block here.
    code();
    std::fflush(stderr);
    // Restoring descriptor 2 also closes the last write end, which lets the read loop finish.
    dup2(saved, 2);
    ::close(saved);
    QByteArray text;
    char buffer[1024];
    // read gives 0 once the pipe is empty and has no writer left, and a negative number on an
    // error; both end the loop.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(ends[0]);
    return QString::fromLocal8Bit(text);
}

}  // namespace

TEST_F(SettingsTest, FirstStartOpensTheLanguagePageAndStoresTheDefaults)
{
    {
        // With nothing stored the program asks for the language first, and the menus stay disabled
        // until it is chosen.
        Run run = Start();
        EXPECT_EQ(run.Page(), "TabSheet2");
        for (const char* menu : {"MenuItemDatei", "MenuItemSprache", "MenuItemHilfe", "MenuItemService"})
            EXPECT_FALSE(run.MenuEnabled(menu)) << menu;
        EXPECT_EQ(run.form->pos(), QPoint(0, 0));
        EXPECT_TRUE(run.Find<QRadioButton>("RBtnEmA")->isChecked());
        EXPECT_TRUE(run.Find<QRadioButton>("RBtnAmA")->isChecked());
        EXPECT_TRUE(run.Find<QRadioButton>("RBtn10kHz")->isChecked());
        EXPECT_EQ(run.Find<QLabel>("Label1Vari")->text(), "für Trenova TN 45");
        EXPECT_EQ(ui::Caption(run.Find<QLabel>("LabelD")), QString::fromUtf8(IntroDe.data()));
        run.form->close();
    }
    const QSettings s = Stored();
    // The count shows that empty texts are stored as well. The comparisons with "" below could not
    // tell, since a key that does not exist also reads as an empty text.
    EXPECT_EQ(s.allKeys().size(), 11);
    EXPECT_EQ(s.value("Language").toInt(), 0);
    EXPECT_EQ(s.value("Bandwidth").toInt(), 1);
    EXPECT_EQ(s.value("InValue").toInt(), 0);
    EXPECT_EQ(s.value("OutValue").toInt(), 0);
    EXPECT_EQ(s.value("UserText").toString(), "");
    EXPECT_EQ(s.value("InMin").toString(), "");

    // The first run stored a language, so the second goes straight to the main page.
    Run second = Start();
    EXPECT_EQ(second.Page(), "TabSheet1");
}

TEST_F(SettingsTest, EnglishChosenOnTheLanguagePage)
{
    Run run = Start();
    run.Find<QPushButton>("BitBtn2")->click();
    EXPECT_EQ(run.Page(), "TabSheet1");
    EXPECT_TRUE(run.MenuEnabled("MenuItemDatei"));
    EXPECT_TRUE(run.Find<QAction>("MenuItemEnglisch")->isChecked());
    EXPECT_EQ(run.Find<QLabel>("LabelEingang")->text(), "Input");
    EXPECT_FALSE(run.Find<QAction>("MenuItemDrucken")->isEnabled());

    // Shown first, so that the window being invisible after Exit proves that Exit closed it.
    run.form->show();
    run.Find<QAction>("MenuItemBeenden")->trigger();  // File › Exit stores like the close box
    EXPECT_FALSE(run.form->isVisible());
    EXPECT_EQ(Stored().value("Language").toInt(), 1);
}

TEST_F(SettingsTest, RestoresEveryValueAndFallsBackOnUnknownCodes)
{
    struct Case {
        int language, bandwidth, inValue, outValue;
        TSprache expectedLanguage;
        const char *bandwidthButton, *inButton, *outButton;
    };
    // Codes with no meaning fall back to German, 10 kHz and the mA ranges, as the language 7, the
    // input 5 and the output -1 show. The language 257 counts as English like 1, which is its low
    // byte: 257 = 256 + 1.
    const Case cases[] = {
        {1, 0, 1, 1, ENGLISCH, "RBtn10Hz", "RBtnEmV", "RBtnAV"},
        {7, 2, 2, -1, DEUTSCH, "RBtn10kHz", "RBtnEV", "RBtnAmA"},
        {257, 1, 5, 0, ENGLISCH, "RBtn10kHz", "RBtnEmA", "RBtnAmA"},
    };
    for (const Case& c : cases) {
        // Sets the eleven values afresh in each pass, so nothing of the previous case is left
        // over.
        Store({{"Top", 40},
               {"Left", 60},
               {"Language", c.language},
               {"UserText", "SN 12"},
               {"Bandwidth", c.bandwidth},
               {"InMin", "12 V"},
               {"InMax", "1,5"},
               {"OutMin", "0"},
               {"OutMax", "10"},
               {"InValue", c.inValue},
               {"OutValue", c.outValue}});
        Run run = Start();
        EXPECT_EQ(run.form->Language(), c.expectedLanguage) << c.language;
        EXPECT_TRUE(
            run.Find<QAction>(c.expectedLanguage == ENGLISCH ? "MenuItemEnglisch" : "MenuItemDeutsch")->isChecked());
        EXPECT_TRUE(run.Find<QRadioButton>(c.bandwidthButton)->isChecked()) << c.bandwidth;
        EXPECT_TRUE(run.Find<QRadioButton>(c.inButton)->isChecked()) << c.inValue;
        EXPECT_TRUE(run.Find<QRadioButton>(c.outButton)->isChecked()) << c.outValue;
        // Left is x and Top is y, hence 60 before 40.
        EXPECT_EQ(run.form->pos(), QPoint(60, 40));
        // Stored entries are shown as they are, even "12 V", which is no plain number.
        EXPECT_EQ(run.Find<QLineEdit>("EditEMin")->text(), "12 V");
        EXPECT_EQ(run.Find<QLineEdit>("EditEMax")->text(), "1,5");
        EXPECT_EQ(run.form->Note(), "SN 12");
        EXPECT_EQ(run.Page(), "TabSheet1");
        EXPECT_FALSE(run.Find<QAction>("MenuItemDrucken")->isEnabled());
    }
}

TEST_F(SettingsTest, ServiceMenuOnlyForTheExactWord)
{
    Store({{"Language", 0}});
    // The word counts at any place among the arguments, but case and length must match exactly.
    const std::pair<QStringList, bool> cases[] = {{{"x", "Dienstmodus"}, true},
                                                  {{"dienstmodus"}, false},
                                                  {{"Dienstmodus2"}, false},
                                                  {{"-Dienstmodus"}, false},
                                                  {{}, false}};
    for (const auto& [arguments, visible] : cases) {
        Run run = Start(arguments);
        EXPECT_EQ(run.Find<QMenu>("MenuItemService")->menuAction()->isVisible(), visible)
            << arguments.join(' ').toStdString();
    }
}

TEST_F(SettingsTest, ConfirmedNoteAndWindowPositionComeBack)
{
    Store({{"Language", 1}});
    {
        Run run = Start();
        run.form->move(123, 77);
        // Returning false stands for a cancelled print dialog. The note was confirmed before that,
        // so it must be kept although nothing is printed.
        ui::PrintDialog::SetTestHandler([](QPrinter&) { return false; });
        OnNextDialog([](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("Edit1");
            // The note has outer blanks, quotes, a semicolon, an equals sign and a backslash, so
            // it also tests the escaping in the file.
            edit->setText("  Kessel 3; \"A\" = 1 \\ 2  ");
            QTest::keyClick(edit, Qt::Key_Escape);  // Esc means OK here
        });
        // No result has been worked out in this test, so the action is enabled by hand; triggering
        // a disabled QAction does nothing.
        run.form->findChild<QAction*>("MenuItemDrucken")->setEnabled(true);
        run.form->findChild<QAction*>("MenuItemDrucken")->trigger();
        ui::PrintDialog::SetTestHandler({});
        EXPECT_EQ(run.alpha->windowTitle(), "Note");
        run.form->close();
    }
    Run again = Start();
    EXPECT_EQ(again.form->Note(), "  Kessel 3; \"A\" = 1 \\ 2  ");
    EXPECT_EQ(again.form->pos(), QPoint(123, 77));
}

TEST_F(SettingsTest, NoteDialogCloseBoxAndCancelKeepTheOldNote)
{
    Store({{"Language", 0}, {"UserText", "alt"}});
    Run run = Start();
    auto* print = run.form->findChild<QAction*>("MenuItemDrucken");
    bool printDialogShown = false;
    // The comma expression sets the flag and then returns false. The flag must stay unset, since
    // giving up the note dialog also ends the printing.
    ui::PrintDialog::SetTestHandler([&](QPrinter&) { return printDialogShown = true, false; });
    for (const char* how : {"close", "cancel"}) {
        OnNextDialog([how](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("Edit1")->setText("neu");
            if (std::string(how) == "close")
                dialog->close();
            else
                dialog->findChild<QPushButton*>("Button2")->click();
        });
        print->setEnabled(true);
        print->trigger();
        // Closing the dialog by its close box and by Button2 must count the same: not confirmed,
        // and the typed "neu" is thrown away.
        EXPECT_FALSE(run.alpha->fOK) << how;
        EXPECT_EQ(run.form->Note(), "alt") << how;
    }
    EXPECT_FALSE(printDialogShown);
    EXPECT_EQ(run.alpha->Edit1->maxLength(), 48);
    ui::PrintDialog::SetTestHandler({});
}

TEST_F(SettingsTest, DialogTextsFollowTheLanguage)
{
    Store({{"Language", 0}});
    Run run = Start();
    for (TSprache lang : {DEUTSCH, ENGLISCH}) {
        run.form->findChild<QAction*>(lang == DEUTSCH ? "MenuItemDeutsch" : "MenuItemEnglisch")->trigger();
        // Each dialog needs an answer of its own, queued before it is opened, because a timer
        // fires just once.
        OnNextDialog([](QWidget* dialog) { dialog->findChild<QPushButton*>("OKButton")->click(); });
        run.form->findChild<QAction*>("MenuItemInfo")->trigger();
        EXPECT_EQ(ui::Caption(run.about->Comments), QString::fromUtf8(TxtMakerAddress[lang].data()));
        // Nineteen characters reach past the ampersand, so a doubled one would show: the text
        // would then end in "Reg" instead of "Rege".
        EXPECT_EQ(run.about->Comments->text().left(19), "Orbeck Mess- & Rege");
        EXPECT_EQ(run.about->Version->text(), "Version " + ui::Q(kVersion));
        OnNextDialog([](QWidget* dialog) { dialog->findChild<QPushButton*>("OKButton")->click(); });
        run.form->findChild<QAction*>("MenuItemInhalt")->trigger();
        EXPECT_EQ(run.inhalt->windowTitle(), lang == DEUTSCH ? "Inhalt" : "Contents");
        EXPECT_EQ(ui::Caption(run.inhalt->Comments), QString::fromUtf8(TxtContentsText[lang].data()));
        // The same German text is expected in both passes: this button does not follow the
        // language.
        EXPECT_EQ(run.alpha->Button2->text(), "Abbrechen");
    }
}

TEST_F(SettingsTest, TextsRoundTripExactly)
{
    // Typed texts, so at most eight characters each.
    const QStringList texts = {"1,5", "\"12\"", "a\\b", "x=y;z", " 4 ", "@Var(1)", "#1 ;x", "[Gen]", "ü€", "", "\t"};
    const char* edits[] = {"EditEMin", "EditEMax", "EditAMin", "EditAMax"};
    Store({{"Language", 0}});
    // Four texts at a time, one for each entry field. Eleven texts make groups of 4, 4 and 3; in
    // the last group the fourth field is neither set nor compared.
    for (qsizetype first = 0; first < texts.size(); first += 4) {
        const QStringList group = texts.mid(first, 4);
        {
            Run run = Start();
            for (qsizetype n = 0; n < group.size(); ++n) run.Find<QLineEdit>(edits[n])->setText(group[n]);
            // The close stores the group, and the end of the block destroys the window before the
            // next run reads the file.
            run.form->close();
        }
        Run again = Start();
        for (qsizetype n = 0; n < group.size(); ++n) EXPECT_EQ(again.Find<QLineEdit>(edits[n])->text(), group[n]);
    }
}

TEST_F(SettingsTest, UnreadableStoreStartsWithTheDefaults)
{
    // Three kinds of damage: binary bytes, values of the wrong type, and a file that ends inside a
    // quoted text. The first needs an explicit length because it begins with a NUL, where a plain
    // C string would end.
    const QByteArray files[] = {
        QByteArray("\x00\xff\xfe garbage \x01\x02\n[General\nTop=\n", 30),
        QByteArray("[General]\nTop=abc\nLeft=1e3\nLanguage=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\nInValue=x\n"
                   "InMin=1, 2\nBandwidth=zwei\n"),
        QByteArray("[General]\nLanguage=1\nInMin=\"4\nInMax"),  // cut off while writing
    };
    for (const QByteArray& content : files) {
        // The file is written directly and not through QSettings, so its folder has to be made
        // first.
        QDir().mkpath(home.filePath("Orbeck"));
        QFile file(FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closed before the start, so that the whole content is on disk when the program reads it.
        file.close();
        Run run = Start();
        EXPECT_EQ(run.form->pos(), QPoint(0, 0));
        EXPECT_TRUE(run.Find<QRadioButton>("RBtnEmA")->isChecked());
        EXPECT_TRUE(run.Find<QRadioButton>("RBtn10kHz")->isChecked());
        // Closing replaces the damaged file with one that QSettings can read again.
        run.form->close();
        QSettings rewritten = Stored();
        EXPECT_EQ(rewritten.value("InValue").toInt(), 0);
    }
}

TEST_F(SettingsTest, HugeOrOddStoredEntryIsShownPlainAndUnreadable)
{
    // 1 << 20 is 1,048,576 characters.
    const QString huge(1 << 20, u'7');
    Store({{"Language", 0}, {"InMin", huge}, {"InMax", "<img src=x>\x01\x7f"}, {"OutMin", "0"}, {"OutMax", "10"}});
    Run run = Start();
    std::vector<QString> boxes;
    // Collects the texts of the message boxes in a local list, so the handler is cleared again
    // before the list goes out of scope.
    ui::MessageBox::SetTestHandler([&](const QString&, const QString& text) { boxes.push_back(text); });
    // Markup and control characters appear as plain characters and are not interpreted.
    EXPECT_EQ(run.Find<QLineEdit>("EditEMax")->text(), "<img src=x>\x01\x7f");
    // Fixes just that the long entry is not emptied or cut to 128 characters or fewer.
    EXPECT_GT(run.Find<QLineEdit>("EditEMin")->text().size(), 128);
    // The odd entries are refused when the user goes on, with a single message, and not while
    // loading.
    run.Find<QToolButton>("BitBtnWeiter")->click();
    ui::MessageBox::SetTestHandler({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Eingabe unvollständig bzw. unzulässig");
}

TEST_F(SettingsTest, FailedStoringWarnsOnceAndStillCloses)
{
    // A file where the settings folder should be: nothing can be written.
    QFile blocker(home.filePath("Orbeck"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Run run = Start();
    bool closed = false;
    // Failing to store must not keep the window open, so close() has to return true. The warning
    // is one line that names the file and the system's reason.
    const QString warning = Stderr([&] { closed = run.form->close(); });
    EXPECT_TRUE(closed);
    EXPECT_EQ(warning.count('\n'), 1) << warning.toStdString();
    EXPECT_TRUE(warning.contains(FileName())) << warning.toStdString();
    EXPECT_TRUE(warning.contains("directory", Qt::CaseInsensitive)) << warning.toStdString();
}

// A disk that fills up while the settings are stored: the previous file
// stays whole, and the failure is told.
TEST_F(SettingsTest, NearlyFullDiskKeepsThePreviousSettingsWhole)
{
    Store({{"Language", 1}, {"UserText", "SN 4711"}, {"InMin", "4"}, {"Top", 40}});
    const QByteArray before = FileBytes();
    ASSERT_FALSE(before.isEmpty());
    Run run = Start();
    run.Find<QLineEdit>("EditEMin")->setText("12,5");
    QString warning;
    {
        // Half the size of the old file, which held four values. The new one holds more, so it
        // cannot fit and the write breaks off partway.
        const FileSizeLimit nearlyFull(static_cast<rlim_t>(before.size()) / 2);
        warning = Stderr([&] { run.form->close(); });
    }
    EXPECT_TRUE(warning.contains("File too large")) << warning.toStdString();
    EXPECT_EQ(FileBytes(), before);
    // Neither a half-written temporary file nor a lock file may stay behind, hidden ones included.
    EXPECT_EQ(QDir(home.filePath("Orbeck")).entryList(QDir::Files | QDir::Hidden), QStringList{"CalvixCX7.conf"});
    // Started after the limit has ended. The entry typed in the failed run is lost and the stored
    // "4" is back.
    Run again = Start();
    EXPECT_EQ(again.form->Note(), "SN 4711");
    EXPECT_EQ(again.Find<QLineEdit>("EditEMin")->text(), "4");
}

// Whether the old file could be read has nothing to do with the new one.
TEST_F(SettingsTest, ADamagedOldFileIsReplacedWithoutAFalseWarning)
{
    WriteFile(QByteArray("[General\nTop=\"4\nLanguage=@Variant(\\0\\0\\0\\x7f)\n\xff\xfe", 40));
    Run run = Start();
    const QString warning = Stderr([&] { run.form->close(); });
    // The damage was met while reading, so a close that stores well has nothing to warn about.
    EXPECT_EQ(warning, "");
    // The new file is complete and readable, with nothing carried over from the damaged one.
    EXPECT_EQ(Stored().allKeys().size(), 11);
    EXPECT_EQ(Stored().status(), QSettings::NoError);
}

// A lock file left by a killed run: nobody holds it, nothing waits for it.
TEST_F(SettingsTest, AStaleLockFileDoesNotStallTheClose)
{
    Store({{"Language", 0}});
    // The lock file exists but is empty and held by no process.
    QFile lock(FileName() + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    Run run = Start();
    run.Find<QLineEdit>("EditEMin")->setText("7");
    QElapsedTimer closing;
    closing.start();
    run.form->close();
    // The limit is generous, so that a slow machine passes while waiting for the lock to expire
    // does not.
    EXPECT_LT(closing.elapsed(), 5000) << "a lock that no process holds was waited for";
    EXPECT_EQ(Stored().value("InMin").toString(), "7");
}

// QSettings would decode this value into a list nested 30,000 deep, and its
// reader recurses once per level until the stack runs out.
TEST_F(SettingsTest, ADeeplyNestedStoredValueIsIgnored)
{
    QByteArray nested = "@Variant(";
    for (int level = 0; level < 30000; ++level) nested += "\\0\\0\\0\\t\\0\\0\\0\\0\\x1";
    nested += "\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)";
    // Tries the nested value once where a number is expected and once where a text is. Both times
    // the key must count as not set.
    for (const char* key : {"Top", "UserText"}) {
        // Language stands before the nested value and InMin after it, so the checks show that
        // reading goes on behind it.
        WriteFile("[General]\nLanguage=1\n" + QByteArray(key) + "=" + nested + "\nInMin=12\n");
        // Each level adds 19 characters, so 30,000 levels make 570,000. The check ensures that the
        // file on disk really has the full depth.
        ASSERT_GT(FileBytes().size(), 500000);
        Run run = Start();
        EXPECT_EQ(run.form->Language(), ENGLISCH) << key;
        EXPECT_EQ(run.form->pos(), QPoint(0, 0)) << key;
        EXPECT_EQ(run.form->Note(), "") << key;
        EXPECT_EQ(run.Find<QLineEdit>("EditEMin")->text(), "12") << key;
        run.form->close();
        // Stored() may be used here just because the close has already replaced the nested value;
        // before that, QSettings itself would have to read it.
        EXPECT_EQ(Stored().value("Top").toInt(), 0);
    }
}

// A settings file linked to a device or a pipe: written in place, or the
// failure told, but the device, the pipe and the link stay what they are.
TEST_F(SettingsTest, ASettingsFileLinkedToADeviceOrPipeIsNeverReplaced)
{
    QDir().mkpath(home.filePath("Orbeck"));
    // Reading /dev/full gives zero bytes without end, and writing fails for lack of space. So the
    // start must not try to read the file to its end, and the close must report a failure.
    ASSERT_TRUE(QFile::link("/dev/full", FileName()));
    {
        Run run = Start();
        EXPECT_EQ(run.Page(), "TabSheet2") << "a device holds no settings";
        const QString warning = Stderr([&] { run.form->close(); });
        EXPECT_TRUE(warning.contains("No space left on device")) << warning.toStdString();
    }
    EXPECT_TRUE(QFileInfo(FileName()).isSymLink());
    // Checks the device itself too: it must still be a character device, not a regular file put in
    // its place.
    struct stat device {};
    ASSERT_EQ(::stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));

    // Removes the link, not the device it points to.
    QFile::remove(FileName());
    const QByteArray fifo = QFile::encodeName(home.filePath("pipe"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(home.filePath("pipe"), FileName()));
    QByteArray received;
    // The reader has to run in a thread of its own: opening a pipe blocks until the other end is
    // opened as well. It starts before the window, so the store at the close finds a reader, and
    // readAll returns once the writer has closed the pipe.
    std::thread reader([&] {
        QFile pipe(QString::fromLocal8Bit(fifo));
        if (pipe.open(QIODevice::ReadOnly)) received = pipe.readAll();
    });
    {
        Run run = Start();
        run.form->close();
    }
    // received may be read only after the join, as the thread writes to it until then.
    reader.join();
    // The defaults arrived through the pipe, so the store wrote into it in place.
    EXPECT_TRUE(received.startsWith("[General]\nTop=0\n")) << received.toStdString();
    EXPECT_TRUE(QFileInfo(FileName()).isSymLink());
    struct stat pipe {};
    ASSERT_EQ(::stat(fifo.constData(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
}
