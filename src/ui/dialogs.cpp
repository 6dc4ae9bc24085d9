/*
 * Builds the note, About and Contents dialogs from child widgets at fixed pixel positions, and
 * works out where a window goes on the desktop. CentreOn settles a dialog's size, estimates its
 * frame, centres it on the owner and passes the position through OnScreen, which shifts it onto
 * one screen. The note dialog reports its outcome through fOK, which exec clears and the button
 * handlers set; the other two just close on OK.
 */
#include "ui/dialogs.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "artwork/artwork.h"
#include "ui/entry_edit.h"
#include "ui/picture_view.h"
#include "ui/widget_factory.h"
#include "ui/window_style.h"

namespace cx7::ui {

namespace {

constexpr int kNoteLength = 48;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    QPushButton* button = MakeButton(parent, name, caption);
    button->setGeometry(geometry);
    return button;
}

// A fixed-size dialog with a close box and nothing else in its title bar.
void MakeFixedDialog(QDialog* dialog, const char* name, QSize clientSize)
{
    dialog->setObjectName(name);
    // CustomizeWindowHint switches off the platform's default title bar hints, so that just the
    // ones listed here apply.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFixedSize(clientSize);
    dialog->setFont(DefaultFont());
    dialog->setModal(true);
}

}  // namespace

QPoint OnScreen(QPoint at, QSize frame)
{
    // The screens are read anew on each call, so a monitor added or removed since the last showing
    // counts. The available geometry leaves out task bars and docks.
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens.append(screen->availableGeometry());
    return OnScreen(at, frame, screens);
}

// Picks one screen, then clamps the position to it. Wanted at (1800, 1000) with a 400 x 300 frame
// on a free area of 1920 x 1040 at (0, 0), the overlap is 120 x 40, and the frame moves to (1520,
// 740).
QPoint OnScreen(QPoint at, QSize frame, const QList<QRect>& screens)
{
    // In 64 bits: a stored position may lie anywhere in the 32-bit range.
    const qint64 left = at.x();
    const qint64 top = at.y();
    // An empty or invalid size counts as one pixel, so that it can still overlap a screen.
    const qint64 right = left + std::max(frame.width(), 1);  // exclusive, like every edge below
    const qint64 bottom = top + std::max(frame.height(), 1);
    std::optional<QRect> chosen;
    qint64 mostShared = 0;
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const QRect& area : screens) {
        const qint64 areaRight = qint64{area.x()} + area.width();
        const qint64 areaBottom = qint64{area.y()} + area.height();
        const qint64 sharedWidth = std::min(right, areaRight) - std::max(left, qint64{area.x()});
        const qint64 sharedHeight = std::min(bottom, areaBottom) - std::max(top, qint64{area.y()});
        const qint64 shared = sharedWidth > 0 && sharedHeight > 0 ? sharedWidth * sharedHeight : 0;
        constexpr qint64 kFar = qint64{1} << 30;  // squares and their sum stay in range
        // The gap between frame and screen along one axis, 0 where they overlap or touch. Capped
        // at 2^30, the two squares add up to at most 2^61.
        const qint64 dx = std::min(std::max({qint64{0}, area.x() - right, left - areaRight}), kFar);
        const qint64 dy = std::min(std::max({qint64{0}, area.y() - bottom, top - areaBottom}), kFar);
        const qint64 distance = dx * dx + dy * dy;
        // Distance counts only until some screen holds a part of the frame; from then on only a
        // larger share wins. On a tie the earlier screen in the list stays chosen.
        if (shared > mostShared || (shared == 0 && mostShared == 0 && distance < nearest)) {
            mostShared = shared;
            nearest = distance;
            chosen = area;
        }
    }
    // Without screens there is nothing to fit to, and the wanted position is returned unchanged.
    if (!chosen) return at;
    const auto fit = [](qint64 wanted, qint64 length, int low, int size) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow. A frame 2000 wide on a screen 1920 wide from 0 gives max(0, -80) = 0, so
        // its left edge stands at 0.
        return static_cast<int>(std::clamp<qint64>(wanted, low, std::max<qint64>(low, qint64{low} + size - length)));
    };
    return {fit(left, right - left, chosen->x(), chosen->width()),
            fit(top, bottom - top, chosen->y(), chosen->height())};
}

