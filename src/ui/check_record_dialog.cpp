#include "ui/check_record_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "record/record_texts.h"
#include "texts/texte.h"
#include "ui/captions.h"
#include "ui/window_style.h"

namespace cx7::ui {

namespace {

constexpr int kReadingLength = 16;
constexpr int kToleranceLength = 8;
constexpr int kDateLength = 10;
constexpr int kRowHeight = 22;
constexpr std::array<int, TCheckRecordBox::kGridColumns> kColumnWidths{62, 92, 92, 104, 104, 128, 128};

template <typename Widget, typename... Args>
Widget* Named(QWidget* parent, const QString& name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    return widget;
}

QLabel* PlainLabel(QWidget* parent, const char* name)
{
    auto* label = Named<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* FieldEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = Named<QLineEdit>(parent, name);
    edit->setMaxLength(maxLength);
    return edit;
}

void SetBackground(QWidget* widget, std::optional<QRgb> colour)
{
    QPalette palette = widget->parentWidget() ? widget->parentWidget()->palette() : QPalette();
    if (colour) {
        palette.setColor(QPalette::Base, QColor::fromRgb(*colour));
        palette.setColor(QPalette::Window, QColor::fromRgb(*colour));
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(colour.has_value());
}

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

QString UnitText(InputUnit unit)
{
    return unit == InputUnit::mA ? QStringLiteral("mA") : unit == InputUnit::mV ? QStringLiteral("mV") : "V";
}

QString UnitText(OutputUnit unit)
{
    return unit == OutputUnit::mA ? QStringLiteral("mA") : QStringLiteral("V");
}

}  // namespace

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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(DefaultFont());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    LabelRanges = PlainLabel(this, "LabelRanges");
    QFont bold = DefaultFont();
    bold.setBold(true);
    LabelRanges->setFont(bold);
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
    ButtonOK = Named<QPushButton>(this, "ButtonOK", QStringLiteral("OK"));
    ButtonOK->setAutoDefault(false);
    bottom->addWidget(ButtonOK);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    ConnectEdits();
}

void TCheckRecordBox::CreateTable()
{
    GridPoints = Named<QTableWidget>(this, "GridPoints", kAllPoints, static_cast<int>(kGridColumns));
    GridPoints->verticalHeader()->hide();
    GridPoints->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridPoints->verticalHeader()->setDefaultSectionSize(kRowHeight);
    GridPoints->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridPoints->horizontalHeader()->setHighlightSections(false);
    GridPoints->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPoints->setSelectionMode(QAbstractItemView::NoSelection);
    GridPoints->setFocusPolicy(Qt::NoFocus);
    GridPoints->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridPoints->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridPoints->setWordWrap(false);
    int width = 2 * GridPoints->frameWidth();
    for (int column = 0; column < kGridColumns; ++column) {
        GridPoints->setColumnWidth(column, kColumnWidths[static_cast<std::size_t>(column)]);
        width += kColumnWidths[static_cast<std::size_t>(column)];
        GridPoints->setHorizontalHeaderItem(column, new QTableWidgetItem);
    }
    GridPoints->setFixedWidth(width);
    for (int row = 0; row < kAllPoints; ++row) {
        for (int column : {kPoint, kApply, kExpect, kErrorFound, kErrorLeft}) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(column == kPoint ? Qt::AlignLeft | Qt::AlignVCenter
                                                    : Qt::AlignRight | Qt::AlignVCenter);
            GridPoints->setItem(row, column, item);
        }
        for (const Column c : {Column::AsFound, Column::AsLeft}) {
            const QString name =
                QStringLiteral("%1%2").arg(c == Column::AsFound ? "EditAsFound" : "EditAsLeft").arg(row);
            auto* edit = Named<QLineEdit>(nullptr, name);
            edit->setMaxLength(kReadingLength);
            edit->setAlignment(Qt::AlignRight);
            edit->setFrame(false);
            GridPoints->setCellWidget(row, c == Column::AsFound ? kAsFound : kAsLeft, edit);
            readingEdits[ColumnIndex(c)][static_cast<std::size_t>(row)] = edit;
        }
    }
    for (int row = 0; row + 1 < kAllPoints; ++row) {
        setTabOrder(readingEdits[0][static_cast<std::size_t>(row)], readingEdits[0][static_cast<std::size_t>(row + 1)]);
        setTabOrder(readingEdits[1][static_cast<std::size_t>(row)], readingEdits[1][static_cast<std::size_t>(row + 1)]);
    }
    setTabOrder(readingEdits[0][kAllPoints - 1], readingEdits[1][0]);
}

