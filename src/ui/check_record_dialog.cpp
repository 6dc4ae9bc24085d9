/*
 * Builds the dialog's widgets once, then recomputes the record from them after each edit. Load
 * stores the typed values, the request and its result, sets the texts, fills the controls and
 * calls Rebuild; after that the change signals of the edits and the check box call it. Rebuild
 * copies the controls into typed_, lets BuildCheckRecord make record_ from them, and ShowPoints
 * and ShowVerdicts draw the outcome. While the controls are being filled, loading_ holds the
 * signals back. Typed and Record therefore match the controls once Rebuild has returned, however
 * the dialog is closed afterwards.
 */
#include "ui/check_record_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "record/record_texts.h"
#include "texts/texte.h"
#include "ui/captions.h"
#include "ui/widget_factory.h"
#include "ui/window_style.h"
#include "ui/window_texts.h"

namespace cx7::ui {

namespace {

constexpr int kReadingLength = 16;
constexpr int kToleranceLength = 8;
// The ten characters of YYYY-MM-DD.
constexpr int kDateLength = 10;
constexpr int kRowHeight = 22;
// One width per GridColumn, in the order of that enum.
constexpr std::array<int, TCheckRecordBox::kGridColumns> kColumnWidths{62, 92, 92, 104, 104, 128, 128};

QLineEdit* FieldEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = Make<QLineEdit>(parent, name);
    edit->setMaxLength(maxLength);
    return edit;
}

// Starts from the parent's palette, not the widget's own, so a colour set by an earlier call is
// gone when nullopt comes in. Base is what a line edit paints with, Window what a label uses. The
// text turns black together with the colour, because the pale backgrounds would make the light
// text of a dark theme unreadable.
void SetBackground(QWidget* widget, std::optional<QRgb> colour)
{
    QPalette palette = widget->parentWidget() ? widget->parentWidget()->palette() : QPalette();
    if (colour) {
        palette.setColor(QPalette::Base, QColor::fromRgb(*colour));
        palette.setColor(QPalette::Window, QColor::fromRgb(*colour));
        SetTextBlack(palette, {QPalette::Text, QPalette::WindowText});
    }
    widget->setPalette(palette);
    // A label paints no background by itself, so the fill has to be switched on with the colour
    // and off without it.
    widget->setAutoFillBackground(colour.has_value());
}

// Incomplete and Undecided share the open colour. The switch has no default, so a compiler that
// checks enum switches can point out a verdict added later.
std::optional<QRgb> VerdictColour(Verdict verdict)
{
    switch (verdict) {
        case Verdict::Passed:
            return kRecordPassColour;
        case Verdict::Failed:
            return kRecordFailColour;
        case Verdict::Incomplete:
        case Verdict::Undecided:
            break;
    }
    return kRecordOpenColour;
}

// The caption with its Alt key marked: '&' before the first `key`.
QString WithMnemonic(QString caption, char16_t key)
{
    // The search is case-sensitive: key 'a' turns "Tag" into "T&ag", while 'A' would find nothing
    // and leave the caption without an Alt key.
    const qsizetype at = caption.indexOf(QChar(key));
    if (at >= 0) caption.insert(at, u'&');
    return caption;
}

// The text a key press would put into the edit, or "" for a key that types nothing.
QString TypedBy(const QKeyEvent& key)
{
    // Paste is asked for first, since Ctrl+V carries the Control modifier and would be dropped by
    // the next line.
    if (key.matches(QKeySequence::Paste)) return QApplication::clipboard()->text();
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    // Backspace, Tab and Enter can carry a control character as their text; the isPrint test makes
    // them count as typing nothing.
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint() ? text : QString();
}

// True when the field is full and the key would type more than it takes.
bool Overflows(const QLineEdit& edit, const QKeyEvent& key)
{
    const QString typed = TypedBy(key);
    // Selected text is replaced by what is typed, so it does not count. With a limit of 16, a
    // field holding 16 characters of which 3 are selected takes a paste of 3 (16 - 3 + 3 = 16) but
    // not one of 4 (17).
    return !typed.isEmpty() && edit.text().size() - edit.selectedText().size() + typed.size() > edit.maxLength();
}

}  // namespace

