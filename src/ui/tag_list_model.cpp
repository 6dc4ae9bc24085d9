/*
 * Turns a tag list and its results into table cells and answers the view from them. rows_ keeps
 * the rows in the order of the list, sorted_ holds indices into rows_ in the order of the chosen
 * column, and shown_ holds those of sorted_ that pass the filter. New rows or another order
 * rebuild both index vectors, sorting first because filtering walks sorted_; a new filter rebuilds
 * only shown_. A row number from the view is a position in shown_ and has to go through it to
 * reach rows_.
 */
#include "ui/tag_list_model.h"

#include <QBrush>
#include <QColor>
#include <QStringMatcher>
#include <QTextDocument>
#include <algorithm>
#include <numeric>

#include "qtutil/strings.h"
#include "taglist/project_texts.h"
#include "taglist/results_csv.h"
#include "taglist/taglist_texts.h"
#include "ui/row_order.h"

namespace cx7::ui {

namespace {

using namespace cx7::taglist;

// Line breaks, TABs and other control characters of a cell as blanks: a
// table cell is one line.
QString OneLine(QString text)
{
    // Each control character gives one blank, so "A\r\nB" becomes "A", two blanks and "B".
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text;
}

// Green: a setting; yellow: a setting, but the row needs a look (its tag);
// red: no setting.
QColor StatusColour(RowStatus status)
{
    switch (status) {
        case RowStatus::Ok:
            return {198, 239, 206};
        case RowStatus::DuplicateTag:
        case RowStatus::MissingTag:
            return {255, 235, 156};
        default:
            break;
    }
    return {255, 199, 206};
}

// In the order of ColumnId, since headerData() picks by the column's number. An entry left out
// would leave a null pointer at the end, which headerData() would dereference.
constexpr std::array<const TextPair*, TagListModel::kColumnCount> kHeadings{
    &TxtColLine, &TxtColTag, &TxtColDescription, &TxtColInput, &TxtColOutput, &TxtColSwitches, &TxtColStatus};

}  // namespace

TagListModel::TagListModel(QObject* parent) : QAbstractTableModel(parent) {}

// Pairs rows and results by position and stops at the shorter of the two. An index into rows_ is
// therefore also one into list.rows, which is what ListRow() hands out.
void TagListModel::SetRows(const TagList& list, const std::vector<TagResult>& results, TSprache language)
{
    beginResetModel();
    language_ = language;
    rows_.clear();
    rows_.reserve(results.size());
    for (std::size_t i = 0; i < list.rows.size() && i < results.size(); ++i) {
        const TagRow& row = list.rows[i];
        const TagResult& r = results[i];
        Row out;
        out.line = row.line;
        out.status = r.status;
        out.message = OneLine(Q(r.message));
        out.cells[Line] = QString::number(row.line);
        out.cells[Tag] = OneLine(Q(row.tag));
        out.cells[Description] = OneLine(Q(list.Cell(row, Column::Description)));
        out.cells[Input] = OneLine(Q(r.inputText));
        out.cells[Output] = OneLine(Q(r.outputText));
        if (r.switches) out.cells[Switches] = Q(SwitchGroupsText(*r.switches));
        out.cells[Status] = Q(RowStatusText(r.status, language));
        if (!out.message.isEmpty()) out.cells[Status] += QStringLiteral(": ") + out.message;
        // The cells are one line each, so a text found spans no two of them.
        for (const QString& cell : out.cells) out.found += cell.toCaseFolded() + u'\n';
        rows_.push_back(std::move(out));
    }
    SortRows();
    FilterRows();
    endResetModel();
}

void TagListModel::SetFilter(const QString& text, bool problemsOnly)
{
    const QString find = text.toCaseFolded();
    // The text is compared folded, so a change from "ab" to "AB" ends here. A reset would make the
    // view drop its selection for nothing.
    if (find == find_ && problemsOnly == problemsOnly_) return;
    beginResetModel();
    find_ = find;
    problemsOnly_ = problemsOnly;
    FilterRows();
    endResetModel();
}

void TagListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kColumnCount) return;
    // Sent before the persistent indexes are read, as a selection model may make its own in answer
    // to it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current row stay on their rows.
    const QModelIndexList before = persistentIndexList();
    // Positions change with the order, so each index is first noted as its row of the list, while
    // shown_ still has the old order.
    std::vector<int> listRows;
    listRows.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) listRows.push_back(ListRow(index.row()));
    sortColumn_ = column;
    sortOrder_ = order;
    SortRows();
    FilterRows();
    // The reverse of shown_: for shown_ = {2, 0, 1} it becomes {1, 2, 0}, so row 0 of the list is
    // now at position 1. Rows the filter hides keep -1.
    std::vector<int> shownAt(rows_.size(), -1);
    for (std::size_t i = 0; i < shown_.size(); ++i) shownAt[static_cast<std::size_t>(shown_[i])] = static_cast<int>(i);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int at = listRows[static_cast<std::size_t>(i)] < 0
                           ? -1
                           : shownAt[static_cast<std::size_t>(listRows[static_cast<std::size_t>(i)])];
        after.push_back(at < 0 ? QModelIndex() : index(at, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Stable, so rows alike stay in the order of their lines.
void TagListModel::SortRows()
{
    // Starts from the list's order each time, so the result does not depend on the columns sorted
    // before.
    sorted_.resize(rows_.size());
    std::iota(sorted_.begin(), sorted_.end(), 0);
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    if (sortColumn_ == Line) {
        SortRowsBy(sorted_, descending, [&](int row) { return rows_[static_cast<std::size_t>(row)].line; });
        return;
    }
    const auto column = static_cast<std::size_t>(sortColumn_);
    SortRowsByText(sorted_, descending, rows_,
                   [column](const Row& row) -> const QString& { return row.cells[column]; });
}

void TagListModel::FilterRows()
{
    shown_.clear();
    shown_.reserve(sorted_.size());
    // Case counts here because find_ and found are both folded already.
    const QStringMatcher matcher(find_, Qt::CaseSensitive);
    for (const int i : sorted_) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        if (problemsOnly_ && row.status == RowStatus::Ok) continue;
        if (!find_.isEmpty() && matcher.indexIn(row.found) < 0) continue;
        shown_.push_back(i);
    }
}

// Reads shown_, so an answer holds only until the next sort, filter or SetRows().
int TagListModel::ListRow(int shownRow) const
{
    if (shownRow < 0 || static_cast<std::size_t>(shownRow) >= shown_.size()) return -1;
    return shown_[static_cast<std::size_t>(shownRow)];
}

int TagListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int TagListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant TagListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) return {};
    const Row& row = rows_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(index.row())])];
    switch (role) {
        case Qt::DisplayRole:
            // Lines sort as numbers.
            if (index.column() == Line) return QVariant::fromValue<qlonglong>(row.line);
            return row.cells[static_cast<std::size_t>(index.column())];
        case Qt::ToolTipRole:
            // A tooltip would take a message that quotes a cell for rich text.
            if (index.column() != Status || row.message.isEmpty()) return {};
            return Qt::convertFromPlainText(row.message, Qt::WhiteSpaceNormal);
        case Qt::BackgroundRole:
            return index.column() == Status ? QBrush(StatusColour(row.status)) : QVariant();
        case Qt::ForegroundRole:
            // The status colours are pale, so the text is black even where the palette's own text
            // is light.
            return index.column() == Status ? QBrush(Qt::black) : QVariant();
        case Qt::TextAlignmentRole:
            return index.column() == Line ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        case kStatusRole:
            return static_cast<int>(row.status);
        default:
            return {};
    }
}

QVariant TagListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) return {};
    // Looked up at each call, so the reset in SetRows() is enough to bring the headings into a new
    // language.
    return Q(Tr(*kHeadings[static_cast<std::size_t>(section)], language_));
}

}  // namespace cx7::ui
