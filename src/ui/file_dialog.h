// File dialogs of the window, answerable by tests.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cx7::ui {

class FileDialog {
public:
    // The file to open or to save; "" when cancelled. suggested is the
    // folder or file the dialog starts at.
    static QString Open(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
    static QString Save(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);

    // Tests answer instead of the user; an empty handler restores the dialogs.
    using Handler = std::function<QString(const QString& caption, const QString& suggested)>;
    static void SetTestHandler(Handler handler);

private:
    static Handler& TestHandler();
};

}  // namespace cx7::ui
