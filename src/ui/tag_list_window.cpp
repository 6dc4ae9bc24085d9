/*
 * Reads a tag list from a file, evaluates its rows and shows them in a window, from which a row
 * can be handed to the takeRow callback and the whole list printed or saved as CSV. Open() is the
 * way in: it reads and evaluates into locals and replaces the members only when both succeeded.
 * From then on results_[i] belongs to list_.rows[i], and rows picked in the grid are led back to
 * that index through the model. Filter and sorting touch only the model, so printing and saving
 * work on the full list in its own order.
 */
#include "ui/tag_list_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "fileio/whole_file.h"
#include "qtutil/strings.h"
#include "report/project_report.h"
#include "report/report.h"
#include "taglist/project_texts.h"
#include "taglist/results_csv.h"
#include "taglist/taglist_texts.h"
#include "texts/messages.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/printing.h"
#include "ui/tag_list_model.h"
#include "ui/widget_factory.h"

namespace cx7::ui {

namespace {

using namespace cx7::taglist;

constexpr int kProgressDelayMs = 500;
// Each step lets the dialog handle events, which is too slow to do for every row. A list of 1000
// rows steps at 0, 256, 512 and 768 and once more at its end, so a cancel is noticed at most 256
// rows late.
constexpr int kRowsPerProgressStep = 256;
constexpr int kWidestDescription = 280;
constexpr QSize kWindowSize{960, 640};
// A path or a message in a message box, at most: longer ones are cut in the
// middle, so that the box stays on a small screen.
constexpr qsizetype kBoxTextChars = 300;

// A progress dialog that appears only when the work takes longer than half
// a second.
class Progress {
public:
    Progress(QWidget* parent, const QString& label, TSprache language, int maximum)
        : dialog_(label, Q(Tr(TxtCancel, language)), 0, maximum, parent)
    {
        dialog_.setObjectName("TagListProgress");
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(kProgressDelayMs);
        dialog_.setValue(0);
    }
    // False once the user cancelled.
    bool Step(int value)
    {
        // For a modal dialog setValue() also processes events; without these calls a click on
        // Cancel would not arrive while the work runs.
        dialog_.setValue(value);
        return !dialog_.wasCanceled();
    }
    // For pages: the count is known once the first is drawn. False once the
    // user cancelled.
    bool Page(int page, int pages)
    {
        // The maximum goes first, because the dialog starts with a stand-by maximum of 1. Page 3
        // of 10 sets the value 2, and page 10 sets 9: the value stays below the maximum, at which
        // the dialog would reset and hide itself.
        dialog_.setMaximum(pages);
        cancelled_ = !Step(page - 1);
        return !cancelled_;
    }
    // Tells, after the report code has returned, whether it stopped because of the user. Only
    // Page() records this; a cancel seen by Step() alone shows in its return value.
    bool Cancelled() const { return cancelled_; }

private:
    QProgressDialog dialog_;
    bool cancelled_ = false;
};

QString Filled(const TextPair& pair, TSprache language,
               std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    return Q(Fill(Tr(pair, language), values));
}

// A text for a message box: within kBoxTextChars characters, cut in the
// middle; the start and the end (a file's name) stay.
std::string ForBox(const QString& text)
{
    if (text.size() <= kBoxTextChars) return U8(text);
    // Of 400 characters the first 150 and the last 150 stay, and the 100 between them give way to
    // the dots.
    const qsizetype half = kBoxTextChars / 2;
    return U8(text.left(half) + QStringLiteral(" … ") + text.right(half));
}

std::string ForBox(std::string_view text)
{
    // Goes through the QString overload, so the limit counts QString characters and not the bytes
    // of the text.
    return ForBox(Q(text));
}

}  // namespace

// The texts come after the controls they are written to. No list is open yet, so the title is
// filled with an empty file name and the summary counts no rows.
TagListWindow::TagListWindow(QWidget* parent, std::function<void(const Request&)> takeRow, const Clock& clock)
    : QWidget(parent, Qt::Window), clock_(clock), takeRow_(std::move(takeRow))
{
    setObjectName("TagListWindow");
    CreateControls();
    ApplyTexts();
    ResizeWithinScreen(this, parent, kWindowSize);
}

TagListWindow::~TagListWindow() = default;

void TagListWindow::CreateControls()
{
    model_ = new TagListModel(this);
    model_->setObjectName("TagListModel");

    LabelFilter = Make<QLabel>(this, "LabelFilter");
    LabelFilter->setTextFormat(Qt::PlainText);
    EditFilter = Make<QLineEdit>(this, "EditFilter");
    EditFilter->setClearButtonEnabled(true);
    LabelFilter->setBuddy(EditFilter);
    CheckProblems = Make<QCheckBox>(this, "CheckProblems");

    GridTags = MakeLongTable(this, "GridTags");
    GridTags->setModel(model_);
    GridTags->sortByColumn(TagListModel::Line, Qt::AscendingOrder);

    LabelSummary = Make<QLabel>(this, "LabelSummary");
    LabelSummary->setTextFormat(Qt::PlainText);
    ButtonPrintAll = Make<QPushButton>(this, "ButtonPrintAll");
    ButtonSaveCsv = Make<QPushButton>(this, "ButtonSaveCsv");
    ButtonClose = Make<QPushButton>(this, "ButtonClose");

    auto* top = new QHBoxLayout;
    top->addWidget(LabelFilter);
    top->addWidget(EditFilter, 1);
    top->addWidget(CheckProblems);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonPrintAll);
    buttons->addWidget(ButtonSaveCsv);
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(GridTags, 1);
    layout->addWidget(LabelSummary);
    layout->addLayout(buttons);

