// Writes screenshots of the main window's pages as PNG files, for looking
// at the design and for the README: cx7-screenshots OUTDIR
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "ui/dialogs.h"
#include "ui/main_window.h"

namespace {

class MemoryStore : public cx7::ui::SettingsStore {
public:
    cx7::ui::StoredSettings values;
    cx7::ui::StoredSettings Load() override { return values; }
    void Save(const cx7::ui::StoredSettings&) override {}
};

template <typename T>
T* Find(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(name);
    if (found == nullptr) std::fprintf(stderr, "no control %s\n", name);
    return found;
}

void Save(QWidget& window, const QString& path)
{
    window.grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

// Opens a dialog from the menu, saves it once it shows, and closes it.
void SaveDialog(cx7::ui::TForm1& form, const char* menuItem, const QString& path)
{
    QTimer::singleShot(0, [path] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            Save(*dialog, path);
            dialog->close();
        }
    });
    QAction* item = Find<QAction>(form, menuItem);
    item->setEnabled(true);
    item->trigger();
}

void Calculate(cx7::ui::TForm1& form, const char* inMin, const char* inMax, const char* inUnit, const char* outMin,
               const char* outMax, const char* outUnit)
{
    Find<QLineEdit>(form, "EditEMin")->setText(inMin);
    Find<QLineEdit>(form, "EditEMax")->setText(inMax);
    Find<QLineEdit>(form, "EditAMin")->setText(outMin);
    Find<QLineEdit>(form, "EditAMax")->setText(outMax);
    Find<QRadioButton>(form, inUnit)->setChecked(true);
    Find<QRadioButton>(form, outUnit)->setChecked(true);
    Find<QToolButton>(form, "BitBtnWeiter")->click();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: cx7-screenshots OUTDIR\n");
        return 64;
    }
    const QDir out(argv[1]);
    QDir().mkpath(out.path());

    MemoryStore store;
    store.values.Language = 0;
    cx7::ui::TForm1 form(store, {"Dienstmodus"});
    cx7::ui::TAboutBox about(&form);
    cx7::ui::TAlphaCodeBox alphaCode(&form);
    cx7::ui::TInhaltBox inhalt(&form);
    form.AttachDialogs(&about, &alphaCode, &inhalt);
    form.SetDecimalSeparator(U',');
    form.show();

    Calculate(form, "4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    Save(form, out.filePath("main-de.png"));
    Find<QAction>(form, "MenuErgebnis")->trigger();
    Save(form, out.filePath("results.png"));
    Find<QAction>(form, "MenuAuswertung")->trigger();
    Save(form, out.filePath("evaluation.png"));
    Find<QAction>(form, "MenuHauptanzeige")->trigger();

    form.SetDecimalSeparator(U'.');
    Find<QAction>(form, "MenuItemEnglisch")->trigger();
    Calculate(form, "4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    Save(form, out.filePath("main-en.png"));
    Calculate(form, "20", "80", "RBtnEmV", "0", "10", "RBtnAV");
    Save(form, out.filePath("main-steps-en.png"));
    Calculate(form, "9", "10", "RBtnEV", "0", "10", "RBtnAV");
    Save(form, out.filePath("main-no-setting-en.png"));

    Find<QAction>(form, "MenuBlauzone")->trigger();
    Save(form, out.filePath("language.png"));
    Find<QAction>(form, "MenuHauptanzeige")->trigger();

    SaveDialog(form, "MenuItemInfo", out.filePath("about-en.png"));
    SaveDialog(form, "MenuItemInhalt", out.filePath("contents-en.png"));
    SaveDialog(form, "MenuItemDrucken", out.filePath("note-en.png"));
    Find<QAction>(form, "MenuItemDeutsch")->trigger();
    SaveDialog(form, "MenuItemInfo", out.filePath("about-de.png"));
    SaveDialog(form, "MenuItemInhalt", out.filePath("contents-de.png"));
    return 0;
}
