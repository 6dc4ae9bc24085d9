// Writes screenshots of the main window's pages as PNG files, for looking
// at the design and for the README: cx7-screenshots OUTDIR; with --scale-2
// only the English main page on a screen at 200 %, as main-en@2x.png.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>

#include "support/contrast.h"
#include "support/window.h"
#include "ui/check_record_dialog.h"
#include "ui/file_dialog.h"
#include "ui/project_model.h"
#include "ui/project_window.h"
#include "ui/tag_list_window.h"

namespace {

using cx7::test::Window;

// QWidget::grab renders the widget into a pixmap, so the picture holds the window's contents
// without the desktop's title bar or frame. The file format follows from the suffix of the path.
void Save(QWidget& window, const QString& path)
{
    window.grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

// Opens a dialog from the menu, saves it once it shows, and closes it.
void SaveDialog(const Window& w, const char* menuItem, const QString& path)
{
    // Armed before the trigger below, because a modal dialog runs its own event loop and trigger()
    // comes back only once it is closed. The zero timer fires inside that loop, when the dialog is
    // the active modal widget; armed after the trigger, it would come too late.
    QTimer::singleShot(0, [path] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            Save(*dialog, path);
            dialog->close();
        }
    });
    QAction* item = w.Find<QAction>(menuItem);
    // trigger() does nothing on a disabled action, so the item is enabled whatever state the
    // window left it in.
    item->setEnabled(true);
    item->trigger();
}

// Enters a request and confirms it as a user would. The units are the names of radio buttons: "4",
// "20", "RBtnEmA", "0", "10", "RBtnAV" asks for 4 to 20 mA in and 0 to 10 V out.
void Calculate(const Window& w, const char* inMin, const char* inMax, const char* inUnit, const char* outMin,
               const char* outMax, const char* outUnit)
{
    w.Request(inMin, inMax, inUnit, outMin, outMax, outUnit);
    w.Ok();
}

// The check record dialog of 4 ... 20 mA to 0 ... 10 V, filled in the way a
// technician would, on the window's fixed date.
struct CheckRecordShot {
    // Replaces the "." of the readings as they are typed; it has to suit the decimal separator set
    // on the form.
    const char* separator;  // "," or "."
    // Readings are written with "." here in either language; element i goes to the field
    // EditAsFound followed by i, 0 to 4.
    std::array<const char*, 5> asFound;
    std::array<const char*, 5> asLeft;
    // Typed exactly as it stands, without the change of separator.
    const char* due;
};

void SaveCheckRecord(const Window& w, const CheckRecordShot& shot, const QString& path)
{
    // The result has to stand before the record is opened from the menu, since the record is made
    // for it.
    Calculate(w, "4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    // The lambda holds its own copies of shot and path, and runs while the trigger at the end of
    // this function is still waiting for the dialog.
    QTimer::singleShot(0, [shot, path] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        const auto type = [dialog](const QString& name, const QString& text) {
            // A field that the dialog does not have is passed over.
            if (auto* edit = dialog->findChild<QLineEdit*>(name)) edit->setText(text);
        };
        for (std::size_t i = 0; i < shot.asFound.size(); ++i) {
            // With the separator ",", "2.51" is typed as "2,51"; an entry without a point, such as
            // "" or "?", goes in unchanged.
            type(QStringLiteral("EditAsFound%1").arg(i), QString(shot.asFound[i]).replace(".", shot.separator));
            type(QStringLiteral("EditAsLeft%1").arg(i), QString(shot.asLeft[i]).replace(".", shot.separator));
        }
        type("EditTag", "FT-101");
        type("EditTechnician", "M. Huber");
        type("EditReferenceModel", "Fluke 754");
        type("EditReferenceSerial", "4711-0815");
        type("EditReferenceDue", shot.due);
        Save(*dialog, path);
        dialog->close();
    });
    w.Find<QAction>("MenuItemPruefprotokoll")->trigger();
}

// The tag-list window with the sample list, a row chosen.
void SaveTagList(const Window& w, const QString& path)
{
    // The handler answers in place of the file dialog, so no dialog waits for a user. It is taken
    // away again right after the trigger, so that it cannot answer a later question.
    cx7::ui::FileDialog::SetTestHandler(
        [](const QString&, const QString&) { return QStringLiteral(CX7_EXAMPLES_DIR "/messstellenliste.csv"); });
    w.Find<QAction>("MenuItemTagListOpen")->trigger();
    cx7::ui::FileDialog::SetTestHandler({});
    auto* list = w.form->findChild<cx7::ui::TagListWindow*>("TagListWindow");
    if (list == nullptr) return;
    // As on a desktop screen: the offscreen one is too small for its size.
    list->resize(960, 640);
    auto* grid = list->findChild<QTableView*>("GridTags");
    // Rows count from 0, so this is the eighth row shown.
    grid->selectRow(7);
    Save(*list, path);
}

