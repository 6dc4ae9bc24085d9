#include "app/main_window_factory.h"

#include "app/qt_translations.h"

namespace cx7::app {

MainWindow MakeMainWindow(ui::SettingsStore& store, const QStringList& arguments, const Clock& clock)
{
    // The window first, then its dialogs: the window's creation restores the
    // settings and may show the language page before any dialog exists.
    MainWindow w;
    w.form = std::make_unique<ui::TForm1>(store, arguments, clock);
    w.about = new ui::TAboutBox(w.form.get());
    w.alphaCode = new ui::TAlphaCodeBox(w.form.get());
    w.inhalt = new ui::TInhaltBox(w.form.get());
    w.form->AttachDialogs(w.about, w.alphaCode, w.inhalt);
    w.checkRecord = new ui::TCheckRecordBox(clock, w.form.get());
    w.form->AttachCheckRecordBox(w.checkRecord);
    // Qt's own dialogs follow the window's language, from the start on.
    auto* qtTexts = new QtTranslations(w.form.get());
    qtTexts->Apply(w.form->Language());
    QObject::connect(w.form.get(), &ui::TForm1::LanguageChanged, qtTexts, &QtTranslations::Apply);
    return w;
}

}  // namespace cx7::app
