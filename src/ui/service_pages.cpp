/*
 * Fills two service pages with the tables behind a request's result, but only once the page
 * concerned is on view. ShowMatrix and ShowCandidates park a result with its decimal separator;
 * ShowServicePages, run by both and by each page change, writes a parked result when its page is
 * current and empties the slot. A newer result thus replaces one that was never shown, without its
 * texts being built. The grids are made once, in the constructor, and their cells are written
 * through SetCell, which also colours the fixed ones.
 */
#include "ui/service_pages.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>

#include "ui/captions.h"
#include "ui/grid_cell_delegate.h"
#include "ui/widget_factory.h"
#include "ui/window_style.h"

namespace cx7::ui {

namespace {

// Column width and row height are given without the grid line; MakeGrid adds one pixel for it.
// Seven columns of 74 thus take 7 x 75 = 525 pixels. The fixed colour goes to row 0 in any case,
// to column 0 only with fixedColumn.
struct GridDesign {
    QRect geometry;
    int columns;
    int rows;
    int columnWidth;
    int rowHeight;
    QRgb fixedColour;
    bool fixedColumn;
    bool verticalScrollBar;
    bool border;
};

// Keeps a view of the grid's row 0 laid over the top of its viewport, so the
// fixed row stays in place while the rows below it scroll.
class FixedRow : public QObject {
public:
    // The view shares the grid's model, so texts and colours of row 0 need no copying. Fonts,
    // section sizes and style are copied here, so the grid must be set up before. As a child of
    // the grid and not of its viewport, the view does not move when the rows scroll.
    explicit FixedRow(QTableWidget* grid) : QObject(grid), grid_(grid), view_(new QTableView(grid))
    {
        view_->setObjectName(grid->objectName() + QStringLiteral("FixedRow"));
        view_->setModel(grid->model());
        view_->setFont(grid->font());
        view_->setStyleSheet(grid->styleSheet());
        view_->setItemDelegate(new GridCellDelegate(view_));
        view_->setTextElideMode(grid->textElideMode());
        view_->setWordWrap(false);
        view_->horizontalHeader()->hide();
        view_->verticalHeader()->hide();
        view_->horizontalHeader()->setMinimumSectionSize(grid->horizontalHeader()->minimumSectionSize());
        view_->horizontalHeader()->setDefaultSectionSize(grid->horizontalHeader()->defaultSectionSize());
        view_->verticalHeader()->setMinimumSectionSize(grid->verticalHeader()->minimumSectionSize());
        view_->verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view_->setSelectionMode(QAbstractItemView::NoSelection);
        view_->setFocusPolicy(Qt::NoFocus);
        view_->setFrameShape(QFrame::NoFrame);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The grid's horizontal bar is hidden but still has a value; following it keeps the fixed
        // cells above their columns.
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, view_->horizontalScrollBar(),
                &QScrollBar::setValue);
        // Both are watched: the grid for its font, the viewport because it changes size on its own
        // when the vertical scroll bar comes or goes.
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        Place();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::FontChange:
                view_->setFont(grid_->font());
                break;
            case QEvent::Resize:
            case QEvent::Move:
            case QEvent::Show:
                Place();
                break;
            default:
                break;
        }
        // The events are only observed; returning true would keep them from the grid.
        return false;
    }

private:
    // Uses the viewport's geometry within the grid, so frame and scroll bar stay uncovered. The
    // view's own vertical position is put back to 0, or it could show another row than row 0.
    void Place()
    {
        const QRect viewport = grid_->viewport()->geometry();
        view_->setGeometry(viewport.x(), viewport.y(), viewport.width(), grid_->rowHeight(0));
        view_->verticalScrollBar()->setValue(0);
        view_->horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
        view_->raise();
    }

    QTableWidget* grid_;
    QTableView* view_;
};

