// The print dialog, answerable by tests.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace cx7::ui {

class PrintDialog {
public:
    // Lets the user choose and set up a printer; false when cancelled.
    static bool Execute(QPrinter& printer, QWidget* parent);

    // Tests set up the printer (e.g. a PDF file) and answer instead of the user.
    using Handler = std::function<bool(QPrinter& printer)>;
    static void SetTestHandler(Handler handler);

private:
    static Handler& TestHandler();
};

}  // namespace cx7::ui
