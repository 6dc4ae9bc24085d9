// A long step on the window's thread (a list of many tags imported, a
// workbook written, a dossier made): the wait cursor, and the message line
// saying what is being done, painted before the step starts. Both go back
// when the step ends (End, before a message box, or however the scope is
// left); a message the step left stays.
#pragma once

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QString>

namespace cx7::ui {

class BusyLine {
public:
    BusyLine(QLabel* line, const QString& doing) : line_(line), before_(line->text()), doing_(doing)
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        line->setText(doing);
        line->repaint();
    }
    ~BusyLine() { End(); }
    void End()
    {
        if (ended_) return;
        ended_ = true;
        if (line_ && line_->text() == doing_) line_->setText(before_);
        QGuiApplication::restoreOverrideCursor();
    }
    BusyLine(const BusyLine&) = delete;
    BusyLine& operator=(const BusyLine&) = delete;

private:
    QPointer<QLabel> line_;
    QString before_;
    QString doing_;
    bool ended_ = false;
};

}  // namespace cx7::ui
