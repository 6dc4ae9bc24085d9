// The service grids paint their cells themselves, for speed. What the
// technician sees must stay what the style paints under the grids' style
// sheet: every page is compared, pixel for pixel, with the same page painted
// by the style's own item delegate in the same run.
#include <QAbstractItemView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <utility>
#include <vector>

#include "ui/grid_cell_delegate.h"
#include "window_fixture.h"

namespace cx7::test {
namespace {

// While it lives, every item view on a page is painted by the style alone.
class PaintedByTheStyle {
public:
    explicit PaintedByTheStyle(QWidget* page)
    {
        for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
            replaced_.emplace_back(view, view->itemDelegate());
            view->setItemDelegate(&style_);
        }
    }
    ~PaintedByTheStyle()
    {
        for (const auto& [view, delegate] : replaced_) view->setItemDelegate(delegate);
    }
    PaintedByTheStyle(const PaintedByTheStyle&) = delete;
    PaintedByTheStyle& operator=(const PaintedByTheStyle&) = delete;

private:
    QStyledItemDelegate style_;
    std::vector<std::pair<QAbstractItemView*, QAbstractItemDelegate*>> replaced_;
};

// Where the two pictures first differ and how many pixels do; empty if none.
std::string Differences(const QImage& shown, const QImage& reference)
{
    if (shown.size() != reference.size()) return "the sizes differ";
    int count = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != reference.pixel(x, y) && count++ == 0) first = {x, y};
    if (count == 0) return {};
    return std::to_string(count) + " pixels, the first at " + std::to_string(first.x()) + "," +
           std::to_string(first.y());
}

void ExpectPaintedAsTheStyleDoes(QWidget* page, const char* what)
{
    QApplication::processEvents();
    const QImage shown = page->grab().toImage();
    QImage reference;
    {
        const PaintedByTheStyle style(page);
        reference = page->grab().toImage();
    }
    EXPECT_EQ(Differences(shown, reference), "") << what;
}

// The grids' cells took the quick way, not the style's (which would look the
// same, only slower).
void ExpectPaintedQuickly(QWidget* page)
{
    for (auto* grid : page->findChildren<QTableWidget*>()) {
        const auto* delegate = dynamic_cast<const ui::GridCellDelegate*>(grid->itemDelegate());
        ASSERT_NE(delegate, nullptr) << grid->objectName().toStdString();
        EXPECT_GE(delegate->CellsPaintedQuickly(), std::size_t{96}) << grid->objectName().toStdString();
    }
}

void ScrollToTheEnd(QTableWidget* grid)
{
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
}

struct PaintCase {
    const char* name;
    int language;
    const char* request[6];
    const char* bandwidth;
};

// Marks wider than their column (20…80 mV), numbers in exponent form, a
// reversed entry, the two languages and bandwidths.
const PaintCase kPaintCases[] = {
    {"German, mV to V", 0, {"20", "80", "RBtnEmV", "0", "10", "RBtnAV"}, "RBtn10kHz"},
    {"German, mA to V, below 10 Hz", 0, {"4", "20", "RBtnEmA", "0", "10", "RBtnAV"}, "RBtn10Hz"},
    {"English, V to mA", 1, {"0", "10", "RBtnEV", "4", "20", "RBtnAmA"}, "RBtn10kHz"},
    {"English, reversed, below 10 Hz", 1, {"7", "0", "RBtnEV", "0,5", "9,5", "RBtnAV"}, "RBtn10Hz"},
};

}  // namespace

TEST(GridPainting, ServicePagesLookExactlyAsTheStylePaintsThem)
{
    for (const PaintCase& c : kPaintCases) {
        SCOPED_TRACE(c.name);
        ui::StoredSettings user;
        user.Language = c.language;
        Window w(user, {"Dienstmodus"});
        w.form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
        const auto& r = c.request;
        w.Request(r[0], r[1], r[2], r[3], r[4], r[5]);
        w.Check(c.bandwidth);
        w.Find<QAction>("MenuErgebnis")->trigger();
        ExpectPaintedAsTheStyleDoes(w.Find<QWidget>("TabSheet3"), "before OK");
        w.Ok();
        ExpectPaintedAsTheStyleDoes(w.Find<QWidget>("TabSheet3"), "Ergebnisse");
        ExpectPaintedQuickly(w.Find<QWidget>("TabSheet3"));
        ScrollToTheEnd(w.Find<QTableWidget>("SGridSpan"));
        ScrollToTheEnd(w.Find<QTableWidget>("SGridZero"));
        ExpectPaintedAsTheStyleDoes(w.Find<QWidget>("TabSheet3"), "Ergebnisse, scrolled");
        w.Find<QAction>("MenuAuswertung")->trigger();
        ExpectPaintedAsTheStyleDoes(w.Find<QWidget>("TabSheet4"), "Auswertung");
        w.Enter("EditEMax", "30");  // a changed entry clears the marks
        w.Find<QAction>("MenuErgebnis")->trigger();
        ExpectPaintedAsTheStyleDoes(w.Find<QWidget>("TabSheet3"), "after a change");
    }
}

// A cell the window never fills this way still looks as the style paints
// it: a text far wider than its column, two lines, and a long candidate list
// scrolled to its end.
TEST(GridPainting, UnusualCellsLookExactlyAsTheStylePaintsThem)
{
    Window w(GermanUser(), {"Dienstmodus"});
    w.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
    auto* daten = w.Find<QTableWidget>("SGridDaten");
    daten->item(1, 1)->setText(QStringLiteral("AEsVEoVSU1U2AEsVEoVSU1U2"));
    daten->item(2, 1)->setText(QStringLiteral("so\nU2"));
    daten->item(3, 1)->setText(QStringLiteral(" sVE "));
    w.Find<QAction>("MenuErgebnis")->trigger();
    ExpectPaintedAsTheStyleDoes(w.Find<QWidget>("TabSheet3"), "Ergebnisse");
    auto* aw = w.Find<QTableWidget>("SGridAW");
    aw->setRowCount(40);
    for (int row = 0; row < aw->rowCount(); ++row)
        aw->setItem(row, 0, new QTableWidgetItem(QString::number(row * 1.25, 'g', 5)));
    ScrollToTheEnd(aw);
    w.Find<QAction>("MenuAuswertung")->trigger();
    ExpectPaintedAsTheStyleDoes(w.Find<QWidget>("TabSheet4"), "Auswertung");
}

}  // namespace cx7::test