    // Both signals end in ApplyFilter(), which reads both controls itself, so it does not matter
    // which of them changed. Clearing the field from code, as Open() does, arrives here too.
    connect(EditFilter, &QLineEdit::textChanged, this, &TagListWindow::ApplyFilter);
    connect(CheckProblems, &QCheckBox::toggled, this, &TagListWindow::ApplyFilter);
    connect(EditFilter, &QLineEdit::returnPressed, this, &TagListWindow::GoToFirstRow);
    connect(GridTags, &QTableView::activated, this, &TagListWindow::TakeRow);
    // A plain QWidget window does not close on Escape by itself, as a dialog would.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName("ShortcutClose");
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(ButtonPrintAll, &QPushButton::clicked, this, &TagListWindow::PrintAll);
    connect(ButtonSaveCsv, &QPushButton::clicked, this, &TagListWindow::SaveCsv);
    connect(ButtonClose, &QPushButton::clicked, this, &QWidget::close);
}

// Runs again for every list shown, not only for a new language, because the title carries the
// file's name. It ends with the summary, so the model must already hold the current rows.
void TagListWindow::ApplyTexts()
{
    const TSprache l = settings_.language;
    setWindowTitle(Filled(TxtTagListWindowTitle, l, {{"%F", U8(QFileInfo(path_).fileName())}}));
    LabelFilter->setText(Q(Tr(TxtTagListFilterLabel, l)));
    EditFilter->setPlaceholderText(Q(Tr(TxtTagListFilterHint, l)));
    CheckProblems->setText(Q(Tr(TxtTagListProblemsOnly, l)));
    ButtonPrintAll->setText(Q(Tr(TxtPrintAll, l)));
    ButtonSaveCsv->setText(Q(Tr(TxtSaveCsv, l)));
    ButtonClose->setText(Q(Tr(TxtClose, l)));
    UpdateSummary();
}

// Returns false when the user cancelled; results then holds only the rows done so far. Callers
// therefore pass a local vector and move it into results_ only on true.
bool TagListWindow::Evaluate(const TagList& list, const RunSettings& settings, std::vector<TagResult>& results)
{
    const int rows = static_cast<int>(list.rows.size());
    // During the first Open() this window may not be on the screen yet; the dialog then belongs to
    // the parent window.
    Progress progress(isVisible() ? this : parentWidget(), Q(Tr(TxtReadingTagList, settings.language)),
                      settings.language, rows);
    results.clear();
    results.reserve(list.rows.size());
    TagEvaluator evaluator(list, settings);
    for (const TagRow& row : list.rows) {
        const int done = static_cast<int>(results.size());
        if (done % kRowsPerProgressStep == 0 && !progress.Step(done)) return false;
        results.push_back(evaluator.Evaluate(row));
    }
    progress.Step(rows);
    return true;
}