// A commissioning project of the sample workbook: FT-101 checked the day
// before (as found out of tolerance, adjusted, as left passed), FT-102
// passed, TT-103 begun; then FT-101's second check with its history, and
// the project window.
class ProjectShots {
public:
    explicit ProjectShots(Window& w) : w_(w) {}

    // Builds the project from nothing through the window's menus, then saves the pictures. The
    // order of the records matters: FT-101 needs its finished first check before the second one
    // can show a history. An empty recordPath leaves out the picture of the record.
    void Save(const QString& windowPath, const QString& recordPath)
    {
        Menu("MenuItemNewProject", dir_.filePath("cooling-plant-2.cx7proj"));
        Menu("MenuItemImportList", QStringLiteral(CX7_EXAMPLES_DIR "/messstellenliste.xlsx"));
        auto* project = w_.form->findChild<cx7::ui::ProjectWindow*>("ProjectWindow");
        if (project == nullptr) return;
        project->resize(1180, 660);
        Header("EditPlant", "Cooling plant 2");
        Header("EditCustomer", "Orbeck Chemicals");
        Header("EditOrder", "4711");
        Header("EditNote", "Loops of pump house and boiler house");
        // The clock is set before the records are made, so that the first two checks fall on an
        // earlier moment than those after the next Set.
        w_.clock.Set({{2026, 5, 3}, 14, 10});
        Record(*project, "FT-101", {"0.02", "2.55", "5.06", "7.56", "10.07"}, {"0", "2.5", "5.01", "7.5", "10"}, true);
        Record(*project, "FT-102", {"0.001", "2.5", "5.002", "7.5", "9.999"}, {}, false);
        w_.clock.Set(cx7::test::kTestMoment);
        Record(*project, "TT-103", {"4.01", "8.02"}, {}, false, false);
        // Three of the five readings are typed and the record is left without OK, so the picture
        // shows a check under way.
        Record(*project, "FT-101", {"0.003", "2.51", "5.012"}, {}, false, false, recordPath);
        auto* grid = project->findChild<QTableView*>("GridTags");
        grid->selectRow(0);
        ::Save(*project, windowPath);
    }

private:
    // Triggers a menu item that asks for a file, with answer given as the chosen path.
    void Menu(const char* item, const QString& answer)
    {
        cx7::ui::FileDialog::SetTestHandler([answer](const QString&, const QString&) { return answer; });
        w_.Find<QAction>(item)->trigger();
        cx7::ui::FileDialog::SetTestHandler({});
    }
    void Header(const char* field, const char* text)
    {
        auto* edit = w_.Find<QLineEdit>(field);
        edit->setText(QString::fromUtf8(text));
        // setText does not emit editingFinished, which Qt sends only when a user leaves the field
        // or presses Enter; it is emitted by hand so that the window takes the text over.
        emit edit->editingFinished();
    }
    // Types the readings into the tag's record, as a technician would; OK
    // closes it, else it stays open in the project. A path saves the dialog.
    void Record(cx7::ui::ProjectWindow& project, const char* tag, std::vector<const char*> found,
                std::vector<const char*> left, bool adjusted, bool close = true, const QString& path = {})
    {
        cx7::ui::ProjectModel& model = *project.Model();
        // Looks for the first row whose Tag column equals tag. Without a match row ends at
        // rowCount(), which is no row of the model, so the tag has to be in the imported list.
        int row = 0;
        while (row < model.rowCount() && model.index(row, cx7::ui::ProjectModel::Tag).data().toString() != tag) ++row;
        // Captures by value, so the lambda has its own copies of the vectors and the path. It runs
        // inside OpenCheckRecord below, while the record is open.
        QTimer::singleShot(0, [=] {
            auto* box = qobject_cast<cx7::ui::TCheckRecordBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            const auto type = [box](const QString& name, const char* text) {
                if (auto* edit = box->findChild<QLineEdit*>(name)) edit->setText(QString::fromUtf8(text));
            };
            type("EditTechnician", "M. Huber");
            type("EditReferenceModel", "Fluke 754");
            type("EditReferenceSerial", "4711-0815");
            type("EditReferenceDue", "2027-03-31");
            // Types only as many readings as are given: two values fill EditAsFound0 and
            // EditAsFound1, and the other fields are not touched.
            for (std::size_t i = 0; i < found.size(); ++i) type(QStringLiteral("EditAsFound%1").arg(i), found[i]);
            for (std::size_t i = 0; i < left.size(); ++i) type(QStringLiteral("EditAsLeft%1").arg(i), left[i]);
            box->CheckAdjusted->setChecked(adjusted);
            // The leading :: is needed, because the member Save hides the free function of that
            // name.
            if (!path.isEmpty()) ::Save(*box, path);
            if (close)
                box->ButtonOK->click();
            else
                box->reject();
        });
        project.OpenCheckRecord(row);
    }