bool HasReadings(const CheckTyped& typed)
{
    for (const auto& column : typed.input.readings)
        for (const std::string& reading : column)
            if (!reading.empty()) return true;
    return false;
}

// Compares the entries as text, so "4" and "4.0" differ although their value is the same. A
// changed decimal separator makes the requests differ too.
bool SameCheckPoints(const Request& a, const Request& b)
{
    return a.inMin == b.inMin && a.inMax == b.inMax && a.outMin == b.outMin && a.outMax == b.outMax &&
           a.inUnit == b.inUnit && a.outUnit == b.outUnit && a.decimalSeparator == b.decimalSeparator;
}

QString RangesText(const Request& request, const QString& separator)
{
    const TSprache l = request.language;
    const QString arrow = QStringLiteral(" \u2026 ");
    return Q(Tr(TxtInput, l)) + QStringLiteral(": ") + Q(request.inMin) + arrow + Q(request.inMax) + QLatin1Char(' ') +
           Q(UnitText(request.inUnit)) + separator + Q(Tr(TxtOutput, l)) + QStringLiteral(": ") + Q(request.outMin) +
           arrow + Q(request.outMax) + QLatin1Char(' ') + Q(UnitText(request.outUnit));
}

// Works on a copy: the parsed due date and the time go into the returned input, and typed keeps
// its text. Blanks around the date are trimmed here just as in ShowVerdicts, so both judge the
// same text.
CheckInput CheckInputOf(const CheckTyped& typed, const RecordTime& time)
{
    CheckInput input = typed.input;
    input.trace.referenceDue = ParseIsoDate(U8(typed.referenceDue.trimmed()));
    input.time = time;
    return input;
}

void ClearReadings(CheckTyped& typed)
{
    for (auto& column : typed.input.readings)
        for (std::string& reading : column) reading.clear();
}

TCheckRecordBox::TCheckRecordBox(const Clock& clock, QWidget* parent) : QDialog(parent), clock_(clock)
{
    setObjectName("CheckRecordBox");
    // CustomizeWindowHint switches off the default title bar hints, so the buttons wanted are
    // listed one by one.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(DefaultFont());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    LabelRanges = PlainLabel(this, "LabelRanges");
    LabelRanges->setFont(DefaultBoldFont());
    layout->addWidget(LabelRanges);
    CreateTable();
    layout->addWidget(GridPoints);
    layout->addWidget(CreateSettingsRow());
    auto* lower = new QHBoxLayout;
    lower->addWidget(CreateTraceability(), 1);
    lower->addWidget(CreateVerdicts(), 1);
    layout->addLayout(lower);
    auto* bottom = new QHBoxLayout;
    LabelDate = PlainLabel(this, "LabelDate");
    bottom->addWidget(LabelDate);
    bottom->addStretch(1);
    ButtonOK = MakeButton(this, "ButtonOK", QStringLiteral("OK"));
    bottom->addWidget(ButtonOK);
    layout->addLayout(bottom);
    // The layout keeps the dialog at its size hint. When ShowPoints hides rows or ShowVerdicts
    // hides a line, the window shrinks or grows by itself, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    // Both calls need the widgets made above: ConnectEdits searches the dialog's children, and
    // SetTabOrder links widgets that must already be in the same window.
    ConnectEdits();
    SetTabOrder();
}

