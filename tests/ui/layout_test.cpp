// The window's controls where the design puts them: place, size, font and
// colour of every control the design names, read from the built window.
#include <QFrame>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>

#include "window_fixture.h"

using namespace cx7;
using namespace cx7::test;

namespace {

// "Arial" and "MS Sans Serif" are drawn with their metric-compatible free font.
constexpr const char* kFamily = "Liberation Sans";
// A point is 1/72 inch, so 8 points at 96 pixels per inch are 8 * 96 / 72 = 10.67 pixels, rounded
// to 11.
constexpr int kMsSansSerif8pt = 11;  // pixels at 96 pixels per inch

// The pixel size switches the whole font check: while it is 0, neither the family nor the weight
// is compared, so a row that gave only bold would test nothing.
struct Font {
    int pixels = 0;  // 0: not given by the design
    bool bold = false;
};

// The trailing members have defaults, so a row ends at the last value it needs and writes {} or 0
// for one it skips. 0 can stand for a missing colour because qRgb sets the alpha byte to 255: even
// black is 0xff000000 and would be compared.
struct Design {
    const char* name;
    const char* parent;  // the page or panel the position is relative to
    QRect geometry;      // an empty size where the design gives only the position
    Font font = {};
    QRgb text = 0;        // colour of the text, 0: not given
    QRgb background = 0;  // colour of the face, 0: not given
};

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kSilver = qRgb(192, 192, 192);

// Positions count from the parent's top left corner, not from the window's. EditEMin at (7, 49) in
// Panel1, itself at (152, 112), stands at (159, 161) on the page, so moving a panel changes only
// the panel's own row.
const Design kControls[] = {
    // Main page.
    {"Image1", "TabSheet1", {0, 0, 738, 285}},
    {"ImageS", "TabSheet1", {0, 285, 738, 230}},
    {"Image2", "TabSheet1", {316, 127, 88, 89}},
    {"Label1Vari", "TabSheet1", {29, 52, 0, 0}, {21, true}, kWhite},
    {"Panel1", "TabSheet1", {152, 112, 139, 116}, {}, 0, kSilver},
    {"Panel2", "TabSheet1", {431, 112, 139, 116}, {}, 0, kSilver},
    {"BitBtnWeiter", "TabSheet1", {596, 144, 62, 52}},
    {"LabelEinstellungen", "TabSheet1", {15, 248, 0, 0}, {19, false}, kWhite},
    {"Label1Help", "TabSheet1", {16, 276, 0, 0}, {13, false}, kWhite},
    {"Label2Index", "TabSheet1", {400, 283, 0, 0}, {13, false}, kWhite},
    {"Label2Help", "TabSheet1", {430, 283, 0, 0}, {13, false}, kWhite},
    {"Label3Index", "TabSheet1", {400, 362, 0, 0}, {13, false}, kWhite},
    {"Label3Help", "TabSheet1", {430, 362, 0, 0}, {13, false}, kWhite},
    {"Label4Help", "TabSheet1", {430, 444, 0, 0}, {13, false}, kWhite},
    {"Panel3", "TabSheet1", {141, 420, 97, 61}},
    // The input and output groups.
    {"Image4", "Panel1", {4, 7, 40, 24}},
    {"LabelEingang", "Panel1", {48, 12, 0, 0}, {13, true}},
    {"LabelEMin", "Panel1", {8, 35, 0, 0}, {kMsSansSerif8pt, false}},
    {"EditEMin", "Panel1", {7, 49, 70, 21}, {kMsSansSerif8pt, true}, 0, kWhite},
    {"LabelEMax", "Panel1", {9, 72, 0, 0}, {kMsSansSerif8pt, false}},
    {"EditEMax", "Panel1", {8, 86, 70, 21}, {kMsSansSerif8pt, true}, 0, kWhite},
    {"RBtnEmA", "Panel1", {88, 48, 0, 0}},
    {"RBtnEmV", "Panel1", {89, 71, 0, 0}},
    {"RBtnEV", "Panel1", {89, 94, 0, 0}},
    {"Image6", "Panel2", {4, 7, 40, 24}},
    {"LabelAusgang", "Panel2", {48, 12, 0, 0}, {13, true}},
    {"LabelAMin", "Panel2", {9, 35, 0, 0}, {kMsSansSerif8pt, false}},
    {"EditAMin", "Panel2", {9, 49, 70, 21}, {kMsSansSerif8pt, true}, 0, kWhite},
    {"LabelAMax", "Panel2", {9, 72, 0, 0}, {kMsSansSerif8pt, false}},
    {"EditAMax", "Panel2", {8, 86, 70, 21}, {kMsSansSerif8pt, true}, 0, kWhite},
    {"RBtnAmA", "Panel2", {88, 51, 0, 0}},
    {"RBtnAV", "Panel2", {88, 88, 0, 0}},
    {"LabelGrenzfrequenz", "Panel3", {6, 5, 0, 0}},
    {"RBtn10Hz", "Panel3", {9, 23, 0, 0}},
    {"RBtn10kHz", "Panel3", {9, 40, 0, 0}},
    // Language page.
    {"Image5", "TabSheet2", {0, 0, 738, 515}},
    {"Label2Vari", "TabSheet2", {43, 60, 0, 0}, {21, true}, kWhite},
    {"LabelD", "TabSheet2", {75, 130, 0, 0}, {21, false}, kWhite},
    {"LabelE", "TabSheet2", {395, 130, 0, 0}, {21, false}, kWhite},
    {"BitBtn1", "TabSheet2", {107, 309, 148, 49}, {19, true}},
    {"BitBtn2", "TabSheet2", {475, 309, 148, 49}, {19, true}},
    // Service pages.
    {"SGridDaten", "TabSheet3", {4, 2, 529, 276}},
    {"SGridSpan", "TabSheet3", {2, 296, 359, 208}, {kMsSansSerif8pt, false}},
    {"SGridZero", "TabSheet3", {375, 297, 359, 208}, {kMsSansSerif8pt, false}},
    {"Label1", "TabSheet3", {4, 281, 0, 0}, {kMsSansSerif8pt, true}},
    {"Label2", "TabSheet3", {376, 282, 0, 0}, {kMsSansSerif8pt, true}},
    {"LabelInVerpolt", "TabSheet3", {537, 52, 0, 0}, {kMsSansSerif8pt, true}},
    {"LabelOutVerpolt", "TabSheet3", {537, 68, 0, 0}, {kMsSansSerif8pt, true}},
    {"LabelV", "TabSheet3", {537, 85, 0, 0}, {kMsSansSerif8pt, true}},
    {"LabelInU", "TabSheet3", {537, 101, 0, 0}, {kMsSansSerif8pt, true}},
    {"SGridAW", "TabSheet4", {0, 0, 454, 515}},
    {"LabelfIndex", "TabSheet4", {462, 6, 0, 0}},
};

// A null widget gets a readable name, so a control without a parent fails the comparison with a
// message instead of crashing the run.
QString Name(const QWidget* w)
{
    return w ? w->objectName() : QStringLiteral("(none)");
}

}  // namespace

