// The order of the rows of a long table sorted by one column: stable, so
// that rows alike keep the order they came in.
#pragma once

#include <QString>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace cx7::ui {

// `order` holds row numbers; `key(row)` gives what a row sorts by.
template <typename Key>
void SortRowsBy(std::vector<int>& order, bool descending, Key key)
{
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return descending ? key(b) < key(a) : key(a) < key(b); });
}

// A text column, in any letter case: each text folded once, not at every
// comparison (100,000 rows).
template <typename Rows, typename Text>
void SortRowsByText(std::vector<int>& order, bool descending, const Rows& rows, Text text)
{
    std::vector<QString> folded(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) folded[i] = text(rows[i]).toCaseFolded();
    SortRowsBy(order, descending, [&](int row) -> const QString& { return folded[static_cast<std::size_t>(row)]; });
}

}  // namespace cx7::ui
