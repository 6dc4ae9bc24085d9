/*
 * Runs the window of one open project: its header fields, the filtered tag table over
 * ProjectModel, and the check record dialog of a tag. Open loads the file and fills the window;
 * OpenCheckRecord hands the dialog two hooks through which typing reaches SaveTyped and closing
 * reaches CloseRecord. Readings the file did not take wait in unsaved_, keyed by tag, until a
 * later save succeeds or the user agrees in MayClose to drop them. header_ mirrors the stored
 * header and follows a successful write. Import and merge change the project and then read the
 * table anew with Refresh, while export and dossier read from the store.
 */
#include "ui/project_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "project/dossier.h"
#include "project/export.h"
#include "project/list_file.h"
#include "project/project_texts.h"
#include "project/setting.h"
#include "project/sqlite_store.h"
#include "qtutil/strings.h"
#include "record/record_texts.h"
#include "report/dossier_report.h"
#include "report/report.h"
#include "taglist/taglist_texts.h"
#include "texts/messages.h"
#include "texts/version.h"
#include "ui/busy_line.h"
#include "ui/dialogs.h"
#include "ui/message_box.h"
#include "ui/print_dialog.h"
#include "ui/project_model.h"
#include "ui/project_window_texts.h"
#include "ui/widget_factory.h"
#include "ui/window_texts.h"