    Window& w_;
    // Holds the new project's file, and is deleted with its contents when this object is
    // destroyed.
    QTemporaryDir dir_;
};

}  // namespace

// The English main page with a result, on a screen at 200 %.
int SaveMainPageAtScale2(const QDir& out)
{
    // The language is part of the settings the window starts from, so no menu item has to switch
    // it.
    cx7::ui::StoredSettings english;
    english.Language = 1;
    Window w(english, {"Dienstmodus"});
    w.form->SetDecimalSeparator(U'.');
    w.form->show();
    Calculate(w, "4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    Save(*w.form, out.filePath("main-en@2x.png"));
    return 0;
}

int main(int argc, char* argv[])
{
    // Decided before QApplication exists, because Qt reads QT_SCALE_FACTOR while the application
    // is being constructed; set later, it would not change the scale.
    const bool scale2 = argc == 3 && std::strcmp(argv[2], "--scale-2") == 0;
    if (scale2) qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    if (argc < 2 || (argc == 3 && !scale2) || argc > 3) {
        std::fprintf(stderr, "usage: cx7-screenshots OUTDIR [--scale-2]\n");
        return 64;
    }
    const QDir out(argv[1]);
    // Creates missing parent directories too, and an existing directory is no error.
    QDir().mkpath(out.path());
    if (scale2) return SaveMainPageAtScale2(out);

    Window w(cx7::test::GermanUser(), {"Dienstmodus"});
    w.discard = true;  // each check record below starts afresh
    cx7::ui::TForm1& form = *w.form;
    form.show();

    Calculate(w, "4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    Save(form, out.filePath("main-de.png"));
    // This page and the next show the result calculated above, so they come before any other
    // calculation.
    w.Find<QAction>("MenuErgebnis")->trigger();
    Save(form, out.filePath("results.png"));
    w.Find<QAction>("MenuAuswertung")->trigger();
    Save(form, out.filePath("evaluation.png"));
    w.Find<QAction>("MenuHauptanzeige")->trigger();

    form.SetDecimalSeparator(U'.');
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    Calculate(w, "4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    Save(form, out.filePath("main-en.png"));
    Calculate(w, "20", "80", "RBtnEmV", "0", "10", "RBtnAV");
    Save(form, out.filePath("main-steps-en.png"));
    Calculate(w, "9", "10", "RBtnEV", "0", "10", "RBtnAV");
    Save(form, out.filePath("main-no-setting-en.png"));

    w.Find<QAction>("MenuBlauzone")->trigger();
    Save(form, out.filePath("language.png"));
    w.Find<QAction>("MenuHauptanzeige")->trigger();

    SaveDialog(w, "MenuItemInfo", out.filePath("about-en.png"));
    SaveDialog(w, "MenuItemInhalt", out.filePath("contents-en.png"));
    SaveDialog(w, "MenuItemDrucken", out.filePath("note-en.png"));
    SaveTagList(w, out.filePath("taglist-en.png"));
    // The window stays German from here through the first check record below.
    w.Find<QAction>("MenuItemDeutsch")->trigger();
    SaveDialog(w, "MenuItemInfo", out.filePath("about-de.png"));
    SaveDialog(w, "MenuItemInhalt", out.filePath("contents-de.png"));
    SaveTagList(w, out.filePath("taglist-de.png"));

    // Matches the "," in the shot that follows, as the "." further down matches the English one.
    form.SetDecimalSeparator(U',');
    SaveCheckRecord(
        w,
        {",", {"0.004", "2.51", "5.02", "7.524", "10.031"}, {"0.001", "2.5", "5.003", "7.501", "9.998"}, "2026-03-31"},
        out.filePath("check-record-de.png"));
    form.SetDecimalSeparator(U'.');
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    SaveCheckRecord(w, {".", {"0.002", "2.503", "5.001", "7.5", "9.994"}, {"", "", "", "", ""}, "2027-03-31"},
                    out.filePath("check-record-en.png"));
    ProjectShots(w).Save(out.filePath("project-window-en.png"), out.filePath("project-record-en.png"));
    w.form->findChild<QWidget*>("ProjectWindow")->close();

    // On a dark desktop: every mark of the record, with its text readable.
    QApplication::setPalette(cx7::test::DarkPalette());
    // The "?" among the as-left values is an entry that is no number, so this picture also shows
    // how such a field is marked.
    SaveCheckRecord(
        w, {".", {"0.004", "2.51", "5.02", "7.524", "10.031"}, {"0.001", "2.5", "5.003", "?", "9.998"}, "2026-03-31"},
        out.filePath("check-record-dark.png"));
    // A new ProjectShots has a temporary directory of its own, so the project is created afresh
    // under the same file name.
    ProjectShots(w).Save(out.filePath("project-window-dark.png"), {});
    return 0;
}