// A string grid: row 0 (and column 0 where it is fixed) in the fixed colour.
QTableWidget* MakeGrid(QWidget* parent, const char* name, const GridDesign& d)
{
    auto* grid = Make<QTableWidget>(parent, name, d.rows, d.columns);
    grid->setGeometry(d.geometry);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(d.rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(d.rowHeight + 1);  // the grid line is part of the row
    grid->horizontalHeader()->setDefaultSectionSize(d.columnWidth + 1);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(d.verticalScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Cells clip their text like the service tables always did; no ellipsis.
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
    grid->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px 1px; }"));
    grid->setItemDelegate(new GridCellDelegate(grid));
    if (!d.border) grid->setFrameShape(QFrame::NoFrame);
    // Kept on the grid for SetCell, which reads them when it creates a cell; they must be set
    // before the first cell is written.
    grid->setProperty("fixedColour", d.fixedColour);
    grid->setProperty("fixedColumn", d.fixedColumn);
    // Last, because FixedRow copies the settings made above. The grid owns it as its parent.
    if (d.verticalScrollBar) new FixedRow(grid);
    return grid;
}

// Writes one cell as (column, row), like the grids' own addressing.
void SetCell(QTableWidget* grid, int column, int row, const QString& text)
{
    // A missing item is created and coloured before it joins the table; later calls change only
    // its text. QTableWidget takes the row first, the reverse of this function's order.
    QTableWidgetItem* item = grid->item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        if (row == 0 || (column == 0 && grid->property("fixedColumn").toBool())) {
            item->setBackground(QColor::fromRgb(grid->property("fixedColour").toUInt()));
            item->setForeground(QColor::fromRgb(kClBlack));
        }
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

// Writes rows and columns from `first` on. The cells change together, so
// the views hear of them once, as one block, instead of once per cell
// (which also had the grid lines around every cell painted on their own).
void SetCellBlock(QTableWidget* grid, const GridTexts& texts, int first)
{
    QAbstractItemModel* model = grid->model();
    {
        // The inner block ends the silence before dataChanged is emitted; otherwise that signal
        // would be swallowed too and the views would keep the old texts. Reporting the text alone
        // is enough, since ClearCells has already made the cells with their colours.
        const QSignalBlocker quiet(model);
        for (int row = first; row < kGridRows; ++row)
            for (int column = first; column < kGridColumns; ++column) SetCell(grid, column, row, Q(texts[row][column]));
    }
    emit model->dataChanged(model->index(first, first), model->index(kGridRows - 1, kGridColumns - 1),
                            {Qt::DisplayRole});
}

void SetCells(QTableWidget* grid, const GridTexts& texts)
{
    SetCellBlock(grid, texts, 0);
}

// Rows start at one as well: row 0 and column 0 keep their names, and texts[1][1] goes to cell (1,
// 1) without a shift.
void SetCellsInColumnsFromOne(QTableWidget* grid, const GridTexts& texts)
{
    SetCellBlock(grid, texts, 1);
}

void ClearCells(QTableWidget* grid)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column) SetCell(grid, column, row, {});
}

}  // namespace

ServicePages::ServicePages(QStackedWidget* pages, QWidget* resultTablesPage, QWidget* evaluationPage)
    : pages_(pages), resultTablesPage_(resultTablesPage), evaluationPage_(evaluationPage)
{
    CreateResultTablesPage(resultTablesPage);
    CreateEvaluationPage(evaluationPage);
    // Connected after the pages are built, because the slot writes into their grids. The lambda
    // has no receiver object that Qt could watch, so the destructor must end the connection
    // itself.
    pageShown_ = QObject::connect(pages, &QStackedWidget::currentChanged, [this] { ShowServicePages(); });
}

ServicePages::~ServicePages()
{
    QObject::disconnect(pageShown_);
}

void ServicePages::CreateResultTablesPage(QWidget* page)
{
    SGridDaten = MakeGrid(page, "SGridDaten", {{4, 2, 529, 276}, 7, 17, 74, 15, kClYellow, true, false, true});
    SGridSpan = MakeGrid(page, "SGridSpan", {{2, 296, 359, 208}, 7, 17, 48, 15, kClLime, true, true, false});
    SGridZero = MakeGrid(page, "SGridZero", {{375, 297, 359, 208}, 7, 17, 48, 15, kClAqua, true, true, false});
    // Set after MakeGrid, so the fixed rows get this font through the FontChange event.
    SGridSpan->setFont(ArialFont(11));
    SGridZero->setFont(ArialFont(11));
    for (QTableWidget* grid : {SGridDaten, SGridSpan, SGridZero}) ClearCells(grid);
    const QFont bold = DefaultBoldFont();
    SetCaption(MakeLabel(page, "Label1", {4, 281}, bold), QStringLiteral("Span"));
    SetCaption(MakeLabel(page, "Label2", {376, 282}, bold), QStringLiteral("Zero"));
    LabelInVerpolt = MakeLabel(page, "LabelInVerpolt", {537, 52}, bold);
    LabelOutVerpolt = MakeLabel(page, "LabelOutVerpolt", {537, 68}, bold);
    LabelV = MakeLabel(page, "LabelV", {537, 85}, bold);
    LabelInU = MakeLabel(page, "LabelInU", {537, 101}, bold);
    for (QLabel* label : {LabelInVerpolt, LabelOutVerpolt, LabelV, LabelInU}) SetCaption(label, QStringLiteral("."));
}

