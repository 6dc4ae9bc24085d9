// The three small dialogs: the note before printing, About and Contents.
// Each is created once and reused; the main window writes their texts in
// the current language before every showing.
#pragma once

#include <QDialog>
#include <QList>
#include <QRect>

class QLabel;
class QPushButton;

namespace cx7::ui {

class EntryEdit;
class PictureView;

// Places a dialog so that it stands centred on its owner window, also at its
// first showing, before the window system has told its frame: sized first,
// and moved wholly onto the screen where it would stand out of it.
void CentreOn(QWidget* dialog, const QWidget* owner);

// Where a window frame of this size, wanted at `at`, stands wholly on the
// screen it opens on: the screen that holds the most of it, or the nearest
// one if none holds any. As near to `at` as fits; a frame larger than the
// screen's free area keeps its top-left corner on it.
QPoint OnScreen(QPoint at, QSize frame);
// The same among these free areas of screens.
QPoint OnScreen(QPoint at, QSize frame, const QList<QRect>& screens);

class TAlphaCodeBox : public QDialog {
    Q_OBJECT

public:
    explicit TAlphaCodeBox(QWidget* parent = nullptr);

    // True when the dialog was closed with OK during its current showing.
    bool fOK = false;

    QLabel* Label1;
    // Typing stops at 48 characters; a longer stored note is shown whole.
    EntryEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;

    int exec() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Button1Click();
    void Button2Click();
};

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    PictureView* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;
};

class TInhaltBox : public QDialog {
    Q_OBJECT

public:
    explicit TInhaltBox(QWidget* parent = nullptr);

    QLabel* Comments;
    QPushButton* OKButton;
};

}  // namespace cx7::ui
