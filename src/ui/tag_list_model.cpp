#include "ui/tag_list_model.h"

#include <QBrush>
#include <QColor>
#include <QTextDocument>

#include "qtutil/strings.h"
#include "taglist/project_texts.h"
#include "taglist/results_csv.h"
#include "taglist/taglist_texts.h"

namespace cx7::ui {

namespace {

using namespace cx7::taglist;

// Line breaks, TABs and other control characters of a cell as blanks: a
// table cell is one line.
QString OneLine(QString text)
{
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

constexpr std::array<const TextPair*, TagListModel::kColumnCount> kHeadings{
    &TxtColLine, &TxtColTag, &TxtColDescription, &TxtColInput, &TxtColOutput, &TxtColSwitches, &TxtColStatus};

}  // namespace

TagListModel::TagListModel(QObject* parent) : QAbstractTableModel(parent) {}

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
        rows_.push_back(std::move(out));
    }
    endResetModel();
}

int TagListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TagListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant TagListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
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
    return Q(Tr(*kHeadings[static_cast<std::size_t>(section)], language_));
}

TagListFilter::TagListFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setFilterKeyColumn(-1);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void TagListFilter::SetProblemsOnly(bool problemsOnly)
{
    problemsOnly_ = problemsOnly;
    invalidateFilter();
}

bool TagListFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (problemsOnly_) {
        const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
        if (index.data(TagListModel::kStatusRole).toInt() == static_cast<int>(RowStatus::Ok)) return false;
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

}  // namespace cx7::ui