// Makes the rows for all points at once, the falling ones included; ShowPoints later hides those
// the record does not have. The cells themselves can be neither edited nor selected. Input goes
// through the line edits laid over the two reading columns, whose pointers are kept in
// readingEdits.
void TCheckRecordBox::CreateTable()
{
    GridPoints = Make<QTableWidget>(this, "GridPoints", kAllPoints, static_cast<int>(kGridColumns));
    GridPoints->verticalHeader()->hide();
    GridPoints->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridPoints->verticalHeader()->setDefaultSectionSize(kRowHeight);
    GridPoints->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridPoints->horizontalHeader()->setHighlightSections(false);
    GridPoints->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPoints->setSelectionMode(QAbstractItemView::NoSelection);
    GridPoints->setFocusPolicy(Qt::NoFocus);
    // Tab goes from reading to reading (SetTabOrder), never into a cell.
    GridPoints->setTabKeyNavigation(false);
    GridPoints->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridPoints->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridPoints->setWordWrap(false);
    // The frame counts on both sides, and the columns add 62 + 92 + 92 + 104 + 104 + 128 + 128 =
    // 710. With the scroll bar off, a narrower table would cut off the last column.
    int width = 2 * GridPoints->frameWidth();
    for (int column = 0; column < kGridColumns; ++column) {
        GridPoints->setColumnWidth(column, kColumnWidths[static_cast<std::size_t>(column)]);
        width += kColumnWidths[static_cast<std::size_t>(column)];
        GridPoints->setHorizontalHeaderItem(column, new QTableWidgetItem);
    }
    GridPoints->setFixedWidth(width);
    for (int row = 0; row < kAllPoints; ++row) {
        // Items for the five columns that show text. ShowPoints fetches them with item() and uses
        // them without a null check, so a new text column has to be listed here as well.
        for (int column : {kPoint, kApply, kExpect, kErrorFound, kErrorLeft}) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(column == kPoint ? Qt::AlignLeft | Qt::AlignVCenter
                                                    : Qt::AlignRight | Qt::AlignVCenter);
            GridPoints->setItem(row, column, item);
        }
        for (const Column c : {Column::AsFound, Column::AsLeft}) {
            const QString name =
                QStringLiteral("%1%2").arg(c == Column::AsFound ? "EditAsFound" : "EditAsLeft").arg(row);
            // Made without a parent, because setCellWidget below hands the edit to the table,
            // which then owns it.
            auto* edit = Make<QLineEdit>(nullptr, name);
            edit->setMaxLength(kReadingLength);
            edit->setAlignment(Qt::AlignRight);
            edit->setFrame(false);
            GridPoints->setCellWidget(row, c == Column::AsFound ? kAsFound : kAsLeft, edit);
            readingEdits[ColumnIndex(c)][static_cast<std::size_t>(row)] = edit;
        }
    }
}

