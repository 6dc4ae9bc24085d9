/*
 * Puts up modal error and confirmation boxes, unless a test has set a handler, which then receives
 * the texts in place of the user. Each handler sits in a function-local static that starts empty;
 * setter and box reach it through the same accessor, so a handler stays in force until it is
 * replaced.
 */
#include "ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>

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

MessageBox::Answer& MessageBox::TestAnswer()
{
    static Answer answer;
    return answer;
}

void MessageBox::SetTestAnswer(Answer answer)
{
    TestAnswer() = std::move(answer);
}

bool MessageBox::ConfirmDrop(QWidget* parent, const QString& caption, const QString& text, const QString& detail,
                             const QString& drop, const QString& cancel)
{
    // The handler gets the detail as typed, before the escaping that the real box needs.
    if (TestAnswer()) return TestAnswer()(caption, text + QLatin1Char('\n') + detail);
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    box.setObjectName("ConfirmDropBox");
    box.setTextFormat(Qt::PlainText);
    // The detail quotes typed text, which is shown as typed, never as markup.
    box.setInformativeText(QStringLiteral("<p>%1</p>").arg(detail.toHtmlEscaped()));
    QPushButton* dropButton = box.addButton(drop, QMessageBox::DestructiveRole);
    dropButton->setObjectName("ButtonDrop");
    QPushButton* cancelButton = box.addButton(cancel, QMessageBox::RejectRole);
    cancelButton->setObjectName("ButtonCancel");
    box.setDefaultButton(cancelButton);
    box.setEscapeButton(cancelButton);
    box.exec();
    // Esc counts as a click on the escape button, so it compares unequal here and gives false.
    return box.clickedButton() == dropButton;
}

void MessageBox::Error(QWidget* parent, const QString& caption, const QString& text)
{
    if (TestHandler()) {
        TestHandler()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    // Left to detect the format itself, Qt could take a text containing tags for rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace cx7::ui