void CentreOn(QWidget* dialog, const QWidget* owner)
{
    // A dialog laid out by its layout takes its size only when shown; centred
    // before, it would be centred by a size it never has.
    dialog->ensurePolished();
    if (QLayout* layout = dialog->layout()) layout->activate();
    // A size that was set explicitly is kept; otherwise the dialog is fitted to its contents.
    if (!dialog->testAttribute(Qt::WA_Resized)) dialog->adjustSize();

    const QRect ownerFrame = owner->frameGeometry();
    // A dialog not yet shown has no known frame; it gets the owner's borders.
    const QWidget* framed = dialog->frameGeometry() != dialog->geometry() ? dialog : owner;
    const QRect frame = framed->frameGeometry();
    const QRect client = framed->geometry();
    // QRect's right and bottom are the last pixels inside, in both rectangles alike, so the
    // differences are the true border widths.
    const QMargins borders(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QSize outer = dialog->size().grownBy(borders);
    // A window's position is that of its frame.
    const QPoint centred(ownerFrame.left() + (ownerFrame.width() - outer.width()) / 2,
                         ownerFrame.top() + (ownerFrame.height() - outer.height()) / 2);
    dialog->move(OnScreen(centred, outer));
}

TAlphaCodeBox::TAlphaCodeBox(QWidget* parent) : QDialog(parent)
{
    MakeFixedDialog(this, "AlphaCodeBox", {379, 153});
    Label1 = PlainLabel(this, "Label1", {26, 18});
    Edit1 = Make<EntryEdit>(this, "Edit1", kNoteLength);
    Edit1->setGeometry(26, 70, 324, 21);
    Button1 = Button(this, "Button1", "OK", {94, 111, 75, 25});
    Button2 = Button(this, "Button2", "Abbrechen", {200, 111, 75, 25});
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);
    connect(Button1, &QPushButton::clicked, this, &TAlphaCodeBox::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TAlphaCodeBox::Button2Click);
}

// The dialog is reused, so fOK is cleared first: the title bar's close box runs neither button
// handler, and an earlier OK would otherwise still stand.
int TAlphaCodeBox::exec()
{
    fOK = false;
    Edit1->setFocus();
    return QDialog::exec();
}

void TAlphaCodeBox::keyPressEvent(QKeyEvent* event)
{
    // Esc presses OK here: the note is meant to be kept, not thrown away.
    if (event->key() == Qt::Key_Escape) {
        // Goes through the button so that fOK is set as for a mouse click; QDialog's own handling
        // of Esc would reject the dialog.
        Button1->click();
        return;
    }
    // No button is the default one: Enter does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

void TAlphaCodeBox::Button1Click()
{
    fOK = true;
    accept();
}

void TAlphaCodeBox::Button2Click()
{
    fOK = false;
    reject();
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    MakeFixedDialog(this, "AboutBox", {330, 337});
    auto* panel = Make<QFrame>(this, "Panel1");
    panel->setGeometry(9, 8, 313, 288);
    RaiseFrame(panel);
    ProgramIcon = Make<PictureView>(panel, "ProgramIcon");
    ProgramIcon->setGeometry(24, 16, 32, 32);
    ProgramIcon->SetStretched(true);
    ProgramIcon->SetArtwork([](qreal ratio) {
        // Drawn in device pixels: a ratio of 1.25 gives 40. The small subtraction keeps a rounding
        // error just above a whole number from adding a pixel, and the ratio set on the image
        // makes it 32 wide again in layout units.
        QImage icon = artwork::AppIcon(static_cast<int>(std::ceil(32 * ratio - 1e-6)));
        icon.setDevicePixelRatio(ratio);
        return icon;
    });
    ProductName = PlainLabel(panel, "ProductName", {88, 17});
    ProductName->setFont(DefaultBoldFont());
    Version = PlainLabel(panel, "Version", {88, 36});
    Copyright = PlainLabel(panel, "Copyright", {88, 56});
    Comments = PlainLabel(panel, "Comments", {32, 84});
    // TForm1::MenuItemInfoClick sets this same size again after writing the text, so the two must
    // change together. At (32, 84) it ends at (307, 281), inside the 313 x 288 panel.
    Comments->setFixedSize(275, 197);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    OKButton = Button(this, "OKButton", "OK", {131, 304, 75, 25});
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TInhaltBox::TInhaltBox(QWidget* parent) : QDialog(parent)
{
    MakeFixedDialog(this, "InhaltBox", {539, 328});
    Comments = PlainLabel(this, "Comments", {17, 15});
    // TForm1::MenuItemInhaltClick repeats this size after writing the text; change both together.
    Comments->setFixedSize(496, 273);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Comments->setFont(DefaultBoldFont());
    OKButton = Button(this, "OKButton", "OK", {233, 295, 75, 25});
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace cx7::ui
