#include "ui/dialogs.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "artwork/artwork.h"
#include "ui/enter_key.h"
#include "ui/entry_edit.h"
#include "ui/picture_view.h"
#include "ui/window_style.h"

namespace cx7::ui {

namespace {

constexpr int kNoteLength = 48;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    PressOnEnter(button);
    return button;
}

// A fixed-size dialog with a close box and nothing else in its title bar.
void MakeFixedDialog(QDialog* dialog, const char* name, QSize clientSize)
{
    dialog->setObjectName(name);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFixedSize(clientSize);
    dialog->setFont(DefaultFont());
    dialog->setModal(true);
}

QLabel* PlainLabel(QWidget* parent, const char* name, QPoint at)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    return label;
}

}  // namespace

void CentreOn(QWidget* dialog, const QWidget* owner)
{
    const QRect ownerFrame = owner->frameGeometry();
    // A dialog not yet shown has no known frame; it gets the owner's borders.
    const QWidget* framed = dialog->frameGeometry() != dialog->geometry() ? dialog : owner;
    const QRect frame = framed->frameGeometry();
    const QRect client = framed->geometry();
    const QMargins borders(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QSize outer = dialog->size().grownBy(borders);
    // A window's position is that of its frame.
    dialog->move(ownerFrame.left() + (ownerFrame.width() - outer.width()) / 2,
                 ownerFrame.top() + (ownerFrame.height() - outer.height()) / 2);
}

TAlphaCodeBox::TAlphaCodeBox(QWidget* parent) : QDialog(parent)
{
    MakeFixedDialog(this, "AlphaCodeBox", {379, 153});
    Label1 = PlainLabel(this, "Label1", {26, 18});
    Edit1 = new EntryEdit(kNoteLength, this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(26, 70, 324, 21);
    Button1 = Button(this, "Button1", "OK", {94, 111, 75, 25});
    Button2 = Button(this, "Button2", "Abbrechen", {200, 111, 75, 25});
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);
    connect(Button1, &QPushButton::clicked, this, &TAlphaCodeBox::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TAlphaCodeBox::Button2Click);
}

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
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(9, 8, 313, 288);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    ProgramIcon = new PictureView(panel);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(24, 16, 32, 32);
    ProgramIcon->SetStretched(true);
    ProgramIcon->SetPicture(artwork::AppIcon(32));
    ProductName = PlainLabel(panel, "ProductName", {88, 17});
    QFont bold = DefaultFont();
    bold.setBold(true);
    ProductName->setFont(bold);
    Version = PlainLabel(panel, "Version", {88, 36});
    Copyright = PlainLabel(panel, "Copyright", {88, 56});
    Comments = PlainLabel(panel, "Comments", {32, 84});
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
    Comments->setFixedSize(496, 273);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = DefaultFont();
    bold.setBold(true);
    Comments->setFont(bold);
    OKButton = Button(this, "OKButton", "OK", {233, 295, 75, 25});
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace cx7::ui