bool TagListWindow::Open(const QString& path, const RunSettings& settings)
{
    // A pipe or a device would keep the window waiting: only files are read.
    TagListReading reading =
        ReadTagListFile(QFile::encodeName(path).toStdString(), settings.language, fileio::ReadableFiles::RegularOnly);
    // The list shown before, if there is one, stays as it was: no member has been touched up to
    // here.
    if (reading.problem != FileProblem::None) {
        MessageBox::Error(
            isVisible() ? this : parentWidget(), Q(Tr(TxtErrorCaption, settings.language)),
            Filled(TxtTagListNotOpened, settings.language, {{"%F", ForBox(path)}, {"%R", ForBox(reading.message)}}));
        return false;
    }
    std::vector<TagResult> results;
    // A cancel is the user's own wish and gets no message; the old list stays here too.
    if (!Evaluate(reading.list, settings, results)) return false;
    // These four change together. List and results are matched by index, and the language and the
    // path go into the texts, the report and the CSV file.
    list_ = std::move(reading.list);
    results_ = std::move(results);
    settings_ = settings;
    path_ = path;
    // What was looked for in the last list means nothing in this one.
    EditFilter->clear();
    // Must follow the clearing of the field: that may run ApplyFilter() while the model still has
    // the old rows, and the summary written then is replaced here. The check box keeps its state,
    // so the new list may open with only its problem rows.
    ShowRows();
    return true;
}

// The results carry texts of their own, such as the messages, so the rows are evaluated again in
// the new language. An empty list skips this. If the user cancels, the old results stay complete
// with their old texts, while the window's own texts change all the same.
void TagListWindow::SetLanguage(TSprache language)
{
    if (language == settings_.language) return;
    RunSettings settings = settings_;
    settings.language = language;
    std::vector<TagResult> results;
    if (!list_.rows.empty() && Evaluate(list_, settings, results)) results_ = std::move(results);
    settings_ = settings;
    ShowRows();
}

// The columns are measured after the model has its new rows, and the texts come last because the
// summary asks the model how many rows it shows.
void TagListWindow::ShowRows()
{
    model_->SetRows(list_, results_, settings_.language);
    GridTags->resizeColumnsToContents();
    // A description column 500 pixels wide is cut to 280, one of 200 stays; a single long text
    // would otherwise push the columns after it out of view.
    if (GridTags->columnWidth(TagListModel::Description) > kWidestDescription)
        GridTags->setColumnWidth(TagListModel::Description, kWidestDescription);
    ApplyTexts();
}

void TagListWindow::UpdateSummary()
{
    const TSprache l = settings_.language;
    const std::size_t total = results_.size();
    // With 3 of 120 rows left by the filter, %N becomes 3 and %M becomes 120. The wording goes by
    // the total, not by the rows shown, and the summary text before it also covers all results.
    const QString shown = Filled(ForCount(total, TxtTagListShownOfOne, TxtTagListShown), l,
                                 {{"%N", std::to_string(model_->rowCount())}, {"%M", std::to_string(total)}});
    LabelSummary->setText(Q(SummaryText(results_, l)) + QLatin1Char(' ') + shown);
}

void TagListWindow::ApplyFilter()
{
    model_->SetFilter(EditFilter->text(), CheckProblems->isChecked());
    UpdateSummary();
}

// Enter in the filter field leads into the grid. With the focus there and a current row set, the
// next Enter can activate that row and so reach TakeRow().
void TagListWindow::GoToFirstRow()
{
    if (model_->rowCount() == 0) return;
    const QModelIndex first = model_->index(0, TagListModel::Tag);
    GridTags->setCurrentIndex(first);
    GridTags->scrollTo(first);
    GridTags->setFocus(Qt::ShortcutFocusReason);
}

void TagListWindow::TakeRow(const QModelIndex& index)
{
    // The view counts only the rows it shows: if the filter keeps rows 4 and 9 of the list,
    // activating the second gives index.row() 1 and ListRow() 9.
    const int row = model_->ListRow(index.row());
    if (row < 0 || static_cast<std::size_t>(row) >= results_.size()) return;
    const TagResult& r = results_[static_cast<std::size_t>(row)];
    // A row that was not read completely would calculate something else.
    if (!r.calculated) {
        const std::string line = std::to_string(list_.rows[static_cast<std::size_t>(row)].line);
        ShowError(Filled(TxtRowNotCalculated, settings_.language, {{"%N", line}, {"%R", ForBox(r.message)}}));
        return;
    }
    // The callback may be empty, and calling an empty std::function throws.
    if (takeRow_) takeRow_(r.request);
}

