/*
 * Turns Return and keypad Enter on a registered button into a click, through one event filter
 * shared by all such buttons.
 */
#include "ui/enter_key.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace cx7::ui {

namespace {

class EnterPresses : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // The cast relies on PressOnEnter, which installs the filter on buttons only.
        auto* button = static_cast<QAbstractButton*>(watched);
        // On a disabled button the key is swallowed without a click.
        if (button->isEnabled()) button->click();
        return true;
    }
};

}  // namespace

void PressOnEnter(QAbstractButton* button)
{
    // Holds no state, so one object serves every button until the program ends.
    static EnterPresses filter;
    button->installEventFilter(&filter);
}

}  // namespace cx7::ui
