// The three small dialogs: the note before printing, About and Contents.
// Each is created once and reused; the main window writes their texts in
// the current language before every showing.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cx7::ui {

class PictureView;

class TAlphaCodeBox : public QDialog {
    Q_OBJECT

public:
    explicit TAlphaCodeBox(QWidget* parent = nullptr);

    // True when the dialog was closed with OK during its current showing.
    bool fOK = false;

    QLabel* Label1;
    QLineEdit* Edit1;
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