void TCheckRecordBox::SetTabOrder()
{
    // The readings come column by column, as found before as left. setTabOrder, Qt's own function
    // and not this method, links just one pair, so the loop goes from front to back and the second
    // widget of one pair is the first of the next.
    std::vector<QWidget*> order;
    for (const auto& column : readingEdits) order.insert(order.end(), column.begin(), column.end());
    order.insert(order.end(), {EditTolerance, CheckFalling, EditTag, EditTechnician, EditReferenceModel,
                               EditReferenceSerial, EditReferenceDue, ButtonOK});
    for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

QWidget* TCheckRecordBox::CreateSettingsRow()
{
    auto* row = Make<QWidget>(this, "PanelTolerance");
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    LabelTolerance = PlainLabel(row, "LabelTolerance");
    EditTolerance = FieldEdit(row, "EditTolerance", kToleranceLength);
    EditTolerance->setFixedWidth(60);
    EditTolerance->setAlignment(Qt::AlignRight);
    LabelPercentOfSpan = PlainLabel(row, "LabelPercentOfSpan");
    CheckFalling = Make<QCheckBox>(row, "CheckFalling");
    LabelToleranceError = PlainLabel(row, "LabelToleranceError");
    // With a buddy set, Qt reads '&' in the label's text as its Alt key and moves the focus to the
    // edit.
    LabelTolerance->setBuddy(EditTolerance);
    LabelPercentOfSpan->setBuddy(EditTolerance);
    layout->addWidget(LabelTolerance, 0, 0);
    layout->addWidget(EditTolerance, 0, 1);
    layout->addWidget(LabelPercentOfSpan, 0, 2);
    layout->addItem(new QSpacerItem(24, 1), 0, 3);
    layout->addWidget(CheckFalling, 0, 4);
    layout->setColumnStretch(5, 1);
    layout->addWidget(LabelToleranceError, 1, 0, 1, 6);
    return row;
}

QWidget* TCheckRecordBox::CreateTraceability()
{
    auto* box = Make<QGroupBox>(this, "GroupTraceability");
    auto* layout = new QGridLayout(box);
    LabelTag = PlainLabel(box, "LabelTag");
    EditTag = FieldEdit(box, "EditTag", static_cast<int>(kRecordFieldLength));
    LabelTechnician = PlainLabel(box, "LabelTechnician");
    EditTechnician = FieldEdit(box, "EditTechnician", static_cast<int>(kRecordFieldLength));
    LabelReference = PlainLabel(box, "LabelReference");
    LabelReference->setFont(DefaultBoldFont());
    LabelReferenceModel = PlainLabel(box, "LabelReferenceModel");
    EditReferenceModel = FieldEdit(box, "EditReferenceModel", static_cast<int>(kRecordFieldLength));
    LabelReferenceSerial = PlainLabel(box, "LabelReferenceSerial");
    EditReferenceSerial = FieldEdit(box, "EditReferenceSerial", static_cast<int>(kRecordFieldLength));
    LabelReferenceDue = PlainLabel(box, "LabelReferenceDue");
    EditReferenceDue = FieldEdit(box, "EditReferenceDue", kDateLength);
    EditReferenceDue->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    LabelDueError = PlainLabel(box, "LabelDueError");
    LabelTag->setBuddy(EditTag);
    LabelTechnician->setBuddy(EditTechnician);
    // The heading has no field of its own, so its Alt key leads to the first field below it.
    LabelReference->setBuddy(EditReferenceModel);
    LabelReferenceModel->setBuddy(EditReferenceModel);
    LabelReferenceSerial->setBuddy(EditReferenceSerial);
    LabelReferenceDue->setBuddy(EditReferenceDue);
    const std::pair<QLabel*, QLineEdit*> rows[] = {{LabelTag, EditTag},
                                                   {LabelTechnician, EditTechnician},
                                                   {LabelReference, nullptr},
                                                   {LabelReferenceModel, EditReferenceModel},
                                                   {LabelReferenceSerial, EditReferenceSerial},
                                                   {LabelReferenceDue, EditReferenceDue}};
    int row = 0;
    // A null edit marks a heading, which spans both columns. After the six entries row is 6, the
    // line on which LabelDueError follows.
    for (const auto& [label, edit] : rows) {
        if (edit == nullptr) {
            layout->addWidget(label, row++, 0, 1, 2);
            continue;
        }
        layout->addWidget(label, row, 0);
        layout->addWidget(edit, row++, 1);
    }
    layout->addWidget(LabelDueError, row, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    return box;
}

QWidget* TCheckRecordBox::CreateVerdicts()
{
    auto* box = Make<QGroupBox>(this, "GroupVerdicts");
    auto* layout = new QVBoxLayout(box);
    LabelVerdictFound = PlainLabel(box, "LabelVerdictFound");
    LabelVerdictLeft = PlainLabel(box, "LabelVerdictLeft");
    LabelHysteresis = PlainLabel(box, "LabelHysteresis");
    LabelVerdict = PlainLabel(box, "LabelVerdict");
    LabelNoAdjustment = PlainLabel(box, "LabelNoAdjustment");
    LabelWarnings = PlainLabel(box, "LabelWarnings");
    LabelVerdict->setFont(DefaultBoldFont());
    LabelVerdict->setMargin(4);
    // Wrapping keeps a long line from widening the dialog, whose size follows its contents.
    for (QLabel* label :
         {LabelVerdictFound, LabelVerdictLeft, LabelHysteresis, LabelVerdict, LabelNoAdjustment, LabelWarnings}) {
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    LabelWarnings->setFont(DefaultBoldFont());
    layout->addStretch(1);
    return box;
}

void TCheckRecordBox::ConnectEdits()
{
    // The search goes through all levels, so it also finds the reading edits inside the table. A
    // line edit added in one of the Create methods is connected here without further work, but
    // Rebuild and ShowTyped still have to carry its value.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::textChanged, this, &TCheckRecordBox::Rebuild);
        edit->installEventFilter(this);
    }
    connect(CheckFalling, &QCheckBox::toggled, this, &TCheckRecordBox::Rebuild);
}

bool TCheckRecordBox::IsReading(const QObject* object) const
{
    for (const auto& column : readingEdits)
        if (std::find(column.begin(), column.end(), object) != column.end()) return true;
    return false;
}

// Sees a key press before the edit does. Enter in a reading is swallowed by returning true; passed
// on, it could reach the dialog and press a default button. After the last shown as-left reading
// the focus goes to the tolerance, since disabled edits are skipped.
bool TCheckRecordBox::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (enter && IsReading(edit)) {
        focusNextChild();  // as Tab: the next reading, its text selected
        return true;
    }
    // This only tells the user. The key still goes on to the edit, which applies its maximum
    // length itself, so a long paste is cut rather than refused.
    if (Overflows(*edit, key)) {
        const QString text = Q(Tr(TxtFieldFull, request_.language)).arg(edit->maxLength());
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), text, edit);
    }
    return QDialog::eventFilter(watched, event);
}

