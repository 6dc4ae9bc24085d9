/*
 * Builds the controls that the windows place by hand, as raw pointers that the parent widget owns
 * and deletes. The builders create their widget through Make, which sets parent and object name,
 * and then add geometry, palette and behaviour. The label builders stack on one another:
 * WhiteLabel picks font and colour for MakeLabel, which starts from PlainLabel. Radio buttons also
 * carry a number that SetTag stores and TagOf reads back, so one handler can serve several of
 * them.
 */
#include "ui/widget_factory.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

#include "ui/enter_key.h"
#include "ui/entry_edit.h"
#include "ui/window_style.h"

namespace cx7::ui {

namespace {
constexpr const char* kTag = "Tag";
}

void SetTag(QObject* object, int tag)
{
    object->setProperty(kTag, tag);
}

int TagOf(const QObject* object)
{
    // An object that never got a tag yields an invalid QVariant, which toInt() turns into 0, the
    // same answer as for a tag of 0.
    return object->property(kTag).toInt();
}

QLabel* PlainLabel(QWidget* parent, QAnyStringView name)
{
    auto* label = Make<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* PlainLabel(QWidget* parent, QAnyStringView name, QPoint at)
{
    QLabel* label = PlainLabel(parent, name);
    label->move(at);
    return label;
}

QLabel* MakeLabel(QWidget* parent, QAnyStringView name, QPoint at, const QFont& font, QColor colour)
{
    QLabel* label = PlainLabel(parent, name);
    label->setFont(font);
    // palette() gives a read-only reference, so the colour is changed in a copy and the copy is
    // set back.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(at);
    return label;
}

QLabel* WhiteLabel(QWidget* parent, QAnyStringView name, QPoint at, int pixelSize, bool bold)
{
    return MakeLabel(parent, name, at, ArialFont(pixelSize, bold), Qt::white);
}

PictureView* MakePicture(QWidget* parent, QAnyStringView name, QRect geometry, Artwork artwork)
{
    auto* view = Make<PictureView>(parent, name);
    view->setGeometry(geometry);
    view->SetArtwork(std::move(artwork));
    return view;
}

QFrame* MakePanel(QWidget* parent, QAnyStringView name, QRect geometry)
{
    auto* panel = Make<QFrame>(parent, name);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this a child widget shows its parent's background, and the silver set below would
    // not be painted.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kClSilver));
    SetTextBlack(palette, {QPalette::WindowText});  // the captions and the unit buttons
    panel->setPalette(palette);
    return panel;
}

void RaiseFrame(QFrame* frame)
{
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
}

QRadioButton* MakeRadio(QWidget* parent, QAnyStringView name, const QString& caption, int tag, QPoint at)
{
    auto* button = Make<QRadioButton>(parent, name, caption);
    SetTag(button, tag);
    button->move(at);
    // No layout sizes the button, so it takes the size its caption needs here; a longer caption
    // set later needs another adjustSize().
    button->adjustSize();
    return button;
}

EntryEdit* MakeEntryEdit(QWidget* parent, QAnyStringView name, QPoint at, int typedLength)
{
    auto* edit = Make<EntryEdit>(parent, name, typedLength);
    edit->setGeometry(at.x(), at.y(), 70, 21);
    edit->setFont(DefaultBoldFont());
    return edit;
}

QPushButton* MakeButton(QWidget* parent, QAnyStringView name, const QString& caption)
{
    auto* button = Make<QPushButton>(parent, name, caption);
    // In a QDialog push buttons are auto-default from the start, and Enter could then press one of
    // them from another field.
    button->setAutoDefault(false);
    PressOnEnter(button);
    return button;
}

QTableView* MakeLongTable(QWidget* parent, QAnyStringView name)
{
    auto* table = Make<QTableView>(parent, name);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height follows the table's font at this moment: a font 14 pixels high gives rows of 20.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSortingEnabled(true);
    return table;
}

void ResizeWithinScreen(QWidget* window, const QWidget* parent, QSize wanted)
{
    // The room a window frame and a panel take at most, so that the window
    // and its frame fit on the screen.
    constexpr QSize kFrameAllowance{16, 72};
    const QScreen* screen = parent != nullptr ? parent->screen() : window->screen();
    // Each dimension is limited on its own: with 1024 × 768 available the limit is 1008 × 696, so
    // 1200 × 600 becomes 1008 × 600. Without a screen the wanted size stands.
    window->resize(screen != nullptr ? wanted.boundedTo(screen->availableGeometry().size() - kFrameAllowance) : wanted);
}

}  // namespace cx7::ui