namespace cx7::ui {

namespace {

using project::TagStatus;

constexpr QSize kWindowSize{1180, 660};
// In pixels; FitColumns cuts the column to this after measuring it.
constexpr int kWidestDescription = 200;
// As the check record's tolerance field.
constexpr int kDefaultToleranceLength = 8;
// Conflicts of a merge named in the window; the rest are counted.
constexpr std::size_t kConflictsNamed = 8;
// A message in a box: cut in the middle beyond this many characters.
constexpr qsizetype kBoxTextChars = 300;

// The values are views, so their strings must live until the call returns; temporaries written
// inside the call's braces do.
QString Filled(const TextPair& pair, TSprache language,
               std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    return Q(taglist::Fill(Tr(pair, language), values));
}

std::string ForBox(const QString& text)
{
    // Up to 300 characters pass unchanged. A text of 1000 keeps its first and last 150 around the
    // ellipsis, 303 in all, so both the start of a path or message and its end can still be read.
    if (text.size() <= kBoxTextChars) return U8(text);
    const qsizetype half = kBoxTextChars / 2;
    return U8(text.left(half) + QStringLiteral(" … ") + text.right(half));
}

std::string Number(std::size_t n)
{
    return std::to_string(n);
}

// The status filter's choices: every status, those not yet passed, or one.
struct StatusChoice {
    const TextPair* text;  // null: the status's own word
    // What ApplyFilter hands to the model when this entry is chosen.
    StatusMask mask;
    // Gives the entry its word and its count where text is null. UpdateSummary indexes the counts
    // with it before looking at text, so the two combined entries need a valid status here too.
    TagStatus status;
};
// Leaves out Passed and also NotSettable, since a tag that cannot be set is no work still to do.
constexpr StatusMask kNotDone =
    MaskOf(TagStatus::ToDo) | MaskOf(TagStatus::Set) | MaskOf(TagStatus::Failed) | MaskOf(TagStatus::Incomplete);
// The position here is the entry's index in ComboStatus, and the single statuses appear in the
// summary line in this same order. Reordering the table changes both together.
constexpr std::array<StatusChoice, 8> kStatusChoices{{
    {&TxtAllStatuses, kAllStatuses, TagStatus::ToDo},
    {&TxtNotDone, kNotDone, TagStatus::ToDo},
    {nullptr, MaskOf(TagStatus::ToDo), TagStatus::ToDo},
    {nullptr, MaskOf(TagStatus::Set), TagStatus::Set},
    {nullptr, MaskOf(TagStatus::Incomplete), TagStatus::Incomplete},
    {nullptr, MaskOf(TagStatus::Failed), TagStatus::Failed},
    {nullptr, MaskOf(TagStatus::Passed), TagStatus::Passed},
    {nullptr, MaskOf(TagStatus::NotSettable), TagStatus::NotSettable},
}};

// One line per earlier record: when, who, the verdict, the worst error.
QStringList HistoryLines(const std::vector<project::StoredRecord>& records, TSprache l)
{
    QStringList lines;
    for (const project::StoredRecord& r : records) {
        const std::string adjusted{Tr(r.adjusted ? project::TxtAdjustedYes : project::TxtAdjustedNo, l)};
        // A record without a worst error shows a dash, so the line keeps its form.
        lines << Filled(TxtHistoryLine, l,
                        {{"%D", r.record.dateText + ' ' + r.record.timeText},
                         {"%T", r.record.trace.technician},
                         {"%R", r.record.verdictText},
                         {"%N", r.worstError.empty() ? "–" : r.worstError},
                         {"%M", adjusted}});
    }
    return lines;
}

// The last record's as-found readings, point by point, to compare with.
QString PreviousFound(const std::vector<project::StoredRecord>& records, TSprache l)
{
    if (records.empty()) return {};
    // The list's last entry counts as the latest record.
    const CheckRecord& last = records.back().record;
    QStringList points;
    for (const CheckPoint& p : last.points) {
        const std::string reading = ReadingCellText(p.At(Column::AsFound), l);
        // Points without an as-found reading are left out. If that leaves none, the result is
        // empty, not a date with nothing behind it.
        if (!reading.empty()) points << Q(p.label) + QStringLiteral(": ") + Q(reading);
    }
    if (points.isEmpty()) return {};
    return Filled(TxtPreviousFound, l, {{"%D", last.dateText + ' ' + last.timeText}}) + QLatin1Char(' ') +
           points.join(QStringLiteral(" · "));
}

}  // namespace

project::Clock ProjectClockOf(const Clock& clock)
{
    // Holds the clock by reference, so the clock must outlive the project that is given this
    // function.
    return [&clock] {
        // The system clock gives the full system moment. With another clock, the next line joins
        // the system's milliseconds with the date and time which that clock tells.
        if (&clock == &SystemClock()) return project::SystemMoment();
        return project::MomentAt(project::SystemMoment().unixMillis, clock.Now());
    };
}

ProjectWindow::ProjectWindow(QWidget* parent, std::function<void(const Request&, const QString&)> takeRow,
                             const Clock& clock)
    : QWidget(parent, Qt::Window), clock_(clock), takeRow_(std::move(takeRow))
{
    setObjectName("ProjectWindow");
    // Comes first, because ApplyTexts below writes into these widgets and asks the model for its
    // counts, even while no project is open.
    CreateControls();
    checkRecordBox_ = new TCheckRecordBox(clock_, this);
    checkRecordBox_->setObjectName("ProjectCheckRecordBox");
    ApplyTexts();
    ResizeWithinScreen(this, parent, kWindowSize);
}

ProjectWindow::~ProjectWindow() = default;

void ProjectWindow::CreateControls()
{
    model_ = new ProjectModel(this);
    model_->setObjectName("ProjectModel");

    LabelFilter = Make<QLabel>(this, "LabelFilter");
    EditFilter = Make<QLineEdit>(this, "EditFilter");
    EditFilter->setClearButtonEnabled(true);
    LabelFilter->setBuddy(EditFilter);
    LabelStatusFilter = Make<QLabel>(this, "LabelStatusFilter");
    ComboStatus = Make<QComboBox>(this, "ComboStatus");
    // Empty entries, named later by ApplyTexts. They are added before the signals are connected,
    // as the first one makes itself current and would otherwise call ApplyFilter from a half-built
    // window.
    for (std::size_t i = 0; i < kStatusChoices.size(); ++i) ComboStatus->addItem(QString());
    LabelStatusFilter->setBuddy(ComboStatus);

    GridTags = MakeLongTable(this, "GridTags");
    GridTags->setModel(model_);
    // Unsorted until a heading is clicked: the project's order.
    GridTags->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Makes a right click send customContextMenuRequested, which ShowRowMenu answers.
    GridTags->setContextMenuPolicy(Qt::CustomContextMenu);

    LabelSummary = Make<QLabel>(this, "LabelSummary");
    // Plain text, so that a "<" or "&" in a text shows as it is and is not taken for markup. The
    // same holds for LabelMessage, which shows file names and tags.
    LabelSummary->setTextFormat(Qt::PlainText);
    LabelMessage = Make<QLabel>(this, "LabelMessage");
    LabelMessage->setTextFormat(Qt::PlainText);
    LabelMessage->setWordWrap(true);
    LabelMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ButtonCheckRecord = Make<QPushButton>(this, "ButtonCheckRecord");
    ButtonTake = Make<QPushButton>(this, "ButtonTake");
    ButtonClose = Make<QPushButton>(this, "ButtonClose");

    auto* find = new QHBoxLayout;
    find->addWidget(LabelFilter);
    find->addWidget(EditFilter, 1);
    find->addWidget(LabelStatusFilter);
    find->addWidget(ComboStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonCheckRecord);
    buttons->addWidget(ButtonTake);
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    // The five header fields are made in this call, so the tab order further down has to be set
    // after it.
    layout->addWidget(CreateHeaderFields());
    layout->addLayout(find);
    layout->addWidget(GridTags, 1);
    layout->addWidget(LabelSummary);
    layout->addWidget(LabelMessage);
    layout->addLayout(buttons);
    // The work's order: the header, then finding a tag, the table, its buttons.
    setTabOrder(EditPlant, EditCustomer);
    setTabOrder(EditCustomer, EditOrder);
    setTabOrder(EditOrder, EditNote);
    setTabOrder(EditNote, EditDefaultTolerance);
    setTabOrder(EditDefaultTolerance, EditFilter);
    setTabOrder(EditFilter, ComboStatus);
    setTabOrder(ComboStatus, GridTags);
    setTabOrder(GridTags, ButtonCheckRecord);
    setTabOrder(ButtonCheckRecord, ButtonTake);
    setTabOrder(ButtonTake, ButtonClose);

    // Fires for changes made in code as well, so clearing the field in Open also runs the filter.
    connect(EditFilter, &QLineEdit::textChanged, this, &ProjectWindow::ApplyFilter);
    connect(ComboStatus, &QComboBox::currentIndexChanged, this, &ProjectWindow::ApplyFilter);
    connect(EditFilter, &QLineEdit::returnPressed, this, &ProjectWindow::GoToFirstRow);
    connect(GridTags, &QTableView::activated, this, [this](const QModelIndex& index) { OpenCheckRecord(index.row()); });
    connect(GridTags, &QWidget::customContextMenuRequested, this, &ProjectWindow::ShowRowMenu);
    // With no current row this passes -1, for which TagAt has no tag and OpenCheckRecord returns.
    connect(ButtonCheckRecord, &QPushButton::clicked, this, [this] { OpenCheckRecord(CurrentRow()); });
    connect(ButtonTake, &QPushButton::clicked, this, [this] { TakeRow(CurrentRow()); });
    // Through close, and so through closeEvent, where unsaved readings can still stop it; Escape
    // takes the same way.
    connect(ButtonClose, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName("ShortcutClose");
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

QWidget* ProjectWindow::CreateHeaderFields()
{
    auto* panel = Make<QWidget>(this, "PanelHeader");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // Places a label in its column and the edit in the next, joined as buddies so that the label's
    // shortcut key leads into the edit. The pairs start at columns 0, 2 and 4; the note in row 1
    // spans columns 1 to 3, which leaves 4 and 5 for the tolerance.
    const auto field = [&](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* editName, int row,
                           int column, int span) {
        label = Make<QLabel>(panel, labelName);
        edit = Make<QLineEdit>(panel, editName);
        edit->setMaxLength(static_cast<int>(kRecordFieldLength));
        label->setBuddy(edit);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1, 1, span);
        // Sent on Return and when the field loses the focus, not per keystroke, so the file is not
        // written for every letter.
        connect(edit, &QLineEdit::editingFinished, this, &ProjectWindow::SaveHeader);
    };
    field(LabelPlant, EditPlant, "LabelPlant", "EditPlant", 0, 0, 1);
    field(LabelCustomer, EditCustomer, "LabelCustomer", "EditCustomer", 0, 2, 1);
    field(LabelOrder, EditOrder, "LabelOrder", "EditOrder", 0, 4, 1);
    field(LabelNote, EditNote, "LabelNote", "EditNote", 1, 0, 3);
    field(LabelDefaultTolerance, EditDefaultTolerance, "LabelDefaultTolerance", "EditDefaultTolerance", 1, 4, 1);
    // Must follow the call above, which has just set the longer common limit.
    EditDefaultTolerance->setMaxLength(kDefaultToleranceLength);
    // The odd columns hold the edits and share the spare width; the labels keep their own.
    for (int column : {1, 3, 5}) grid->setColumnStretch(column, 1);
    return panel;
}

// Sets the visible texts from language_ and path_ and can be run again at will. Callers change
// those two first. Cells of the table are not touched here, as the model translates them itself.
void ProjectWindow::ApplyTexts()
{
    const TSprache l = language_;
    setWindowTitle(Filled(TxtProjectWindowTitle, l, {{"%F", U8(QFileInfo(path_).fileName())}}));
    LabelPlant->setText(Q(Tr(TxtPlant, l)));
    LabelCustomer->setText(Q(Tr(TxtCustomer, l)));
    LabelOrder->setText(Q(Tr(TxtOrder, l)));
    LabelNote->setText(Q(Tr(TxtNote, l)));
    LabelDefaultTolerance->setText(Q(Tr(TxtDefaultTolerance, l)));
    const std::pair<QLineEdit*, const TextPair*> names[] = {{EditPlant, &TxtPlant},
                                                            {EditCustomer, &TxtCustomer},
                                                            {EditOrder, &TxtOrder},
                                                            {EditNote, &TxtNote},
                                                            {EditDefaultTolerance, &TxtDefaultTolerance}};
    // Screen readers should not speak the shortcut mark or the colon: a label "&Name:" is
    // announced as "Name".
    for (const auto& [edit, text] : names) edit->setAccessibleName(Q(Tr(*text, l)).remove(u'&').remove(u':'));
    LabelFilter->setText(Q(Tr(TxtFind, l)));
    EditFilter->setPlaceholderText(Q(Tr(TxtFindHint, l)));
    EditFilter->setAccessibleName(Q(Tr(TxtFind, l)).remove(u'&').remove(u':'));
    LabelStatusFilter->setText(Q(Tr(TxtStatusFilter, l)));
    ComboStatus->setAccessibleName(Q(Tr(TxtStatusFilter, l)).remove(u'&').remove(u':'));
    for (std::size_t i = 0; i < kStatusChoices.size(); ++i) {
        const StatusChoice& c = kStatusChoices[i];
        // Renames the entry in place, so the chosen entry stays chosen and no filter change is
        // sent.
        ComboStatus->setItemText(static_cast<int>(i),
                                 c.text != nullptr ? Q(Tr(*c.text, l)) : Q(project::StatusText(c.status, l)));
    }
    GridTags->setAccessibleName(Q(Tr(project::TxtDossierIndexTitle, l)));
    ButtonCheckRecord->setText(Q(Tr(TxtCheckRecordButton, l)));
    ButtonTake->setText(Q(Tr(TxtTakeRow, l)));
    ButtonClose->setText(Q(Tr(TxtCloseProject, l)));
    UpdateSummary();
}

// Opens the file before the current project is touched: if it cannot be opened, the message
// appears and the project shown stays. Returns true once the new project is in the window.
bool ProjectWindow::Open(const QString& path, bool create, TSprache language, char32_t decimalSeparator)
{
    project::NewProjectInfo info;
    info.header.language = language;
    info.header.decimalSeparator = decimalSeparator;
    info.created = ProjectClockOf(clock_)();
    info.createdBy = "Calvix CX 7 " CX7_VERSION_TEXT;
    std::unique_ptr<project::Project> opened;
    try {
        project::OpenedStore store =
            project::OpenProjectFile(QFile::encodeName(path).toStdString(),
                                     create ? project::OpenMode::Create : project::OpenMode::ReadWrite, info);
        opened = std::make_unique<project::Project>(std::move(store.store), ProjectClockOf(clock_));
        header_ = opened->Header();
    } catch (const std::exception& e) {
        MessageBox::Error(isVisible() ? this : parentWidget(), Q(Tr(TxtErrorCaption, language)),
                          Filled(TxtProjectNotOpened, language, {{"%R", ForBox(Q(e.what()))}}));
        return false;
    }
    if (project_) {
        if (!MayClose()) return false;
        SaveHeader();
    }
    project_ = std::move(opened);
    path_ = QFileInfo(path).absoluteFilePath();
    language_ = language;
    // Keyed by tag alone, so a leftover would turn up in the check record of a like-named tag in
    // the new project.
    unsaved_.clear();
    // A fresh project starts with its full list, not with the filter of the one before.
    EditFilter->clear();
    ComboStatus->setCurrentIndex(0);
    LabelMessage->clear();
    ShowHeader();
    Refresh();
    // After path_ is set, for the file name in the title.
    ApplyTexts();
    // Measures the cells, so it needs the rows that Refresh has just loaded.
    FitColumns();
    // Gives the buttons and the keyboard a row to work on from the start.
    if (model_->rowCount() > 0) GridTags->setCurrentIndex(model_->index(0, ProjectModel::Tag));
    return true;
}

// Leaves unsaved readings to MayClose, which has to be asked before. A second call finds no
// project and sends no second signal.
void ProjectWindow::CloseProject()
{
    if (!project_) return;
    // Before the reset, since SaveHeader writes through project_; a field still being edited would
    // be lost otherwise.
    SaveHeader();
    project_.reset();
    path_.clear();
    model_->SetTags({}, language_);
    // Last, so that a receiver finds the project already released and the table empty.
    emit ProjectClosed();
}

bool ProjectWindow::MayClose()
{
    if (!project_ || unsaved_.empty()) return true;
    warnedThisShowing_ = true;  // the question below says it
    // A copy, because SaveTyped erases from unsaved_ or writes to it while the loop runs, and the
    // references passed to it must stay valid meanwhile.
    const std::map<std::string, Unsaved> retry = unsaved_;
    for (const auto& [key, kept] : retry) SaveTyped(kept.typed.input.trace.tag, kept.typed, kept.adjusted);
    // The retry may have stored everything, for instance once the file can be written again; then
    // there is nothing to ask.
    if (unsaved_.empty()) return true;
    QStringList tags;
    for (const auto& [key, kept] : unsaved_) tags << Q(kept.typed.input.trace.tag);
    const TSprache l = language_;
    // A yes returns true and the caller goes on without these readings; otherwise the window and
    // its project stay.
    return MessageBox::ConfirmDrop(this, Q(Tr(TxtRecordTitle, l)), Q(Tr(TxtDiscardReadings, l)),
                                   Filled(TxtReadingsNotStored, l, {{"%T", U8(tags.join(QStringLiteral(", ")))}}),
                                   Q(Tr(TxtDiscard, l)), Q(Tr(TxtKeepReadings, l)));
}

void ProjectWindow::closeEvent(QCloseEvent* event)
{
    if (!MayClose()) {
        event->ignore();
        return;
    }
    CloseProject();
    event->accept();
}

void ProjectWindow::SetLanguage(TSprache language)
{
    if (language == language_) return;
    language_ = language;
    // The cells hold translated words, so the rows have to be made again, not just repainted.
    if (project_) Refresh();
    ApplyTexts();
}

// Setting a text does not send editingFinished, so showing the header does not write it back.
void ProjectWindow::ShowHeader()
{
    EditPlant->setText(Q(header_.plant));
    EditCustomer->setText(Q(header_.customer));
    EditOrder->setText(Q(header_.orderNumber));
    EditNote->setText(Q(header_.note));
    EditDefaultTolerance->setText(Q(header_.defaultTolerance));
}

// Each field is saved when it is left; a tolerance that does not read is
// told and stays in its field, and so does everything when the file cannot
// be written.
void ProjectWindow::SaveHeader()
{
    if (!project_) return;
    // Starts from the stored header, so what has no field here, such as the language and the
    // decimal separator, is carried over.
    project::ProjectHeader header = header_;
    header.plant = U8(EditPlant->text());
    header.customer = U8(EditCustomer->text());
    header.orderNumber = U8(EditOrder->text());
    header.note = U8(EditNote->text());
    const std::string tolerance = U8(EditDefaultTolerance->text().trimmed());
    // A tolerance that does not read leaves the stored one in the copy, so the other fields are
    // still saved.
    if (ReadTolerance(tolerance, header.decimalSeparator)) {
        header.defaultTolerance = tolerance;
    } else if (tolerance != header_.defaultTolerance) {
        // Told just when the text differs from the stored one; otherwise leaving any header field
        // would bring the message up again.
        ShowError(Filled(TxtToleranceInvalid, language_, {{"%R", ForBox(EditDefaultTolerance->text())}}));
    }
    // Leaving a field unchanged comes here too and should not cost a write.
    if (header == header_) return;
    try {
        project_->SetHeader(header);
        // After the write has succeeded. When it throws, header_ still differs from the fields, so
        // the next field left tries again.
        header_ = header;
    } catch (const std::exception& e) {
        ShowError(StoreFailure(e));
    }
}

void ProjectWindow::Refresh()
{
    if (!project_) return;
    const int row = CurrentRow();
    const project::StoredTag* current = model_->TagAt(row);
    // The key is copied out because SetTags discards the row that current points to.
    const std::string key = current != nullptr ? project::TagKey(current->data.tag) : std::string();
    try {
        // The tags are read before SetTags starts, so a failing read leaves the old rows in the
        // table.
        model_->SetTags(project_->Store().Tags(project::TagDetail::Summary), language_);
    } catch (const std::exception& e) {
        ShowError(StoreFailure(e));
    }
    // The reset has dropped the view's current row. It is found again by key, as its position may
    // have changed; a tag that is gone or filtered out leaves no current row.
    const int again = key.empty() ? -1 : model_->ShownRowOf(key);
    if (again >= 0) {
        GridTags->setCurrentIndex(model_->index(again, ProjectModel::Tag));
        GridTags->scrollTo(GridTags->currentIndex());
    }
    UpdateSummary();
}

// The columns as wide as their texts, a long description cut; the view
// measures the rows it shows, so this stays quick on a long project.
void ProjectWindow::FitColumns()
{
    // Has to come before the steps below, which cap one column and widen three others from the
    // measured widths.
    GridTags->resizeColumnsToContents();
    if (GridTags->columnWidth(ProjectModel::Description) > kWidestDescription)
        GridTags->setColumnWidth(ProjectModel::Description, kWidestDescription);
    // A status, a verdict or a date a check brings later fits too.
    QStringList statuses;
    // Goes through the statuses by number, so the enum has to run from 0 without gaps.
    for (int s = 0; s < project::kTagStatusCount; ++s)
        statuses << Q(project::StatusText(static_cast<TagStatus>(s), language_));
    QStringList verdicts;
    for (const char* verdict : {"passed", "failed", "incomplete", "undecided"})
        verdicts << Q(project::VerdictWord(verdict, language_));
    const std::pair<int, QStringList> later[] = {{ProjectModel::Status, statuses},
                                                 {ProjectModel::Verdict, verdicts},
                                                 {ProjectModel::Date, {QStringLiteral("0000-00-00 00:00")}}};
    const QFontMetrics metrics(GridTags->font());
    // Room for the cell's margins on both sides: with a margin of 3 and a widest text of 80
    // pixels, the column needs 80 + 6 + 12 = 98.
    const int padding = 2 * GridTags->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    for (const auto& [column, texts] : later) {
        int widest = 0;
        for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
        // Widens and does not narrow: a column already wider from its present texts keeps that
        // width.
        if (GridTags->columnWidth(column) < widest + padding) GridTags->setColumnWidth(column, widest + padding);
    }
}

void ProjectWindow::ApplyFilter()
{
    const int choice = ComboStatus->currentIndex();
    // A combo box without a choice reports -1, which must not index the table; it then filters by
    // no status.
    const StatusMask mask = choice >= 0 ? kStatusChoices[static_cast<std::size_t>(choice)].mask : kAllStatuses;
    model_->SetFilter(EditFilter->text(), mask);
    // The number of rows shown has changed, and with it whether the buttons have a row to act on.
    UpdateSummary();
}

void ProjectWindow::UpdateSummary()
{
    const TSprache l = language_;
    // Counted over the whole project, not just the rows shown, so the status counts stay the same
    // while the filter changes.
    const std::array<int, project::kTagStatusCount> counts = model_->Counts();
    QStringList parts;
    // In the order of the work, as the status filter lists them.
    for (const StatusChoice& c : kStatusChoices) {
        const int count = counts[static_cast<std::size_t>(c.status)];
        // Skips the two combined entries, whose status is just a filler, and statuses no tag has.
        if (c.text == nullptr && count > 0)
            parts << Q(project::StatusText(c.status, l)) + QStringLiteral(": ") + QString::number(count);
    }
    // %N is the number of tags in the project and %M how many the filter shows: 30 of 120 while
    // searching, 120 of 120 without a filter.
    const QString total = Filled(
        TxtCountsLine, l, {{"%N", std::to_string(model_->TotalRows())}, {"%M", std::to_string(model_->rowCount())}});
    LabelSummary->setText(parts.isEmpty() ? total : total + QStringLiteral("  ") + parts.join(QStringLiteral(", ")));
    const bool row = CurrentRow() >= 0 || model_->rowCount() > 0;
    ButtonCheckRecord->setEnabled(row);
    ButtonTake->setEnabled(row);
}

void ProjectWindow::GoToFirstRow()
{
    // An empty result keeps the focus in Find, where the text can be changed.
    if (model_->rowCount() == 0) return;
    const QModelIndex first = model_->index(0, ProjectModel::Tag);
    GridTags->setCurrentIndex(first);
    GridTags->scrollTo(first);
    // Moves the focus out of Find, so the arrow keys go on from this row.
    GridTags->setFocus(Qt::ShortcutFocusReason);
}

int ProjectWindow::CurrentRow() const
{
    const QModelIndex current = GridTags->currentIndex();
    // -1 is a usable answer for callers: TagAt returns null for it.
    return current.isValid() ? current.row() : -1;
}

void ProjectWindow::ShowRowMenu(const QPoint& at)
{
    // The position comes in the viewport's coordinates, which indexAt expects; this is also why
    // the menu is placed with the viewport's mapping and not the table's own.
    const QModelIndex index = GridTags->indexAt(at);
    // The empty area below the rows has no menu.
    if (!index.isValid()) return;
    // The row clicked becomes current, so the menu visibly belongs to it.
    GridTags->setCurrentIndex(index);
    QMenu menu(this);
    menu.setObjectName("RowMenu");
    const int row = index.row();
    menu.addAction(Q(Tr(TxtCheckRecordButton, language_)), this, [this, row] { OpenCheckRecord(row); });
    menu.addAction(Q(Tr(TxtTakeRow, language_)), this, [this, row] { TakeRow(row); });
    // Waits until the menu is closed, so the menu can live on the stack and the action runs before
    // this returns.
    menu.exec(GridTags->viewport()->mapToGlobal(at));
}

void ProjectWindow::TakeRow(int shownRow)
{
    const project::StoredTag* tag = model_->TagAt(shownRow);
    if (tag == nullptr || !project_) return;
    // Asks just for the input and output spans, where OpenCheckRecord wants a tag that is
    // Settable.
    if (tag->data.inMin.empty() || tag->data.outMin.empty()) {
        ShowError(Filled(TxtTagNotSettable, language_, {{"%T", tag->data.tag}, {"%R", tag->data.message}}));
        return;
    }
    Request request = project::RequestOf(tag->data, header_);
    // The window's language replaces the one the request got from the project.
    request.language = language_;
    // The window can be made without a receiver; calling an empty function would throw.
    if (takeRow_) takeRow_(request, Q(tag->data.tag));
}

void ProjectWindow::OpenCheckRecord(int shownRow)
{
    const project::StoredTag* found = model_->TagAt(shownRow);
    if (found == nullptr || !project_) return;
    // A copy, since the dialog stays open for long and found points into the model, whose rows can
    // be replaced meanwhile.
    const project::StoredTag tag = *found;
    const TSprache l = language_;
    if (!tag.data.Settable()) {
        ShowError(Filled(TxtTagNotSettable, l, {{"%T", tag.data.tag}, {"%R", tag.data.message}}));
        return;
    }
    const std::string key = project::TagKey(tag.data.tag);
    Request request = project::RequestOf(tag.data, header_);
    request.language = l;
    auto result = std::make_shared<const RequestResult>(Calculate(request));
    std::vector<project::StoredRecord> records;
    std::optional<project::OpenRecord> open;
    try {
        // Both reads come before the dialog is filled: if one fails, no dialog opens that would
        // hide an existing open record.
        records = project_->Store().Records(tag.data.tag);
        open = project_->Store().OpenRecordOf(tag.data.tag);
    } catch (const std::exception& e) {
        ShowError(StoreFailure(e));
        return;
    }
    // What is typed comes back: first what could not be stored, then the
    // open record, else a new one with the project's tolerance and the
    // technician and reference typed last.
    CheckTyped typed;
    bool adjusted = false;
    // Newer than the open record in the file, because it holds what the last failed write did not
    // get in.
    if (const auto kept = unsaved_.find(key); kept != unsaved_.end()) {
        typed = kept->second.typed;
        adjusted = kept->second.adjusted;
    } else if (open) {
        typed.input = open->input;
        typed.referenceDue = Q(open->referenceDueText);
        adjusted = open->adjusted;
    } else {
        typed.input.tolerance = header_.defaultTolerance;
        typed.input.trace = lastTrace_;
        typed.referenceDue = lastDue_;
        // Before a technician has been typed in this window, the tag's latest record supplies the
        // trace and the due date instead of empty fields.
        if (lastTrace_.technician.empty() && !records.empty()) {
            typed.input.trace = records.back().record.trace;
            typed.referenceDue = Q(records.back().record.referenceDueText);
        }
    }
    // For all three sources: lastTrace_ carries no tag, and the others should name the tag as the
    // project does.
    typed.input.trace.tag = tag.data.tag;
    checkRecordBox_->Load(typed, request, result);
    // A new showing may warn once more; after that, failures show in the dialog's own line.
    warnedThisShowing_ = false;
    TCheckRecordBox::ProjectHooks hooks;
    // The hooks stay with the dialog, which outlives this function, so they hold their own copy of
    // the tag's name. SetProject replaces them at the next opening.
    hooks.typed = [this, name = tag.data.tag](const CheckTyped& t, bool a) { SaveTyped(name, t, a); };
    hooks.closing = [this, name = tag.data.tag](const CheckTyped& t, bool a) { return CloseRecord(name, t, a); };
    checkRecordBox_->SetProject(std::move(hooks), HistoryLines(records, l), PreviousFound(records, l), adjusted);
    // These readings are still not in the file, and the dialog says so from the start. The cause
    // of the failure was not kept, so its place stays blank and the trailing space is trimmed.
    if (const auto kept = unsaved_.find(key); kept != unsaved_.end())
        checkRecordBox_->ShowSaveProblem(Filled(TxtProjectNotSaved, l, {{"%R", ""}}).trimmed());
    CentreOn(checkRecordBox_, this);
    // Blocks until the dialog is closed. The hooks above run during this call, so the file is up
    // to date when the tag is read again below.
    checkRecordBox_->exec();
    const CheckTyped& last = checkRecordBox_->Typed();
    // Technician and reference are offered for the next tag, which saves typing them again along a
    // round. The tag's name is cleared, as it belongs to this one.
    lastTrace_ = last.input.trace;
    lastTrace_.tag.clear();
    lastDue_ = last.referenceDue;
    // Only this tag changed: its row anew, not every tag read again.
    try {
        // Status, verdict and record count may have changed through the hooks. A tag the store no
        // longer has is passed over.
        if (std::optional<project::StoredTag> again = project_->Store().Tag(tag.data.tag))
            model_->UpdateTag(std::move(*again));
    } catch (const std::exception& e) {
        ShowError(StoreFailure(e));
    }
    UpdateSummary();
}

// Stores what is typed as the tag's open record. Does not throw on a failed write: success or
// failure is read from unsaved_, which holds the tag's key exactly while its latest readings are
// not stored.
void ProjectWindow::SaveTyped(const std::string& tag, const CheckTyped& typed, bool adjusted)
{
    project::OpenRecord open;
    open.tag = tag;
    open.input = CheckInputOf(typed, clock_.Now());
    open.referenceDueText = U8(typed.referenceDue);
    open.adjusted = adjusted;
    const std::string key = project::TagKey(tag);
    try {
        project_->SaveOpenRecord(std::move(open));
        // After the write, so a failure cannot lose readings kept from before.
        unsaved_.erase(key);
        checkRecordBox_->ShowSaveProblem({});
    } catch (const std::exception& e) {
        // Kept here, and tried again with the next keystroke.
        unsaved_[key] = {typed, adjusted};
        const QString text = StoreFailure(e);
        checkRecordBox_->ShowSaveProblem(text);
        // One box per showing. With a save tried at each keystroke, a write-protected file would
        // otherwise stop the typing at every letter.
        if (!warnedThisShowing_) {
            warnedThisShowing_ = true;
            MessageBox::Error(checkRecordBox_, Q(Tr(TxtErrorCaption, language_)), text);
        }
    }
}

// Saves once more, then turns the open record into a closed one. False means the record is not
// closed and the readings are held in unsaved_.
bool ProjectWindow::CloseRecord(const std::string& tag, const CheckTyped& typed, bool adjusted)
{
    SaveTyped(tag, typed, adjusted);
    // The record in the file would be older than the readings on the screen, so it must not be
    // closed.
    if (unsaved_.count(project::TagKey(tag)) != 0) {
        // SaveTyped may have stayed silent because it had warned before, but a refused close needs
        // its reason; the text is the one it left in the dialog's line.
        MessageBox::Error(checkRecordBox_, Q(Tr(TxtErrorCaption, language_)),
                          checkRecordBox_->LabelSaveProblem->text());
        return false;
    }
    try {
        project_->CloseOpenRecord(tag);
        return true;
    } catch (const std::exception& e) {
        // Although just saved, the readings are marked as unsaved again, so the next opening shows
        // them with the warning and MayClose tries them before the window closes.
        unsaved_[project::TagKey(tag)] = {typed, adjusted};
        const QString text = StoreFailure(e);
        checkRecordBox_->ShowSaveProblem(text);
        MessageBox::Error(checkRecordBox_, Q(Tr(TxtErrorCaption, language_)), text);
        return false;
    }
}

void ProjectWindow::ImportList(const QString& path)
{
    if (!project_) return;
    const TSprache l = language_;
    BusyLine busy(LabelMessage, Filled(TxtImporting, l, {{"%F", U8(QFileInfo(path).fileName())}}));
    const project::ListFileReading read = project::ReadListFile(QFile::encodeName(path).toStdString(), "", l);
    // A list that does not read is refused before the project is touched.
    if (read.reading.problem != taglist::FileProblem::None) {
        // Ended before the message opens, so the window does not claim to be importing while the
        // user reads it.
        busy.End();
        ShowError(Filled(TxtListNotImported, l, {{"%F", ForBox(path)}, {"%R", ForBox(Q(read.reading.message))}}));
        return;
    }
    project::ImportResult result;
    try {
        result = project_->Import(read.reading.list, read.source);
    } catch (const std::exception& e) {
        busy.End();
        ShowError(StoreFailure(e));
        return;
    }
    QString text = Filled(TxtImported, l,
                          {{"%F", read.source.file},
                           {"%N", std::to_string(result.added)},
                           {"%M", std::to_string(result.updated)},
                           {"%K", std::to_string(result.unchanged)},
                           {"%R", std::to_string(result.leftList)}});
    // Tags that cannot be set and lines skipped are mentioned just when there are some, to keep
    // the usual message short.
    if (!result.unsettable.empty())
        text += u' ' + Filled(TxtImportNotSettable, l, {{"%N", Number(result.unsettable.size())}});
    if (!result.skipped.empty()) text += u' ' + Filled(TxtImportSkipped, l, {{"%N", Number(result.skipped.size())}});
    // Import writes to the store, not to the model, so the table has to be read again; new texts
    // may need wider columns too.
    Refresh();
    FitColumns();
    ShowMessage(text);
}

void ProjectWindow::ExportResults(const QString& path)
{
    if (!project_) return;
    const TSprache l = language_;
    BusyLine busy(LabelMessage, Filled(TxtWriting, l, {{"%F", U8(QFileInfo(path).fileName())}}));
    // Collects both kinds of failure, the text a writer returns and the exception of a read, so
    // that one message at the end covers them.
    std::string failure;
    try {
        const project::ResultsTable table = project::MakeResultsTable(project_->Store(), l);
        const std::string file = QFile::encodeName(path).toStdString();
        // The file name decides: ".csv" in upper or lower case gives CSV, anything else, also a
        // name without an ending, a workbook.
        failure = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? project::SaveResultsCsv(file, table)
                                                                             : project::SaveResultsXlsx(file, table);
        if (failure.empty())
            ShowMessage(Q(taglist::Fill(Tr(project::TxtExported, l),
                                        {{"%F", U8(QFileInfo(path).fileName())}, {"%N", Number(table.rows.size())}})));
    } catch (const std::exception& e) {
        failure = e.what();
    }
    busy.End();
    if (!failure.empty()) ShowError(Filled(TxtNotWritten, l, {{"%F", ForBox(path)}, {"%R", ForBox(Q(failure))}}));
}

void ProjectWindow::MergeProject(const QString& path)
{
    if (!project_) return;
    const TSprache l = language_;
    const QString name = QFileInfo(path).fileName();
    BusyLine busy(LabelMessage, Filled(TxtMerging, l, {{"%F", U8(name)}}));
    project::MergeResult result;
    try {
        // Read only, since the other project is just a source. It is held inside the try block and
        // so released before the table is refreshed.
        project::OpenedStore other =
            project::OpenProjectFile(QFile::encodeName(path).toStdString(), project::OpenMode::ReadOnly);
        result = project_->Merge(*other.store, U8(name));
    } catch (const std::exception& e) {
        busy.End();
        ShowError(StoreFailure(e));
        return;
    }
    QString text = Filled(TxtMerged, l,
                          {{"%F", U8(name)},
                           {"%N", std::to_string(result.tagsAdded)},
                           {"%M", std::to_string(result.recordsAdded)},
                           {"%K", std::to_string(result.confirmationsAdded)}});
    if (!result.conflicts.empty()) {
        QStringList conflicts;
        // Eleven conflicts give the first eight by name and an ellipsis, which keeps the message
        // label from filling the window.
        for (std::size_t i = 0; i < result.conflicts.size() && i < kConflictsNamed; ++i) {
            const project::MergeConflict& c = result.conflicts[i];
            QStringList columns;
            for (const std::string& column : c.columns) columns << Q(column);
            // The tag, and in brackets the columns in which the two projects differ.
            conflicts << Q(c.tag) + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
        }
        if (result.conflicts.size() > kConflictsNamed) conflicts << QStringLiteral("…");
        text += u'\n' + Q(Tr(TxtMergeConflicts, l)) + u' ' + conflicts.join(QStringLiteral("; "));
    }
    Refresh();
    ShowMessage(text);
}

void ProjectWindow::PrintDossier()
{
    if (!project_) return;
    // The dossier is made from the store, so a field still being edited has to be written first.
    SaveHeader();
    QPrinter printer;
    printer.setResolution(report::kPrintResolution);
    printer.setDocName(QFileInfo(path_).completeBaseName());
    if (!PrintDialog::Execute(printer, this)) return;
    // Taken once, after the print dialog, however long that was open; the dossier and the printed
    // date come from this same moment.
    const RecordTime now = clock_.Now();
    const QString date = report::ShortDate(now.date);
    BusyLine busy(LabelMessage, Q(Tr(TxtMakingDossier, language_)));
    project::Dossier dossier;
    try {
        dossier = project::MakeDossier(project_->Store(), language_, now);
    } catch (const std::exception& e) {
        busy.End();
        ShowError(StoreFailure(e));
        return;
    }
    // A PDF with a file name goes through the file writer; the rest, including a PDF printer that
    // asks for its name itself, is drawn through the printer.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        PrintDossierToFile(printer, dossier, date, busy);
    } else {
        busy.End();  // the printer's own dialogs may follow
        PrintDossierOnPrinter(printer, dossier, date);
    }
}

// To a file: whole or not at all, as cx7 --project --pdf writes it.
void ProjectWindow::PrintDossierToFile(const QPrinter& printer, const project::Dossier& dossier, const QString& date,
                                       BusyLine& busy)
{
    const TSprache l = language_;
    int errorNumber = 0;
    const QString fileName = printer.outputFileName();
    // An empty result means written. Otherwise errorNumber tells the cause, and the message is
    // built from it, not from the returned text.
    const QString failure =
        report::WriteDossierPdf(fileName, dossier, date, {printer.pageLayout(), printer.resolution()}, &errorNumber);
    busy.End();
    if (failure.isEmpty()) {
        ShowMessage(Q(taglist::Fill(Tr(project::TxtDossierWritten, l), {{"%F", U8(QFileInfo(fileName).fileName())},
                                                                        {"%N", Number(dossier.tags.size())}})));
        return;
    }
    // Null when there is no ready text for this number.
    const TextPair* known = errorNumber != 0 ? WriteFailureReason(errorNumber) : nullptr;
    // Three cases: 0 is no system error, so a page could not be drawn; a known number gives its
    // own sentence; another one, say 77, is put as a number into the general text.
    const QString reason = errorNumber == 0   ? Q(Tr(TxtPageNotDrawn, l))
                           : known != nullptr ? Q(Tr(*known, l))
                                              : Q(Tr(TxtWriteError, l)).arg(errorNumber);
    ShowError(Filled(TxtNotWritten, l, {{"%F", ForBox(fileName)}, {"%R", U8(reason)}}));
}

void ProjectWindow::PrintDossierOnPrinter(QPrinter& printer, const project::Dossier& dossier, const QString& date)
{
    const TSprache l = language_;
    QPainter painter;
    // Fails when the printer cannot start the job; nothing has been drawn yet, so there is nothing
    // to abort.
    if (!painter.begin(&printer)) {
        ShowError(Q(Tr(TxtPrinterNotStarted, l)));
        return;
    }
    bool complete = false;
    try {
        complete = report::DrawDossier(painter, printer, dossier, date);
        // A broken job leaves nothing half-printed in the spooler.
        if (!complete) printer.abort();
        // end stands first on purpose: with complete in front, a failed drawing would skip it and
        // leave the painter active. Its own failure counts too, as the job is finished there.
        complete = painter.end() && complete;
    } catch (const std::exception&) {
        // Aborted before end, which would otherwise complete the job with the pages drawn so far.
        // complete is still false, so the message below follows.
        printer.abort();
        painter.end();
    }
    // The printer can report an error although every page was drawn, so its state is asked as
    // well.
    if (!complete || printer.printerState() == QPrinter::Error) ShowError(Q(Tr(TxtPrintFailed, l)));
}

void ProjectWindow::ShowMessage(const QString& text)
{
    LabelMessage->setText(text);
}

void ProjectWindow::ShowError(const QString& text)
{
    // A window that is not shown yet, as while its first project is being opened, cannot carry the
    // box, so the parent does.
    MessageBox::Error(isVisible() ? this : parentWidget(), Q(Tr(TxtErrorCaption, language_)), text);
}

QString ProjectWindow::StoreFailure(const std::exception& error) const
{
    // Takes the text of the exception, shortened for a box, because a store's message can be long.
    return Filled(TxtProjectNotSaved, language_, {{"%R", ForBox(Q(error.what()))}});
}

}  // namespace cx7::ui