void TagListWindow::PrintAll()
{
    QPrinter printer;
    if (!ChoosePrinter(printer, this)) return;
    const QString date = report::ShortDate(clock_.Now().date);
    // Built only after a printer was chosen, so backing out of the dialog costs nothing. It takes
    // the full list and results, whatever the filter hides.
    const report::ProjectReport project =
        report::MakeProjectReport(list_, results_, QFileInfo(path_).fileName(), date, settings_.language);
    if (PrintsToFile(printer))
        PrintToFile(printer, project);
    else
        PrintOnPrinter(printer, project);
}

// Print to file: whole or not at all, as cx7 --tags --pdf writes it.
void TagListWindow::PrintToFile(const QPrinter& printer, const report::ProjectReport& project)
{
    const TSprache l = settings_.language;
    // The maximum of 1 only holds until the first call of Page() brings the real number of pages.
    Progress progress(this, Q(Tr(TxtPrintingReport, l)), l, 1);
    int errorNumber = 0;
    const QString fileName = printer.outputFileName();
    const QString failure =
        report::WriteProjectReportPdf(fileName, project, {printer.pageLayout(), printer.resolution()}, &errorNumber,
                                      [&progress](int page, int pages) { return progress.Page(page, pages); });
    // A cancel also ends the writing early, so it is asked for separately and passes without an
    // error message.
    if (failure.isEmpty() || progress.Cancelled()) return;
    ShowError(ReportNotWrittenText(Q(ForBox(fileName)), errorNumber, l));
}

void TagListWindow::PrintOnPrinter(QPrinter& printer, const report::ProjectReport& project)
{
    const TSprache l = settings_.language;
    // Made once the printer has started, so that no progress shows beside
    // the message that it could not.
    std::optional<Progress> progress;
    const PrintJob job = PrintPages(printer, [&](QPainter& painter) {
        progress.emplace(this, Q(Tr(TxtPrintingReport, l)), l, 1);
        return report::DrawProjectReport(painter, printer, project,
                                         [&progress](int page, int pages) { return progress->Page(page, pages); });
    });
    // progress is empty when the drawing never began, so it is tested before use; the problem of
    // the job is then reported below.
    if (progress && progress->Cancelled()) return;
    // A null pointer means that there is nothing to report.
    if (const TextPair* problem = PrintJobProblem(job)) ShowError(Q(Tr(*problem, l)));
}

void TagListWindow::SaveCsv()
{
    const TSprache l = settings_.language;
    const QFileInfo source(path_);
    // Proposes a name beside the source: "plant/list.v2.csv" gives "plant/list.v2", then the
    // suffix in the current language, then ".csv". Only the last extension is dropped.
    const QString suggested =
        source.dir().filePath(source.completeBaseName() + Q(Tr(TxtResultsFileSuffix, l)) + QStringLiteral(".csv"));
    const QString fileName = FileDialog::Save(this, Q(Tr(TxtSaveCsvCaption, l)), suggested, Q(Tr(TxtCsvFilter, l)));
    // An empty name means that the dialog was cancelled.
    if (fileName.isEmpty()) return;
    int errorNumber = 0;
    const std::string failure =
        SaveResultsCsv(QFile::encodeName(fileName).toStdString(), list_, results_, l, &errorNumber);
    if (failure.empty()) return;
    // Without an error number the results were too large to be written.
    const std::string reason = errorNumber != 0 ? U8(WriteFailureText(errorNumber, l)) : failure;
    ShowError(Filled(TxtCsvNotWritten, l, {{"%F", ForBox(fileName)}, {"%R", reason}}));
}

// The box belongs to this window, so this suits actions started from it. Open() picks the parent
// itself because it can fail before the window is shown.
void TagListWindow::ShowError(const QString& text)
{
    MessageBox::Error(this, Q(Tr(TxtErrorCaption, settings_.language)), text);
}

}  // namespace cx7::ui
