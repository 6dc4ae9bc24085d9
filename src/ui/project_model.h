// The tags of a commissioning project for a table view: tag, description,
// spans, switches, status (its colour and its word), the latest verdict, its
// date and technician, and the number of records. Sorted by a column and
// filtered in the model itself, as the tag-list model does: a text found in
// any column, and the statuses asked for. Each row keeps its cells in one
// folded text, so a keystroke in Find or a change of the statuses costs one
// pass over the rows and one reset of the view, also at 100,000 tags.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "project/model.h"

namespace cx7::ui {

// The statuses a filter keeps, one bit per project::TagStatus.
using StatusMask = std::uint8_t;
inline constexpr StatusMask kAllStatuses = (1U << project::kTagStatusCount) - 1U;
constexpr StatusMask MaskOf(project::TagStatus status)
{
    return static_cast<StatusMask>(1U << static_cast<unsigned>(status));
}

// A status's background in the table; its word is always beside it, and the
// text on it is black under any palette.
QColor StatusColour(project::TagStatus status);

class ProjectModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum ColumnId {
        Tag,
        Description,
        Input,
        Output,
        Switches,
        Status,
        Verdict,
        Date,
        Technician,
        Records,
        kColumnCount
    };
    // The status of a row (project::TagStatus as int).
    static constexpr int kStatusRole = Qt::UserRole + 1;

    explicit ProjectModel(QObject* parent = nullptr);

    // Shows the tags, filtered and sorted as before.
    void SetTags(std::vector<project::StoredTag> tags, TSprache language);
    // The row of one tag anew, found by its key; nothing for a tag not shown.
    void UpdateTag(project::StoredTag tag);

    // Keeps the tags that hold text in any column, letter case aside (all
    // for ""), and whose status is in statuses.
    void SetFilter(const QString& text, StatusMask statuses);

    // The tag of a row shown; nothing for none.
    const project::StoredTag* TagAt(int shownRow) const;
    // The row shown of a tag (by its key); -1 when it is not shown.
    int ShownRowOf(std::string_view tagKey) const;
    int TotalRows() const { return static_cast<int>(rows_.size()); }
    // How many tags have each status, shown or not.
    std::array<int, project::kTagStatusCount> Counts() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    struct Row {
        project::StoredTag tag;
        std::string key;
        std::array<QString, kColumnCount> cells;
        QString found;  // every cell, case-folded, one per line
    };
    Row MakeRow(project::StoredTag tag) const;
    void SortRows();
    void FilterRows();
    int ShownAt(int row) const;

    std::vector<Row> rows_;
    std::vector<int> sorted_;  // every row, in the order of the sorted column
    std::vector<int> shown_;   // the rows the filter keeps, in that order
    TSprache language_ = DEUTSCH;
    QString find_;  // case-folded
    StatusMask statuses_ = kAllStatuses;
    int sortColumn_ = -1;  // -1: the project's order
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace cx7::ui