// The order matters: ApplyLanguage reads request_, Rebuild reads the controls that ShowTyped
// fills, and the focus depends on the points and the enabled edits that Rebuild leaves behind.
// result must not be null, because Rebuild dereferences it; the shared pointer keeps it alive as
// long as the dialog holds it.
void TCheckRecordBox::Load(const CheckTyped& typed, const Request& request, std::shared_ptr<const RequestResult> result)
{
    typed_ = typed;
    request_ = request;
    result_ = std::move(result);
    ApplyLanguage();
    ShowTyped();
    Rebuild();
    FocusFirstEmptyReading();
}

// Never the tolerance or a filled reading: what is typed first must not
// replace what was typed before.
void TCheckRecordBox::FocusFirstEmptyReading()
{
    // Hidden rows are left out, as their edits are disabled and cannot take the focus. The search
    // finishes the as-found column before as left: with five points shown and all five found
    // values filled, it lands on the first left value. Without an available record shown is 0 and
    // OK gets the focus.
    const int shown = record_.available ? static_cast<int>(record_.points.size()) : 0;
    for (const auto& column : readingEdits)
        for (int point = 0; point < shown; ++point) {
            QLineEdit* edit = column[static_cast<std::size_t>(point)];
            if (edit->text().isEmpty()) {
                edit->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    ButtonOK->setFocus(Qt::OtherFocusReason);
}

void TCheckRecordBox::ApplyLanguage()
{
    const TSprache l = request_.language;
    setWindowTitle(Q(Tr(TxtRecordTitle, l)));
    // In the order of GridColumn. The loop runs to kGridColumns, so a column added to the enum
    // needs its text here at the same place, or the loop reads past the end.
    const TextPair* headers[] = {&TxtRecordPoint,  &TxtRecordApply,      &TxtRecordExpect,   &TxtRecordAsFound,
                                 &TxtRecordAsLeft, &TxtRecordErrorFound, &TxtRecordErrorLeft};
    for (int column = 0; column < kGridColumns; ++column)
        GridPoints->horizontalHeaderItem(column)->setText(Q(Tr(*headers[column], l)));
    LabelPercentOfSpan->setText(Q(Tr(TxtRecordPercentOfSpan, l)));
    CheckFalling->setText(WithMnemonic(Q(Tr(TxtRecordFalling, l)), l == DEUTSCH ? u'F' : u'p'));
    // Each caption with its Alt key, in German and in English; none is a key
    // of the main window's menus.
    struct Caption {
        QLabel* label;
        const TextPair* text;
        std::array<char16_t, 2> key;
        bool colon;
    };
    // key is indexed by the language, so the German key stands first. Within one language no key
    // may occur twice, CheckFalling's included, or Alt would no longer lead straight to one field:
    // German has T, M, P, R, y, n, K and F, English T, a, c, R, M, S, d and p.
    const Caption captions[] = {{LabelTolerance, &TxtRecordTolerance, {u'T', u'T'}, true},
                                {LabelTag, &TxtRecordTag, {u'M', u'a'}, true},
                                {LabelTechnician, &TxtRecordTechnician, {u'P', u'c'}, true},
                                {LabelReference, &TxtRecordReference, {u'R', u'R'}, false},
                                {LabelReferenceModel, &TxtRecordReferenceModel, {u'y', u'M'}, true},
                                {LabelReferenceSerial, &TxtRecordReferenceSerial, {u'n', u'S'}, true},
                                {LabelReferenceDue, &TxtRecordReferenceDue, {u'K', u'd'}, true}};
    for (const Caption& c : captions)
        c.label->setText(WithMnemonic(Q(Tr(*c.text, l)), c.key[l]) + (c.colon ? QStringLiteral(":") : QString()));
    // The group boxes are not kept as members but found by object name, so these names must match
    // those given in CreateVerdicts and CreateTraceability; findChild returns null for a name it
    // does not find, and setTitle would be called on it.
    findChild<QGroupBox*>("GroupVerdicts")->setTitle(Q(Tr(TxtRecordVerdict, l)));
    findChild<QGroupBox*>("GroupTraceability")
        ->setTitle(Q(Tr(TxtRecordTag, l)) + QStringLiteral(", ") + Q(Tr(TxtRecordTechnician, l)) +
                   QStringLiteral(", ") + Q(Tr(TxtRecordReference, l)));
    LabelRanges->setText(RangesText(request_));
    ApplyAccessibleNames();
}

// What a screen reader says for each field: its caption without the Alt
// mark and the colon, a reading its column and point.
void TCheckRecordBox::ApplyAccessibleNames()
{
    const TSprache l = request_.language;
    for (const Column c : {Column::AsFound, Column::AsLeft})
        for (std::size_t p = 0; p < kAllPoints; ++p) {
            QString point = QString::number(kPointPercents[p]) + QStringLiteral(" %");
            // Points from kRisingPoints on are the falling ones. The added word tells them from a
            // rising point at the same percentage.
            if (p >= static_cast<std::size_t>(kRisingPoints)) point += QLatin1Char(' ') + Q(Tr(TxtFallingPoint, l));
            const TextPair& column = c == Column::AsFound ? TxtRecordAsFound : TxtRecordAsLeft;
            readingEdits[ColumnIndex(c)][p]->setAccessibleName(Q(Tr(column, l)) + QStringLiteral(", ") + point);
        }
    // Put before the model, serial number and due date, which by themselves would not say that
    // they belong to the reference.
    const QString reference = Q(Tr(TxtRecordReference, l)) + QStringLiteral(", ");
    EditTolerance->setAccessibleName(Q(Tr(TxtRecordTolerance, l)) + QStringLiteral(" (") +
                                     Q(Tr(TxtRecordPercentOfSpan, l)) + QLatin1Char(')'));
    EditTag->setAccessibleName(Q(Tr(TxtRecordTag, l)));
    EditTechnician->setAccessibleName(Q(Tr(TxtRecordTechnician, l)));
    EditReferenceModel->setAccessibleName(reference + Q(Tr(TxtRecordReferenceModel, l)));
    EditReferenceSerial->setAccessibleName(reference + Q(Tr(TxtRecordReferenceSerial, l)));
    EditReferenceDue->setAccessibleName(reference + Q(Tr(TxtRecordReferenceDue, l)));
}

// The typed values into the controls; their change signals rebuild once, after.
void TCheckRecordBox::ShowTyped()
{
    // Without the flag the first setText that changes an edit would start Rebuild, which would
    // copy the controls not yet filled over typed_ and lose the values still to be shown.
    loading_ = true;
    const CheckInput& in = typed_.input;
    for (std::size_t c = 0; c < kColumnCount; ++c)
        for (std::size_t p = 0; p < kAllPoints; ++p) readingEdits[c][p]->setText(Q(in.readings[c][p]));
    // A number typed with the other separator is shown with the current one.
    const QChar separator = request_.decimalSeparator == U',' ? u',' : u'.';
    QString tolerance = Q(in.tolerance);
    // One of the two calls changes nothing. With ',' as separator the first turns "0.5" into
    // "0,5"; with '.' the second turns "0,5" into "0.5". Rebuild then stores the converted text in
    // typed_. The readings above are shown as stored.
    tolerance.replace(u'.', separator).replace(u',', separator);
    EditTolerance->setText(tolerance);
    CheckFalling->setChecked(in.falling);
    EditTag->setText(Q(in.trace.tag));
    EditTechnician->setText(Q(in.trace.technician));
    EditReferenceModel->setText(Q(in.trace.referenceModel));
    EditReferenceSerial->setText(Q(in.trace.referenceSerial));
    EditReferenceDue->setText(typed_.referenceDue);
    loading_ = false;
}

void TCheckRecordBox::Rebuild()
{
    if (loading_) return;
    // A reference into typed_, so the loop and the assignments below update what Typed returns.
    // The parsed due date is not stored there; CheckInputOf works it out anew each time.
    CheckInput& in = typed_.input;
    for (std::size_t c = 0; c < kColumnCount; ++c)
        for (std::size_t p = 0; p < kAllPoints; ++p) in.readings[c][p] = U8(readingEdits[c][p]->text());
    in.tolerance = U8(EditTolerance->text());
    in.falling = CheckFalling->isChecked();
    in.trace.tag = U8(EditTag->text());
    in.trace.technician = U8(EditTechnician->text());
    in.trace.referenceModel = U8(EditReferenceModel->text());
    in.trace.referenceSerial = U8(EditReferenceSerial->text());
    typed_.referenceDue = EditReferenceDue->text();
    // The clock is read on each rebuild, so the record carries the time of the last edit or Load,
    // not that of closing the dialog.
    record_ = BuildCheckRecord(CheckInputOf(typed_, clock_.Now()), request_, *result_);
    // Neither method changes the text of an edit; if one did, textChanged would start another
    // rebuild inside this one.
    ShowPoints();
    ShowVerdicts();
}

void TCheckRecordBox::ShowPoints()
{
    const int shown = record_.available ? static_cast<int>(record_.points.size()) : 0;
    for (int row = 0; row < kAllPoints; ++row) {
        GridPoints->setRowHidden(row, row >= shown);
        // A reading of a hidden row is out of the Tab order.
        for (const auto& column : readingEdits) column[static_cast<std::size_t>(row)]->setEnabled(row < shown);
    }
    // The height follows the shown rows: five take 5 * 22 = 110 pixels, nine take 198, plus header
    // and frame. With none shown the header alone remains. This relies on the fixed row height set
    // in CreateTable, as the vertical scroll bar is off.
    GridPoints->setFixedHeight(GridPoints->horizontalHeader()->sizeHint().height() + shown * kRowHeight +
                               2 * GridPoints->frameWidth());
    const TSprache l = record_.language;
    for (int row = 0; row < shown; ++row) {
        const CheckPoint& p = record_.points[static_cast<std::size_t>(row)];
        GridPoints->item(row, kPoint)->setText(Q(p.label));
        GridPoints->item(row, kApply)->setText(Q(p.applyText));
        GridPoints->item(row, kExpect)->setText(Q(p.expectText));
        for (const Column c : {Column::AsFound, Column::AsLeft}) {
            const Reading& r = p.At(c);
            QLineEdit* edit = readingEdits[ColumnIndex(c)][static_cast<std::size_t>(row)];
            QTableWidgetItem* error = GridPoints->item(row, c == Column::AsFound ? kErrorFound : kErrorLeft);
            const bool unreadable = r.state == ReadingState::Unreadable;
            // Set on each pass, also to nothing, so that the colour and the tool tip of an
            // unreadable entry go away once it is corrected.
            SetBackground(edit, unreadable ? std::optional<QRgb>(kRecordOpenColour) : std::nullopt);
            edit->setToolTip(unreadable ? Q(Tr(TxtRecordReadingUnreadable, l)) : QString());
            edit->setAccessibleDescription(edit->toolTip());
            error->setText(unreadable ? Q(Tr(TxtRecordUnreadable, l)) : Q(ErrorCellText(r, record_)));
            // Pass or fail is coloured only when the reading was read and the tolerance accepted,
            // for without a tolerance there is no limit to judge by. Otherwise, unless the reading
            // is unreadable, colour stays empty and the empty brushes below remove what the last
            // pass painted.
            std::optional<QRgb> colour;
            if (unreadable)
                colour = kRecordOpenColour;
            else if (r.state == ReadingState::Read && record_.toleranceAccepted)
                colour = r.pass ? kRecordPassColour : kRecordFailColour;
            error->setBackground(colour ? QBrush(QColor::fromRgb(*colour)) : QBrush());
            error->setForeground(colour ? QBrush(QColor::fromRgb(kClBlack)) : QBrush());
        }
    }
}

void TCheckRecordBox::ShowVerdicts()
{
    const TSprache l = record_.language;
    // Without an available record nothing is reported about the tolerance, so the field is not
    // marked.
    const bool toleranceRefused = record_.available && !record_.toleranceAccepted;
    SetBackground(EditTolerance, toleranceRefused ? std::optional<QRgb>(kRecordFailColour) : std::nullopt);
    LabelToleranceError->setText(toleranceRefused ? Q(Tr(TxtRecordToleranceRefused, l)) : QString());
    LabelToleranceError->setVisible(toleranceRefused);
    // Text in the field but no date in the record means that the text could not be read. A field
    // left empty or holding only blanks is no error.
    const bool dueRefused = !typed_.referenceDue.trimmed().isEmpty() && !record_.trace.referenceDue;
    SetBackground(EditReferenceDue, dueRefused ? std::optional<QRgb>(kRecordFailColour) : std::nullopt);
    LabelDueError->setText(dueRefused ? Q(Tr(TxtRecordDateInvalid, l)) : QString());
    LabelDueError->setVisible(dueRefused);

    // The lines are the core's; a line it leaves empty is not shown.
    const RecordLines lines = LinesOf(record_);
    // Hiding an empty label also frees its place in the layout, so no gap is left between the
    // lines.
    const auto show = [](QLabel* label, const QString& text) {
        label->setText(text);
        label->setVisible(!text.isEmpty());
    };
    const auto joined = [](const std::vector<std::string>& parts) {
        QStringList texts;
        for (const std::string& part : parts) texts << Q(part);
        return texts.join(QLatin1Char('\n'));
    };
    show(LabelVerdictFound, Q(lines.asFound));
    show(LabelVerdictLeft, Q(lines.asLeft));
    show(LabelHysteresis, joined(lines.hysteresis));
    // Set directly and not through show, so the coloured verdict line stays in place whatever its
    // text.
    LabelVerdict->setText(Q(lines.verdict));
    SetBackground(LabelVerdict, VerdictColour(record_.verdict));
    show(LabelNoAdjustment, Q(lines.noAdjustment));
    show(LabelWarnings, joined(lines.warnings));
    LabelDate->setText(Q(lines.date));
}

}  // namespace cx7::ui
