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

    // Tests take the box instead of a modal dialog; an empty handler restores it.
    using Handler = std::function<void(const QString& caption, const QString& text)>;
    static void SetTestHandler(Handler handler);

private:
    static Handler& TestHandler();
};

}  // namespace cx7::ui
