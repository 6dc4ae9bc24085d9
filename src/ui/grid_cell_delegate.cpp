#include "ui/grid_cell_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <QWidget>
#include <cmath>

namespace cx7::ui {

namespace {

// A grid shows 357 texts at most; a font change or a long session of
// different numbers starts the kept layouts afresh.
constexpr qsizetype kKeptTexts = 1024;

constexpr QStyle::State kStyleDrawnStates = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing;

bool IsSingleLine(const QString& text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QChar::LineSeparator) &&
           !text.contains(QChar::ParagraphSeparator);
}

// A table view's cell: text only, left-aligned on one line, its text area
// the whole cell, nothing the style marks.
bool IsPlainLeftAlignedText(const QStyleOptionViewItem& option)
{
    return option.features == QStyleOptionViewItem::HasDisplay && (option.state & kStyleDrawnStates) == 0 &&
           option.showDecorationSelected && option.direction == Qt::LeftToRight &&
           option.displayAlignment == (Qt::AlignLeft | Qt::AlignVCenter) && IsSingleLine(option.text);
}

const QStyle* StyleOf(const QStyleOptionViewItem& option)
{
    return option.widget != nullptr ? option.widget->style() : QApplication::style();
}

// The colour group the style takes the text colour from.
QPalette::ColorGroup TextColourGroup(const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_Enabled)) return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

}  // namespace

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (IsPlainLeftAlignedText(cell) && MatchesStyle(painter, cell)) {
        if (const std::optional<Placement> placed = Place(cell)) {
            PaintCell(painter, cell, *placed);
            ++quickCells_;
            return;
        }
    }
    QStyledItemDelegate::paint(painter, option, index);
}

// Where the style puts a cell's text: at the cell's left edge plus the
// style's text margin, centred by the font's line height. A wider text
// starts at the same place and is cut off at the cell's edge, unless the
// style is to shorten it with an ellipsis.
std::optional<GridCellDelegate::Placement> GridCellDelegate::Place(const QStyleOptionViewItem& option) const
{
    if (!IsPlainLeftAlignedText(option)) return std::nullopt;
    if (option.text.isEmpty()) return Placement{};
    const QRect& cell = option.rect;
    const int margin = StyleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QStaticText& text = LaidOut(option.text, option.font);
    const bool fits = std::ceil(text.size().width()) + 2 * margin <= cell.width();
    if (!fits && option.textElideMode != Qt::ElideNone) return std::nullopt;
    const QFontMetricsF metrics(option.font);
    const int lineHeight = qRound(metrics.ascent() + metrics.descent());
    return Placement{&text, {cell.x() + margin, cell.y() + (cell.height() - lineHeight) / 2}};
}

// The style's item painting for such a cell: its background brush, then its
// text, clipped to the cell.
void GridCellDelegate::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const Placement& placed)
{
    painter->save();
    painter->setClipRect(option.rect);
    if (option.backgroundBrush.style() != Qt::NoBrush) {
        painter->setBrushOrigin(option.rect.topLeft());
        painter->fillRect(option.rect, option.backgroundBrush);
    }
    if (placed.text != nullptr) {
        painter->setPen(option.palette.color(TextColourGroup(option), QPalette::Text));
        painter->setFont(option.font);
        painter->drawStaticText(placed.at, *placed.text);
    }
    painter->restore();
}

// Whether the quick painting gives the style's very pixels for cells of this
// font and size: found once per kind of cell by painting a sample both ways,
// so that another style, Qt version or screen falls back to the style
// instead of moving a text by a pixel.
bool GridCellDelegate::MatchesStyle(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    const CellKind kind{option.font, option.rect.size(), ratio, StyleOf(option)};
    for (const auto& [known, matches] : matchesStyle_)
        if (known == kind) return matches;

    QStyleOptionViewItem sample = option;
    sample.rect = QRect(QPoint(0, 0), option.rect.size());
    sample.text = QStringLiteral("Ag0,5|");  // ascender, descender, digits, comma
    sample.backgroundBrush = QBrush();
    const auto paintSample = [&](const auto& paint) {
        QImage image(sample.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            QPainter samplePainter(&image);
            paint(&samplePainter);
        }
        return image;
    };
    const QImage byStyle = paintSample(
        [&](QPainter* p) { StyleOf(sample)->drawControl(QStyle::CE_ItemViewItem, &sample, p, sample.widget); });
    const std::optional<Placement> placed = Place(sample);
    const bool matches = placed && byStyle == paintSample([&](QPainter* p) { PaintCell(p, sample, *placed); });
    matchesStyle_.emplace_back(kind, matches);
    return matches;
}

const QStaticText& GridCellDelegate::LaidOut(const QString& text, const QFont& font) const
{
    if (font != font_ || texts_.size() >= kKeptTexts) {
        texts_.clear();
        font_ = font;
    }
    const auto kept = texts_.constFind(text);
    if (kept != texts_.cend()) return *kept;
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    laidOut.setTextOption(option);
    laidOut.prepare(QTransform(), font);
    return *texts_.insert(text, laidOut);
}

}  // namespace cx7::ui