// A control that is missing, or is not a widget, ends the test at once, because the lines after it
// use the pointer. Any other difference is reported and the remaining rows are still checked, with
// the control's name in the trace.
TEST(Layout, EveryNamedControlHasItsPlaceSizeFontAndColour)
{
    Window w;
    for (const Design& d : kControls) {
        SCOPED_TRACE(d.name);
        const auto* control = w.Find<QWidget>(d.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Name(control->parentWidget()), d.parent);
        EXPECT_EQ(control->pos(), d.geometry.topLeft());
        // QSize::isEmpty is true as soon as one side is 0 or less, so a row such as {29, 52, 0, 0}
        // compares the position alone.
        if (!d.geometry.size().isEmpty()) {
            EXPECT_EQ(control->size(), d.geometry.size());
        }
        if (d.font.pixels != 0) {
            EXPECT_EQ(control->font().family(), kFamily);
            EXPECT_EQ(control->font().pixelSize(), d.font.pixels);
            EXPECT_EQ(control->font().bold(), d.font.bold);
        }
        if (d.text != 0) {
            EXPECT_EQ(control->palette().color(QPalette::WindowText).rgb(), d.text);
        }
        if (d.background != 0) {
            // A line edit paints its field in the Base role while the panels use Window, so the
            // role depends on the control's type. Reading Window from an edit would give the
            // colour around the text field, not the one behind its text.
            const QPalette::ColorRole face =
                qobject_cast<const QLineEdit*>(control) ? QPalette::Base : QPalette::Window;
            EXPECT_EQ(control->palette().color(face).rgb(), d.background);
        }
    }
}

