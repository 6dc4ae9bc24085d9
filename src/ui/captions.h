// Texts of the text table as Qt shows them.
#pragma once

#include <QLabel>
#include <QString>
#include <string_view>

#include "qtutil/strings.h"

namespace cx7::ui {

using cx7::Q;
using cx7::U8;

// A label caption marks its accelerator with '&' and writes a literal
// ampersand doubled; a plain-text label shows the text as it reads, with
// CR LF as its line break.
QString LabelText(const QString& caption);

// Sets a label's caption, shows it as plain text and sizes the label to it.
void SetCaption(QLabel* label, const QString& caption);
inline void SetCaption(QLabel* label, std::string_view caption)
{
    SetCaption(label, Q(caption));
}

// The caption as it was set, CR LF included.
QString Caption(const QLabel* label);

}  // namespace cx7::ui
