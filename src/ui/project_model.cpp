/*
 * Turns the project's tags into rows of ready-made text and shows a sorted, filtered part of them
 * without moving the rows themselves. rows_ keeps the order in which the tags came in; SortRows
 * writes positions of rows_ into sorted_, and FilterRows copies those that pass into shown_, so a
 * view row is read as rows_[shown_[row]]. SortRows therefore has to run before FilterRows when
 * rows or sort column change, while a new filter needs FilterRows alone. sorted_ and shown_ are
 * rebuilt between the reset or layout signals, because the view's indexes count in shown_.
 */
#include "ui/project_model.h"

#include <QBrush>
#include <QStringMatcher>
#include <QTextDocument>
#include <algorithm>
#include <numeric>

#include "project/project_texts.h"
#include "project/setting.h"
#include "qtutil/strings.h"
#include "taglist/project_texts.h"
#include "taglist/results_csv.h"
#include "taglist/taglist_texts.h"
#include "ui/row_order.h"

namespace cx7::ui {

namespace {

using project::TagStatus;

// Line breaks, TABs and other control characters of a cell as blanks: a
// table cell is one line.
QString OneLine(QString text)
{
    // One blank per control character, so the length stays: "A\r\nB" becomes "A", two blanks, "B".
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text;
}

// In the order of ColumnId, as headerData indexes it by column. A missing entry would still
// compile and leave a null pointer at the end, which headerData would dereference.
constexpr std::array<const TextPair*, ProjectModel::kColumnCount> kHeadings{
    &taglist::TxtColTag,        &taglist::TxtColDescription, &taglist::TxtColInput,       &taglist::TxtColOutput,
    &taglist::TxtColSwitches,   &taglist::TxtColStatus,      &project::TxtColLastVerdict, &project::TxtColDate,
    &project::TxtColTechnician, &project::TxtColRecords};

QString SwitchesCell(const std::string& code)
{
    // A code that yields no switch states leaves the cell empty.
    const std::optional<SwitchStates> switches = project::SwitchesOf(code);
    return switches ? Q(taglist::SwitchGroupsText(*switches)) : QString();
}

}  // namespace

// Light colours that black text reads on: what is done green, what failed
// red, what waits yellow, what cannot be set grey.
QColor StatusColour(TagStatus status)
{
    switch (status) {
        case TagStatus::NotSettable:
            return {217, 217, 217};
        case TagStatus::ToDo:
            return {255, 255, 255};
        case TagStatus::Set:
            return {189, 215, 238};
        case TagStatus::Passed:
            return {198, 239, 206};
        case TagStatus::Failed:
            return {255, 199, 206};
        case TagStatus::Incomplete:
            return {255, 235, 156};
    }
    return {255, 255, 255};
}

ProjectModel::ProjectModel(QObject* parent) : QAbstractTableModel(parent) {}

// The status and verdict cells hold translated words, so language_ must be set before this runs,
// and another language means making the rows again through SetTags.
ProjectModel::Row ProjectModel::MakeRow(project::StoredTag tag) const
{
    Row out;
    // d and s refer into tag, which is why tag is moved into the row last; moved earlier, the
    // cells would be read from an emptied tag.
    const project::TagData& d = tag.data;
    const project::TagSummary& s = tag.summary;
    out.key = project::TagKey(d.tag);
    out.cells[Tag] = OneLine(Q(d.tag));
    out.cells[Description] = OneLine(Q(d.description));
    out.cells[Input] = OneLine(Q(d.inputText));
    out.cells[Output] = OneLine(Q(d.outputText));
    out.cells[Switches] = SwitchesCell(d.switchCode);
    out.cells[Status] = Q(project::StatusText(s.status, language_));
    // The mark is part of the cell's text, so Find matches it; sorting by status goes by the
    // status value and is not affected.
    if (!d.inList) out.cells[Status] += QStringLiteral(" (") + Q(Tr(project::TxtNotInList, language_)) + u')';
    out.cells[Verdict] = Q(project::VerdictWord(s.lastVerdict, language_));
    // With no date the cell stays empty instead of holding the lone blank between date and time.
    if (!s.lastDate.empty()) out.cells[Date] = Q(s.lastDate + ' ' + s.lastTime);
    out.cells[Technician] = OneLine(Q(s.lastTechnician));
    out.cells[Records] = QString::number(s.records);
    // The cells are one line each, so a text found spans no two of them.
    for (const QString& cell : out.cells) out.found += cell.toCaseFolded() + u'\n';
    out.tag = std::move(tag);
    return out;
}

void ProjectModel::SetTags(std::vector<project::StoredTag> tags, TSprache language)
{
    beginResetModel();
    // Before the loop, as MakeRow translates with it. The sort column and the filter are kept and
    // applied to the new rows.
    language_ = language;
    rows_.clear();
    rows_.reserve(tags.size());
    for (project::StoredTag& tag : tags) rows_.push_back(MakeRow(std::move(tag)));
    SortRows();
    FilterRows();
    endResetModel();
}

// One tag changed (a record typed or closed): its row anew, in its place
// while the sorted column and the filter still put it there.
void ProjectModel::UpdateTag(project::StoredTag tag)
{
    const std::string key = project::TagKey(tag.data.tag);
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.key == key; });
    // A key that is not in rows_ changes nothing; new tags come in through SetTags.
    if (row == rows_.end()) return;
    Row updated = MakeRow(std::move(tag));
    // Unsorted (-1), a row cannot move. Sorted by Records, a count going from 2 to 3 changes the
    // cell and forces a new sort; sorted by Tag, the same change leaves the row in its place.
    const bool samePlace = sortColumn_ < 0 || updated.cells[static_cast<std::size_t>(sortColumn_)] ==
                                                  row->cells[static_cast<std::size_t>(sortColumn_)];
    // Compares the old and the new row on both halves of the filter, text and status, so it has to
    // be worked out before the old row is overwritten below.
    const bool sameFilter =
        updated.found.contains(find_) == row->found.contains(find_) &&
        ((statuses_ & MaskOf(updated.tag.summary.status)) != 0) == ((statuses_ & MaskOf(row->tag.summary.status)) != 0);
    *row = std::move(updated);
    if (samePlace && sameFilter) {
        // -1 for a row the filter hides: its data is up to date and there is nothing to repaint.
        const int shown = ShownAt(static_cast<int>(row - rows_.begin()));
        if (shown >= 0) emit dataChanged(index(shown, 0), index(shown, kColumnCount - 1));
        return;
    }
    beginResetModel();
    SortRows();
    FilterRows();
    endResetModel();
}

