// An entry field that takes at most a few typed characters but shows a
// longer text set by the program (a restored entry) whole.
#pragma once

#include <QLineEdit>

namespace cx7::ui {

class EntryEdit : public QLineEdit {
    Q_OBJECT

public:
    EntryEdit(int typedLength, QWidget* parent = nullptr);

    // Sets the text whole; typing never makes it longer than it is then.
    void SetText(const QString& text);

private:
    void FitLimitToText();

    int typedLength_;
};

}  // namespace cx7::ui