// The pages fill the page control inside its frame, and the two pictures of
// the main page fill the page without a band of background around them.
TEST(Layout, PagesAndPicturesFillTheClientArea)
{
    Window w;
    w.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
    EXPECT_EQ(w.form->font().pixelSize(), kMsSansSerif8pt);
    EXPECT_EQ(w.form->palette().color(QPalette::Window).rgb(), kSilver);
    auto* pages = w.Find<QStackedWidget>("PageControl1");
    // The page control is a page of 738 x 515 plus a frame of 4 pixels on each side: 738 + 8 = 746
    // and 515 + 8 = 523.
    EXPECT_EQ(pages->size(), QSize(746, 523));
    // The same width, and a height that differs by the menu bar alone, leave no room for a layout
    // margin around the page control.
    EXPECT_EQ(w.form->size() - pages->size(), QSize(0, w.form->menuBar()->height()));
    // Each page is made current before its geometry is read, as a stacked widget lays out the page
    // it shows. TabSheet1 has to come last: it is then the page seen in the grab below.
    for (const char* name : {"TabSheet2", "TabSheet3", "TabSheet4", "TabSheet1"}) {
        auto* page = w.Find<QWidget>(name);
        pages->setCurrentWidget(page);
        EXPECT_EQ(page->geometry(), QRect(4, 4, 738, 515)) << name;
    }
    // The two pictures lie one above the other: (0, 0, 738, 285) and (0, 285, 738, 230) unite to
    // (0, 0, 738, 515).
    const QRect picture = w.Find<QWidget>("Image1")->geometry().united(w.Find<QWidget>("ImageS")->geometry());
    EXPECT_EQ(picture, w.Find<QWidget>("TabSheet1")->rect());

    // Seen on screen: the picture reaches the page's right and bottom edge.
    const QImage shot = pages->grab().toImage();
    // The page starts at (4, 4) in the grab, so its last column is 4 + 737 and its last row 4 +
    // 514. Silver is the window's background, so a silver pixel there would be the band showing
    // through.
    for (const QPoint p : {QPoint(4 + 737, 4 + 100), QPoint(4 + 300, 4 + 514), QPoint(4 + 737, 4 + 514)})
        EXPECT_NE(shot.pixel(p), kSilver) << p.x() << "," << p.y();
}

TEST(Layout, ServiceGridsHaveTheirColumnsRowsAndFixedColours)
{
    Window w;
    struct Grid {
        const char* name;
        int columns, rows, columnWidth, rowHeight;
        QRgb fixed;
        bool fixedColumn;
    };
    // Widths and heights are the design's, without the grid line: a column of 74 is expected as 75
    // pixels. The row counts are those before a calculation.
    const Grid grids[] = {
        {"SGridDaten", 7, 17, 74, 15, qRgb(255, 255, 0), true},
        {"SGridSpan", 7, 17, 48, 15, qRgb(0, 255, 0), true},
        {"SGridZero", 7, 17, 48, 15, qRgb(0, 255, 255), true},
        {"SGridAW", 6, 5, 74, 20, qRgb(255, 255, 0), false},
    };
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.name);
        const auto* grid = w.Find<QTableWidget>(g.name);
        EXPECT_EQ(grid->columnCount(), g.columns);
        EXPECT_EQ(grid->rowCount(), g.rows);
        EXPECT_EQ(grid->columnWidth(1), g.columnWidth + 1);  // the grid line belongs to the cell
        EXPECT_EQ(grid->rowHeight(1), g.rowHeight + 1);
        // QTableWidget::item takes the row first: (0, 1) is in the top row and (1, 0) in the left
        // column. The top row is coloured in each grid, the left column in all but SGridAW, where
        // the comparison has to come out false.
        EXPECT_EQ(grid->item(0, 1)->background().color().rgb(), g.fixed);
        EXPECT_EQ(grid->item(1, 0)->background().color().rgb() == g.fixed, g.fixedColumn);
    }
}
