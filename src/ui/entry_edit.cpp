/*
 * Keeps the field's length limit at the typed limit or the current text's length, whichever is
 * larger.
 */
#include "ui/entry_edit.h"

namespace cx7::ui {

EntryEdit::EntryEdit(int typedLength, QWidget* parent) : QLineEdit(parent), typedLength_(typedLength)
{
    setMaxLength(typedLength_);
    connect(this, &QLineEdit::textEdited, this, &EntryEdit::FitLimitToText);
}

void EntryEdit::SetText(const QString& text)
{
    // Raised before setText, which would cut a longer text at the old limit.
    setMaxLength(std::max<int>(typedLength_, static_cast<int>(text.size())));
    setText(text);
    home(false);
}

void EntryEdit::FitLimitToText()
{
    // With a typed limit of 8, a set text of 12 cut down to 10 can grow back to 10, not 12.
    setMaxLength(std::max<int>(typedLength_, static_cast<int>(text().size())));
}

}  // namespace cx7::ui