QWidget* TCheckRecordBox::CreateSettingsRow()
{
    auto* row = Named<QWidget>(this, "PanelTolerance");
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    LabelTolerance = PlainLabel(row, "LabelTolerance");
    EditTolerance = FieldEdit(row, "EditTolerance", kToleranceLength);
    EditTolerance->setFixedWidth(60);
    EditTolerance->setAlignment(Qt::AlignRight);
    LabelPercentOfSpan = PlainLabel(row, "LabelPercentOfSpan");
    CheckFalling = Named<QCheckBox>(row, "CheckFalling");
    LabelToleranceError = PlainLabel(row, "LabelToleranceError");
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
    auto* box = Named<QGroupBox>(this, "GroupTraceability");
    auto* layout = new QGridLayout(box);
    LabelTag = PlainLabel(box, "LabelTag");
    EditTag = FieldEdit(box, "EditTag", static_cast<int>(kRecordFieldLength));
    LabelTechnician = PlainLabel(box, "LabelTechnician");
    EditTechnician = FieldEdit(box, "EditTechnician", static_cast<int>(kRecordFieldLength));
    LabelReference = PlainLabel(box, "LabelReference");
    QFont bold = DefaultFont();
    bold.setBold(true);
    LabelReference->setFont(bold);
    LabelReferenceModel = PlainLabel(box, "LabelReferenceModel");
    EditReferenceModel = FieldEdit(box, "EditReferenceModel", static_cast<int>(kRecordFieldLength));
    LabelReferenceSerial = PlainLabel(box, "LabelReferenceSerial");
    EditReferenceSerial = FieldEdit(box, "EditReferenceSerial", static_cast<int>(kRecordFieldLength));
    LabelReferenceDue = PlainLabel(box, "LabelReferenceDue");
    EditReferenceDue = FieldEdit(box, "EditReferenceDue", kDateLength);
    EditReferenceDue->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    LabelDueError = PlainLabel(box, "LabelDueError");
    const std::pair<QLabel*, QLineEdit*> rows[] = {{LabelTag, EditTag},
                                                   {LabelTechnician, EditTechnician},
                                                   {LabelReference, nullptr},
                                                   {LabelReferenceModel, EditReferenceModel},
                                                   {LabelReferenceSerial, EditReferenceSerial},
                                                   {LabelReferenceDue, EditReferenceDue}};
    int row = 0;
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
    auto* box = Named<QGroupBox>(this, "GroupVerdicts");
    auto* layout = new QVBoxLayout(box);
    LabelVerdictFound = PlainLabel(box, "LabelVerdictFound");
    LabelVerdictLeft = PlainLabel(box, "LabelVerdictLeft");
    LabelHysteresis = PlainLabel(box, "LabelHysteresis");
    LabelVerdict = PlainLabel(box, "LabelVerdict");
    LabelNoAdjustment = PlainLabel(box, "LabelNoAdjustment");
    LabelWarnings = PlainLabel(box, "LabelWarnings");
    QFont bold = DefaultFont();
    bold.setBold(true);
    LabelVerdict->setFont(bold);
    LabelVerdict->setMargin(4);
    for (QLabel* label :
         {LabelVerdictFound, LabelVerdictLeft, LabelHysteresis, LabelVerdict, LabelNoAdjustment, LabelWarnings}) {
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    LabelWarnings->setFont(bold);
    layout->addStretch(1);
    return box;
}

void TCheckRecordBox::ConnectEdits()
{
    for (const auto& column : readingEdits)
        for (QLineEdit* edit : column) connect(edit, &QLineEdit::textChanged, this, &TCheckRecordBox::Rebuild);
    for (QLineEdit* edit :
         {EditTolerance, EditTag, EditTechnician, EditReferenceModel, EditReferenceSerial, EditReferenceDue})
        connect(edit, &QLineEdit::textChanged, this, &TCheckRecordBox::Rebuild);
    connect(CheckFalling, &QCheckBox::toggled, this, &TCheckRecordBox::Rebuild);
}

void TCheckRecordBox::Load(const CheckTyped& typed, const Request& request, const RequestResult& result)
{
    typed_ = typed;
    request_ = request;
    result_ = result;
    ApplyLanguage();
    ShowTyped();
    Rebuild();
}

void TCheckRecordBox::ApplyLanguage()
{
    const TSprache l = request_.language;
    setWindowTitle(Q(Tr(TxtRecordTitle, l)));
    const TextPair* headers[] = {&TxtRecordPoint,  &TxtRecordApply,      &TxtRecordExpect,   &TxtRecordAsFound,
                                 &TxtRecordAsLeft, &TxtRecordErrorFound, &TxtRecordErrorLeft};
    for (int column = 0; column < kGridColumns; ++column)
        GridPoints->horizontalHeaderItem(column)->setText(Q(Tr(*headers[column], l)));
    LabelTolerance->setText(Q(Tr(TxtRecordTolerance, l)) + QLatin1Char(':'));
    LabelPercentOfSpan->setText(Q(Tr(TxtRecordPercentOfSpan, l)));
    CheckFalling->setText(Q(Tr(TxtRecordFalling, l)));
    const std::pair<QLabel*, const TextPair*> captions[] = {{LabelTag, &TxtRecordTag},
                                                            {LabelTechnician, &TxtRecordTechnician},
                                                            {LabelReference, &TxtRecordReference},
                                                            {LabelReferenceModel, &TxtRecordReferenceModel},
                                                            {LabelReferenceSerial, &TxtRecordReferenceSerial},
                                                            {LabelReferenceDue, &TxtRecordReferenceDue}};
    for (const auto& [label, text] : captions) label->setText(Q(Tr(*text, l)) + (label == LabelReference ? "" : ":"));
    findChild<QGroupBox*>("GroupVerdicts")->setTitle(Q(Tr(TxtRecordVerdict, l)));
    findChild<QGroupBox*>("GroupTraceability")
        ->setTitle(Q(Tr(TxtRecordTag, l)) + QStringLiteral(", ") + Q(Tr(TxtRecordTechnician, l)) +
                   QStringLiteral(", ") + Q(Tr(TxtRecordReference, l)));
    const QString arrow = QStringLiteral(" \u2026 ");
    LabelRanges->setText(Q(Tr(TxtInput, l)) + QStringLiteral(": ") + Q(request_.inMin) + arrow + Q(request_.inMax) +
                         QLatin1Char(' ') + UnitText(request_.inUnit) + QStringLiteral("    ") + Q(Tr(TxtOutput, l)) +
                         QStringLiteral(": ") + Q(request_.outMin) + arrow + Q(request_.outMax) + QLatin1Char(' ') +
                         UnitText(request_.outUnit));
}

// The typed values into the controls; their change signals rebuild once, after.
void TCheckRecordBox::ShowTyped()
{
    loading_ = true;
    const CheckInput& in = typed_.input;
    for (std::size_t c = 0; c < kColumnCount; ++c)
        for (std::size_t p = 0; p < kAllPoints; ++p) readingEdits[c][p]->setText(Q(in.readings[c][p]));
    // A number typed with the other separator is shown with the current one.
    const QChar separator = request_.decimalSeparator == U',' ? u',' : u'.';
    QString tolerance = Q(in.tolerance);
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
    record_ = BuildCheckRecord(CheckInputOf(typed_, clock_.Now()), request_, result_);
    ShowPoints();
    ShowVerdicts();
}

void TCheckRecordBox::ShowPoints()
{
    const int shown = record_.available ? static_cast<int>(record_.points.size()) : 0;
    for (int row = 0; row < kAllPoints; ++row) GridPoints->setRowHidden(row, row >= shown);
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
            SetBackground(edit, unreadable ? std::optional<QRgb>(kRecordOpenColour) : std::nullopt);
            edit->setToolTip(unreadable ? Q(Tr(TxtRecordReadingUnreadable, l)) : QString());
            error->setText(unreadable ? Q(Tr(TxtRecordUnreadable, l)) : Q(ErrorCellText(r, record_)));
            std::optional<QRgb> colour;
            if (unreadable)
                colour = kRecordOpenColour;
            else if (r.state == ReadingState::Read && record_.toleranceAccepted)
                colour = r.pass ? kRecordPassColour : kRecordFailColour;
            error->setBackground(colour ? QBrush(QColor::fromRgb(*colour)) : QBrush());
        }
    }
}

