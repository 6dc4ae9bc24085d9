// Enter on a focused button presses it, as on the original platform (Qt
// presses a focused button only with Space, outside of dialogs).
#pragma once

class QAbstractButton;

namespace cx7::ui {

void PressOnEnter(QAbstractButton* button);

}  // namespace cx7::ui
