// The rows of an evaluated tag list for a table view: line, tag,
// description, spans, switches and status (its colour and its text). The
// model shows them sorted by a column and filtered: a text found in any
// column, and only the rows with a problem when asked. Each row keeps its
// cells in one folded text for finding, so a keystroke in Find costs one
// pass over the rows, and a change of the filter is one reset of the view.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "taglist/evaluate.h"
#include "taglist/tag_list.h"

namespace cx7::ui {

class TagListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum ColumnId { Line, Tag, Description, Input, Output, Switches, Status, kColumnCount };
    // The status of a row (taglist::RowStatus as int).
    static constexpr int kStatusRole = Qt::UserRole + 1;

    explicit TagListModel(QObject* parent = nullptr);

    // Shows the rows of list with their results (results[i] for list.rows[i]),
    // filtered and sorted as before.
    void SetRows(const taglist::TagList& list, const std::vector<taglist::TagResult>& results, TSprache language);

    // Keeps the rows that hold text in any column, letter case aside (all
    // rows for ""), and of those only the ones whose status is not OK when
    // problemsOnly.
    void SetFilter(const QString& text, bool problemsOnly);

    // The index into the list's rows of a row shown; -1 for none.
    int ListRow(int shownRow) const;
    // Every row of the list, shown or not.
    int TotalRows() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    struct Row {
        std::array<QString, kColumnCount> cells;
        std::int64_t line = 0;
        taglist::RowStatus status = taglist::RowStatus::Ok;
        QString message;
        QString found;  // every cell, case-folded, one per line
    };
    void SortRows();
    void FilterRows();

    std::vector<Row> rows_;
    std::vector<int> sorted_;  // every row, in the order of the sorted column
    std::vector<int> shown_;   // the rows the filter keeps, in that order
    TSprache language_ = DEUTSCH;
    QString find_;  // case-folded
    bool problemsOnly_ = false;
    int sortColumn_ = Line;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace cx7::ui