void TCheckRecordBox::ShowVerdicts()
{
    const TSprache l = record_.language;
    const bool toleranceRefused = record_.available && !record_.toleranceAccepted;
    SetBackground(EditTolerance, toleranceRefused ? std::optional<QRgb>(kRecordFailColour) : std::nullopt);
    LabelToleranceError->setText(toleranceRefused ? Q(Tr(TxtRecordToleranceRefused, l)) : QString());
    LabelToleranceError->setVisible(toleranceRefused);
    const bool dueRefused = !typed_.referenceDue.trimmed().isEmpty() && !record_.trace.referenceDue;
    SetBackground(EditReferenceDue, dueRefused ? std::optional<QRgb>(kRecordFailColour) : std::nullopt);
    LabelDueError->setText(dueRefused ? Q(Tr(TxtRecordDateInvalid, l)) : QString());
    LabelDueError->setVisible(dueRefused);

    const ColumnResult& found = record_.At(Column::AsFound);
    const ColumnResult& left = record_.At(Column::AsLeft);
    LabelVerdictFound->setText(Q(Tr(TxtRecordAsFound, l)) + QStringLiteral(": ") + Q(found.text));
    LabelVerdictLeft->setText(Q(Tr(TxtRecordAsLeft, l)) + QStringLiteral(": ") + Q(left.text));
    // As found is the verdict until anything is typed as left.
    LabelVerdictFound->setVisible(found.Typed() || !left.Typed());
    LabelVerdictLeft->setVisible(left.Typed());
    QStringList hysteresis;
    for (const Column c : {Column::AsFound, Column::AsLeft}) {
        const ColumnResult& r = record_.At(c);
        if (!r.hasHysteresis) continue;
        hysteresis << Q(Tr(TxtRecordHysteresis, l)) + QStringLiteral(" (") +
                          Q(Tr(c == Column::AsFound ? TxtRecordAsFound : TxtRecordAsLeft, l)) + QStringLiteral("): ") +
                          Q(r.hysteresisText) + QStringLiteral(" %");
    }
    LabelHysteresis->setText(hysteresis.join(QLatin1Char('\n')));
    LabelHysteresis->setVisible(!hysteresis.isEmpty());
    LabelVerdict->setText(Q(Tr(TxtRecordVerdict, l)) + QStringLiteral(": ") + Q(record_.verdictText));
    SetBackground(LabelVerdict, VerdictColour(record_.verdict));
    LabelNoAdjustment->setText(Q(record_.noAdjustmentText));
    LabelNoAdjustment->setVisible(record_.noAdjustmentNeeded);
    QStringList warnings;
    for (const RecordMessage& w : record_.warnings) warnings << Q(Tr(TxtRecordWarning, l)) + ": " + Q(w.text);
    LabelWarnings->setText(warnings.join(QLatin1Char('\n')));
    LabelWarnings->setVisible(!warnings.isEmpty());
    LabelDate->setText(Q(Tr(TxtRecordDate, l)) + QStringLiteral(": ") + Q(record_.dateText) + QLatin1Char(' ') +
                       Q(record_.timeText));
}

}  // namespace cx7::ui
