/*
 * Asks the installed handler for a path if there is one, and otherwise shows Qt's file dialog and
 * returns its answer.
 */
#include "ui/file_dialog.h"

#include <QFileDialog>

namespace cx7::ui {

FileDialog::Handler& FileDialog::TestHandler()
{
    // Created at first use and empty until set; an empty std::function tests false, which selects
    // the real dialogs.
    static Handler handler;
    return handler;
}

void FileDialog::SetTestHandler(Handler handler)
{
    TestHandler() = std::move(handler);
}

QString FileDialog::Open(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    // The handler learns neither the filter nor whether a file is to be opened or saved.
    if (TestHandler()) return TestHandler()(caption, suggested);
    return QFileDialog::getOpenFileName(parent, caption, suggested, filter);
}

QString FileDialog::Save(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    if (TestHandler()) return TestHandler()(caption, suggested);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

}  // namespace cx7::ui
