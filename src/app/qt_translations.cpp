/*
 * Installs or removes Qt's German translator as the program's language changes; the texts are
 * loaded once, at construction.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace cx7::app {

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QtTranslations::QtTranslations(QObject* parent, const QString& folder)
    : QObject(parent), hasGerman_(german_.load(QStringLiteral("qtbase_de"), folder))
{
}

void QtTranslations::Apply(TSprache language)
{
    const bool german = language == DEUTSCH && hasGerman_;
    if (german == installed_) return;
    if (german) {
        // If the install fails, installed_ stays false, so the next call for German tries again.
        installed_ = QCoreApplication::installTranslator(&german_);
    } else {
        QCoreApplication::removeTranslator(&german_);
        installed_ = false;
    }
}

}  // namespace cx7::app
