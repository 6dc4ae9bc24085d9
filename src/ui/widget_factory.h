// Controls made the window's way, for every window and dialog: each named
// (tests and screen readers find it by that name), in the design's fonts,
// frames and colours.
#pragma once

#include <QAnyStringView>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <utility>

#include "ui/picture_view.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSize;
class QTableView;

namespace cx7::ui {

class EntryEdit;

template <typename Widget, typename... Args>
Widget* Make(QWidget* parent, QAnyStringView name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    return widget;
}

// The Tag a control carries, which tells the controls of one handler apart.
void SetTag(QObject* object, int tag);
int TagOf(const QObject* object);

// A label that shows its text as it reads ('&' and '<' included).
QLabel* PlainLabel(QWidget* parent, QAnyStringView name);
QLabel* PlainLabel(QWidget* parent, QAnyStringView name, QPoint at);
// A plain label at a place of the design, in its font and text colour.
QLabel* MakeLabel(QWidget* parent, QAnyStringView name, QPoint at, const QFont& font, QColor colour = Qt::black);
// White Arial on the design's dark pictures.
QLabel* WhiteLabel(QWidget* parent, QAnyStringView name, QPoint at, int pixelSize, bool bold = false);

// A picture control drawn by the artwork at the screen's pixel ratio.
PictureView* MakePicture(QWidget* parent, QAnyStringView name, QRect geometry, Artwork artwork);

// A silver panel with a lowered bevel: a group of the main page.
QFrame* MakePanel(QWidget* parent, QAnyStringView name, QRect geometry);
// The raised bevel of the page control and the About box's panel.
void RaiseFrame(QFrame* frame);

QRadioButton* MakeRadio(QWidget* parent, QAnyStringView name, const QString& caption, int tag, QPoint at);

// An entry field of the main page: 70 × 21, bold, at most `typedLength`
// characters typed.
EntryEdit* MakeEntryEdit(QWidget* parent, QAnyStringView name, QPoint at, int typedLength);

// A push button that Enter presses while it has the focus, and that is no
// dialog's default button unless it is made one.
QPushButton* MakeButton(QWidget* parent, QAnyStringView name, const QString& caption);

// The table of a long list (tags): whole rows selected one at a time, read
// only, rows of one height so that the view need not measure 100,000 of
// them, sortable by its headings.
QTableView* MakeLongTable(QWidget* parent, QAnyStringView name);

// A window of its own at the size it is drawn for, or smaller where the
// screen (less its frame) is smaller.
void ResizeWithinScreen(QWidget* window, const QWidget* parent, QSize wanted);

}  // namespace cx7::ui
