#include "ui/message_box.h"

#include <QMessageBox>

namespace cx7::ui {

MessageBox::Handler& MessageBox::TestHandler()
{
    static Handler handler;
    return handler;
}

void MessageBox::SetTestHandler(Handler handler)
{
    TestHandler() = std::move(handler);
}

void MessageBox::Error(QWidget* parent, const QString& caption, const QString& text)
{
    if (TestHandler()) {
        TestHandler()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace cx7::ui