void ServicePages::CreateEvaluationPage(QWidget* page)
{
    SGridAW = MakeGrid(page, "SGridAW", {{0, 0, 454, 515}, kAwColumns, 5, 74, 20, kClYellow, false, true, true});
    ClearCells(SGridAW);
    LabelfIndex = MakeLabel(page, "LabelfIndex", {462, 6}, DefaultFont());
    SetCaption(LabelfIndex, QStringLiteral("fIndex = 0"));
}

void ServicePages::ShowMatrix(std::shared_ptr<const RequestResult> result, char32_t decimalSeparator)
{
    // The shared pointer keeps the result alive while it waits. An earlier clearing is dropped
    // before anything is shown, or it would wipe the new matrix.
    matrix_ = {std::move(result), decimalSeparator};
    marksCleared_ = false;
    ShowServicePages();
}

void ServicePages::ShowCandidates(std::shared_ptr<const RequestResult> result, char32_t decimalSeparator)
{
    candidates_ = {std::move(result), decimalSeparator};
    ShowServicePages();
}

void ServicePages::ShowServicePages()
{
    const QWidget* shown = pages_->currentWidget();
    if (matrix_.result && shown == resultTablesPage_) {
        // The slot is emptied before the clearing below, so ClearMatrixTables finds nothing
        // waiting and does not set its mark again. Writing first still matters when a clearing
        // follows: that clears SGridDaten but leaves the inner cells of SGridSpan and SGridZero,
        // which must be this matrix's.
        WriteMatrixTables(std::exchange(matrix_, {}));
        if (std::exchange(marksCleared_, false)) ClearMatrixTables();
    }
    if (candidates_.result && shown == evaluationPage_) WriteCandidateTable(std::exchange(candidates_, {}));
}

void ServicePages::WriteMatrixTables(const Waiting& waiting)
{
    const MatrixTexts texts = BuildMatrixTexts(waiting.result->matrix, waiting.decimalSeparator);
    SetCellsInColumnsFromOne(SGridDaten, texts.SGridDaten);
    SetCellsInColumnsFromOne(SGridSpan, texts.SGridSpan);
    SetCellsInColumnsFromOne(SGridZero, texts.SGridZero);
    SetCaption(LabelV, texts.LabelV);
    SetCaption(LabelInU, texts.LabelInU);
}

void ServicePages::WriteCandidateTable(const Waiting& waiting)
{
    const RequestResult& r = *waiting.result;
    const CandidateTexts texts = BuildCandidateTexts(r.candidates, r.fIndex, waiting.decimalSeparator);
    // The row count follows the candidates, unlike the fixed size SetCellBlock works with; SetCell
    // creates the items of added rows.
    SGridAW->setRowCount(static_cast<int>(texts.SGridAW.size()));
    for (int row = 0; row < SGridAW->rowCount(); ++row)
        for (int column = 0; column < kAwColumns; ++column)
            SetCell(SGridAW, column, row, Q(texts.SGridAW[static_cast<std::size_t>(row)][column]));
    SetCaption(LabelfIndex, texts.LabelfIndex);
}

void ServicePages::ClearMatrixTables()
{
    // A waiting matrix would later overwrite what is cleared now, so the clearing is marked to be
    // repeated after it is written.
    if (matrix_.result) marksCleared_ = true;
    SetCells(SGridDaten, EmptyGrid(true));
    const GridTexts names = EmptyGrid(false);
    for (QTableWidget* grid : {SGridSpan, SGridZero}) {
        // Both loops start at 1 and write only the names along the edges; the corner and the inner
        // values stay as they are.
        for (int i = 1; i < kGridRows; ++i) SetCell(grid, 0, i, Q(names[i][0]));
        for (int j = 1; j < kGridColumns; ++j) SetCell(grid, j, 0, Q(names[0][j]));
    }
    for (QLabel* label : {LabelV, LabelInU}) SetCaption(label, QString());
}

}  // namespace cx7::ui
