// Message boxes of the window, answerable by tests.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cx7::ui {

class MessageBox {
public:
    // An error with a single OK button.
    static void Error(QWidget* parent, const QString& caption, const QString& text);

    // A question before something is dropped: text asks, detail says what;
    // true for the drop button, false for cancel (the default, and Esc).
    static bool ConfirmDrop(QWidget* parent, const QString& caption, const QString& text, const QString& detail,
                            const QString& drop, const QString& cancel);

    // Tests take the box instead of a modal dialog; an empty handler restores it.
    using Handler = std::function<void(const QString& caption, const QString& text)>;
    static void SetTestHandler(Handler handler);
    // Tests answer the questions; text is the question and its detail, one per line.
    using Answer = std::function<bool(const QString& caption, const QString& text)>;
    static void SetTestAnswer(Answer answer);

private:
    static Handler& TestHandler();
    static Answer& TestAnswer();
};

}  // namespace cx7::ui
