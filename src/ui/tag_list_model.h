// The rows of an evaluated tag list for a table view: line, tag,
// description, spans, switches and status (its colour and its text), and a
// filter that finds a text in any column and can keep only the rows with a
// problem.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <array>
#include <vector>

#include "taglist/evaluate.h"
#include "taglist/tag_list.h"

namespace cx7::ui {

class TagListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum ColumnId { Line, Tag, Description, Input, Output, Switches, Status, kColumnCount };
    // The status of a row, for the filter.
    static constexpr int kStatusRole = Qt::UserRole + 1;

    explicit TagListModel(QObject* parent = nullptr);

    // Shows the rows of list with their results (results[i] for list.rows[i]).
    void SetRows(const taglist::TagList& list, const std::vector<taglist::TagResult>& results, TSprache language);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        std::array<QString, kColumnCount> cells;
        std::int64_t line = 0;
        taglist::RowStatus status = taglist::RowStatus::Ok;
        QString message;
    };
    std::vector<Row> rows_;
    TSprache language_ = DEUTSCH;
};

class TagListFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit TagListFilter(QObject* parent = nullptr);
    void SetProblemsOnly(bool problemsOnly);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool problemsOnly_ = false;
};

}  // namespace cx7::ui