void ProjectModel::SetFilter(const QString& text, StatusMask statuses)
{
    const QString find = text.toCaseFolded();
    // Compared after folding, so going from "PT" to "pt" costs no reset.
    if (find == find_ && statuses == statuses_) return;
    beginResetModel();
    find_ = find;
    statuses_ = statuses;
    FilterRows();
    endResetModel();
}

const project::StoredTag* ProjectModel::TagAt(int shownRow) const
{
    if (shownRow < 0 || static_cast<std::size_t>(shownRow) >= shown_.size()) return nullptr;
    // The pointer leads into rows_: SetTags invalidates it and UpdateTag can overwrite what it
    // points to, so copy the tag to keep it longer.
    return &rows_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(shownRow)])].tag;
}

int ProjectModel::ShownRowOf(std::string_view tagKey) const
{
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (rows_[static_cast<std::size_t>(shown_[i])].key == tagKey) return static_cast<int>(i);
    return -1;
}

std::array<int, project::kTagStatusCount> ProjectModel::Counts() const
{
    std::array<int, project::kTagStatusCount> counts{};
    for (const Row& row : rows_) ++counts[static_cast<std::size_t>(row.tag.summary.status)];
    return counts;
}

void ProjectModel::sort(int column, Qt::SortOrder order)
{
    // -1 is let through, as it brings back the project's order.
    if (column < -1 || column >= kColumnCount) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current row stay on their tags.
    const QModelIndexList before = persistentIndexList();
    // Sorting does not change positions in rows_, so they identify the tags across it. With shown_
    // {4, 7, 2}, an index on row 1 is noted as 7; if shown_ becomes {7, 2, 4}, that index moves to
    // row 0. An index without a valid row is noted as -1 and ends up invalid.
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        rows.push_back(index.row() >= 0 && static_cast<std::size_t>(index.row()) < shown_.size()
                           ? shown_[static_cast<std::size_t>(index.row())]
                           : -1);
    sortColumn_ = column;
    sortOrder_ = order;
    SortRows();
    FilterRows();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int at = ShownAt(rows[static_cast<std::size_t>(i)]);
        after.push_back(at < 0 ? QModelIndex() : index(at, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ProjectModel::ShownAt(int row) const
{
    if (row < 0) return -1;
    const auto found = std::find(shown_.begin(), shown_.end(), row);
    return found == shown_.end() ? -1 : static_cast<int>(found - shown_.begin());
}

// Stable, so tags alike stay in the project's order. Records sort as numbers.
void ProjectModel::SortRows()
{
    sorted_.resize(rows_.size());
    std::iota(sorted_.begin(), sorted_.end(), 0);
    if (sortColumn_ < 0) return;
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    // Both sort by value, not by cell text: as text "10" would come before "2", and the statuses
    // would change their order with the language.
    if (sortColumn_ == Records || sortColumn_ == Status) {
        const auto key = [&](int i) {
            const project::TagSummary& s = rows_[static_cast<std::size_t>(i)].tag.summary;
            return sortColumn_ == Records ? s.records : static_cast<int>(s.status);
        };
        SortRowsBy(sorted_, descending, key);
        return;
    }
    const auto column = static_cast<std::size_t>(sortColumn_);
    SortRowsByText(sorted_, descending, rows_,
                   [column](const Row& row) -> const QString& { return row.cells[column]; });
}

void ProjectModel::FilterRows()
{
    shown_.clear();
    shown_.reserve(sorted_.size());
    // Case-sensitive is enough, since find_ and the row's text are both folded already.
    const QStringMatcher matcher(find_, Qt::CaseSensitive);
    for (const int i : sorted_) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        // The cheap status test first, which spares the text search for rows that are out anyway.
        if ((statuses_ & MaskOf(row.tag.summary.status)) == 0) continue;
        if (!find_.isEmpty() && matcher.indexIn(row.found) < 0) continue;
        shown_.push_back(i);
    }
}

int ProjectModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ProjectModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ProjectModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) return {};
    const Row& row = rows_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(index.row())])];
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return row.cells[column];
        case Qt::ToolTipRole:
            // The reason a tag cannot be set; plain text, never rich text.
            if (index.column() != Status || row.tag.data.message.empty()) return {};
            return Qt::convertFromPlainText(OneLine(Q(row.tag.data.message)), Qt::WhiteSpaceNormal);
        case Qt::BackgroundRole:
            return index.column() == Status ? QBrush(StatusColour(row.tag.summary.status)) : QVariant();
        case Qt::ForegroundRole:
            return index.column() == Status ? QBrush(Qt::black) : QVariant();
        case Qt::TextAlignmentRole:
            return index.column() == Records ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        case kStatusRole:
            return static_cast<int>(row.tag.summary.status);
        default:
            return {};
    }
}

QVariant ProjectModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) return {};
    return Q(Tr(*kHeadings[static_cast<std::size_t>(section)], language_));
}

}  // namespace cx7::ui
