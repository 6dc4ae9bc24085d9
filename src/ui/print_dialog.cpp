/*
 * Runs the print dialog modally on the caller's printer, or passes that printer to the test
 * handler, whose result then stands for accepted or cancelled.
 */
#include "ui/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace cx7::ui {

PrintDialog::Handler& PrintDialog::TestHandler()
{
    static Handler handler;
    return handler;
}

void PrintDialog::SetTestHandler(Handler handler)
{
    TestHandler() = std::move(handler);
}

bool PrintDialog::Execute(QPrinter& printer, QWidget* parent)
{
    if (TestHandler()) return TestHandler()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace cx7::ui
