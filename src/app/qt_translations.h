// Qt's own texts in the program's language: the buttons and labels of the
// print, file and message dialogs that Qt draws, and the key names in the
// menus ("Strg+P"). German comes from Qt's translation qtbase_de.qm (Debian
// package qt6-translations-l10n); English is what Qt writes by itself.
#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

#include "device/globals.h"

namespace cx7::app {

// The folder Qt keeps its translations in on this system.
QString QtTranslationsFolder();

class QtTranslations : public QObject {
    Q_OBJECT

public:
    // The German texts are read once, from folder. Without the file Qt's
    // texts stay English in both languages; nothing fails.
    explicit QtTranslations(QObject* parent = nullptr, const QString& folder = QtTranslationsFolder());

    bool HasGerman() const { return hasGerman_; }
    // Switches Qt's texts to the language, also while dialogs are open.
    void Apply(TSprache language);

private:
    QTranslator german_;
    bool hasGerman_ = false;
    bool installed_ = false;
};

}  // namespace cx7::app
