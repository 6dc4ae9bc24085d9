// Paints the cells of the window's string grids exactly as the style paints
// them, but without laying each text out three times per paint: a text is
// laid out once and kept while it is shown. (The grids' style sheet gives
// their items a padding, which Qt applies to an item's text only when the
// item's rule also draws a background, border or image; so it moves nothing,
// and the tests compare both paintings pixel for pixel.) Whatever the quick
// path does not cover (a selected, focused or edited cell, a check box or
// icon, other alignments, wrapping, more than one line, a too wide text the
// style would shorten, a style that places text otherwise) is left to the
// style.
#pragma once

#include <QFont>
#include <QHash>
#include <QPoint>
#include <QSize>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace cx7::ui {

class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // How many cells it painted itself rather than through the style.
    std::size_t CellsPaintedQuickly() const { return quickCells_; }

private:
    // What decides where the style puts a text.
    struct CellKind {
        QFont font;
        QSize size;
        qreal ratio;
        const QStyle* style;
        bool operator==(const CellKind& other) const
        {
            return size == other.size && ratio == other.ratio && style == other.style && font == other.font;
        }
    };
    struct Placement {
        const QStaticText* text = nullptr;  // none for an empty cell
        QPoint at;
    };

    std::optional<Placement> Place(const QStyleOptionViewItem& option) const;
    static void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const Placement& placed);
    bool MatchesStyle(QPainter* painter, const QStyleOptionViewItem& option) const;
    const QStaticText& LaidOut(const QString& text, const QFont& font) const;

    // The laid-out texts of one font; a grid shows a few hundred at most.
    mutable QFont font_;
    mutable QHash<QString, QStaticText> texts_;
    // For each kind of cell a grid has (one or two): whether the quick
    // painting matches the style's.
    mutable std::vector<std::pair<CellKind, bool>> matchesStyle_;
    mutable std::size_t quickCells_ = 0;
};

}  // namespace cx7::ui
