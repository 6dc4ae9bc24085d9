#include "ui/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "artwork/artwork.h"
#include "artwork/switch_rects.h"
#include "record/record_texts.h"
#include "taglist/project_texts.h"
#include "texts/messages.h"
#include "texts/texte.h"
#include "ui/captions.h"
#include "ui/dialogs.h"
#include "ui/enter_key.h"
#include "ui/entry_edit.h"
#include "ui/file_dialog.h"
#include "ui/grid_cell_delegate.h"
#include "ui/message_box.h"
#include "ui/picture_view.h"
#include "ui/print_dialog.h"
#include "ui/tag_list_window.h"
#include "ui/window_style.h"
#include "ui/window_texts.h"

namespace cx7::ui {

namespace {

constexpr QSize kClientSize{746, 523};
constexpr int kTypedEntryLength = 8;
constexpr const char* kTag = "Tag";
constexpr const char* kServiceWord = "Dienstmodus";

template <typename Widget, typename... Args>
Widget* Make(QWidget* parent, const char* name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QPoint at, const QFont& font, QColor colour = Qt::black)
{
    auto* label = Make<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(at);
    return label;
}

QLabel* WhiteLabel(QWidget* parent, const char* name, QPoint at, int pixelSize, bool bold = false)
{
    return MakeLabel(parent, name, at, ArialFont(pixelSize, bold), Qt::white);
}

PictureView* MakePicture(QWidget* parent, const char* name, QRect geometry, Artwork artwork)
{
    auto* view = Make<PictureView>(parent, name);
    view->setGeometry(geometry);
    view->SetArtwork(std::move(artwork));
    return view;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, int tag, QPoint at)
{
    auto* button = Make<QRadioButton>(parent, name, caption);
    button->setProperty(kTag, tag);
    button->move(at);
    button->adjustSize();
    return button;
}

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry)
{
    auto* panel = Make<QFrame>(parent, name);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kClSilver));
    SetTextBlack(palette, {QPalette::WindowText});  // the captions and the unit buttons
    panel->setPalette(palette);
    return panel;
}

EntryEdit* MakeEdit(QWidget* parent, const char* name, QPoint at)
{
    auto* edit = new EntryEdit(kTypedEntryLength, parent);
    edit->setObjectName(name);
    edit->setGeometry(at.x(), at.y(), 70, 21);
    QFont font = DefaultFont();
    font.setBold(true);
    edit->setFont(font);
    return edit;
}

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
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, view_->horizontalScrollBar(),
                &QScrollBar::setValue);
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
        return false;
    }

private:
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
    grid->setProperty("fixedColour", d.fixedColour);
    grid->setProperty("fixedColumn", d.fixedColumn);
    if (d.verticalScrollBar) new FixedRow(grid);
    return grid;
}

// Writes one cell as (column, row), like the grids' own addressing.
void SetCell(QTableWidget* grid, int column, int row, const QString& text)
{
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

void SetCellsInColumnsFromOne(QTableWidget* grid, const GridTexts& texts)
{
    SetCellBlock(grid, texts, 1);
}

int TagOf(const QObject* object)
{
    return object->property(kTag).toInt();
}

QAction* MakeAction(QMenu* menu, const char* name, const QString& caption, int tag = 0)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setProperty(kTag, tag);
    return action;
}

QIcon MenuIcon(artwork::MenuIcon icon)
{
    return ArtworkIcon([icon](qreal ratio) { return artwork::MenuIconImageAt(icon, ratio); });
}

// The program's icon in the sizes a desktop asks for, each drawn for its size.
QIcon WindowIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(artwork::AppIcon(size)));
    return icon;
}

// The positions as a screen reader reads them: "S1-1 ON, S1-2 OFF, …".
QString SwitchPositionsText(const SwitchStates& states)
{
    QStringList positions;
    for (int p = 0; p < kSwitchCount; ++p)
        positions << Q(SwitchName(p)) +
                         (states[static_cast<std::size_t>(p)] ? QStringLiteral(" ON") : QStringLiteral(" OFF"));
    return positions.join(QStringLiteral(", "));
}

char32_t LocaleDecimalSeparator()
{
    const QList<uint> point = QLocale().decimalPoint().toUcs4();
    return point.isEmpty() ? U'.' : static_cast<char32_t>(point.front());
}

}  // namespace

TForm1::TForm1(SettingsStore& store, QStringList arguments, const Clock& clock, QWidget* parent)
    : QMainWindow(parent), store_(store), clock_(clock), decimalSeparator_(LocaleDecimalSeparator())
{
    setObjectName("Form1");
    setWindowTitle("Calvix CX 7");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(WindowIcon());
    setFont(DefaultFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kClSilver));
    SetTextBlack(palette, {QPalette::WindowText});
    setPalette(palette);
    CreateControls();
    CreateMenu();
    // The menu bar is silver like the window; its captions are button text.
    QPalette bar = menuBar()->palette();
    SetTextBlack(bar, {QPalette::ButtonText});
    menuBar()->setPalette(bar);
    CreateCheckRecordMenuItem();
    ConnectHandlers();
    setFixedSize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());
    FormCreate(arguments);
}

TForm1::~TForm1() = default;

void TForm1::AttachDialogs(TAboutBox* aboutBox, TAlphaCodeBox* alphaCodeBox, TInhaltBox* inhaltBox)
{
    AboutBox = aboutBox;
    AlphaCodeBox = alphaCodeBox;
    InhaltBox = inhaltBox;
}

void TForm1::CreateControls()
{
    PageControl1 = Make<QStackedWidget>(this, "PageControl1");
    PageControl1->setFixedSize(kClientSize);
    PageControl1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PageControl1->setLineWidth(2);
    // The pages are 738 x 515 inside the frame, so the pictures fill them.
    PageControl1->setContentsMargins(4, 4, 4, 4);
    setCentralWidget(PageControl1);
    TabSheet1 = Make<QWidget>(PageControl1, "TabSheet1");
    TabSheet2 = Make<QWidget>(PageControl1, "TabSheet2");
    TabSheet3 = Make<QWidget>(PageControl1, "TabSheet3");
    TabSheet4 = Make<QWidget>(PageControl1, "TabSheet4");
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3, TabSheet4}) PageControl1->addWidget(page);
    CreateMainPage(TabSheet1);
    CreateLanguagePage(TabSheet2);
    CreateResultTablesPage(TabSheet3);
    CreateEvaluationPage(TabSheet4);
    PageControl1->setCurrentWidget(TabSheet1);
    connect(PageControl1, &QStackedWidget::currentChanged, this, [this] { ShowServicePages(); });
    for (std::size_t n = 0; n < kResultLabelCount; ++n)
        resultLabels_[n] = PageControl1->findChild<QLabel*>(Q(kResultLabels[n].name));
}

void TForm1::CreateMainPage(QWidget* page)
{
    // The language page shows the same background (Image5), from the same pixels.
    Image1 = MakePicture(page, "Image1", {0, 0, 738, 285}, SharedArtwork(artwork::DevicePictureAt));
    ImageS = MakePicture(page, "ImageS", {0, 285, 738, 230}, artwork::SwitchPictureAt);
    Image2 = MakePicture(page, "Image2", {316, 127, 88, 89}, artwork::AmplifierSymbolAt);
    Label1Vari = WhiteLabel(page, "Label1Vari", {29, 52}, 21, true);
    CreateEntryPanels(page);
    BitBtnWeiter = Make<QToolButton>(page, "BitBtnWeiter");
    BitBtnWeiter->setGeometry(596, 144, 62, 52);
    BitBtnWeiter->setText("OK");
    BitBtnWeiter->setIcon(ArtworkIcon(artwork::OkGlyphAt));
    BitBtnWeiter->setIconSize({20, 20});
    BitBtnWeiter->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    BitBtnWeiter->setFocusPolicy(Qt::StrongFocus);
    PressOnEnter(BitBtnWeiter);
    QWidget* order[] = {EditEMin, EditEMax, RBtnEmA, RBtnEmV, RBtnEV,
                        EditAMin, EditAMax, RBtnAmA, RBtnAV,  BitBtnWeiter};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    CreateStepLabels(page);

    Panel3 = MakePanel(page, "Panel3", {141, 420, 97, 61});
    LabelGrenzfrequenz = MakeLabel(Panel3, "LabelGrenzfrequenz", {6, 5}, DefaultFont());
    RBtn10Hz = MakeRadio(Panel3, "RBtn10Hz", "< 10 Hz", 0, {9, 23});
    RBtn10kHz = MakeRadio(Panel3, "RBtn10kHz", "> 10 kHz", 1, {9, 40});
    RBtn10kHz->setChecked(true);
    Panel3->hide();
}

void TForm1::CreateEntryPanels(QWidget* page)
{
    const QFont heading = ArialFont(13, true);
    Panel1 = MakePanel(page, "Panel1", {152, 112, 139, 116});
    Image4 = MakePicture(Panel1, "Image4", {4, 7, 40, 24}, artwork::InputSymbolAt);
    LabelEingang = MakeLabel(Panel1, "LabelEingang", {48, 12}, heading);
    LabelEMin = MakeLabel(Panel1, "LabelEMin", {8, 35}, DefaultFont());
    EditEMin = MakeEdit(Panel1, "EditEMin", {7, 49});
    LabelEMax = MakeLabel(Panel1, "LabelEMax", {9, 72}, DefaultFont());
    EditEMax = MakeEdit(Panel1, "EditEMax", {8, 86});
    RBtnEmA = MakeRadio(Panel1, "RBtnEmA", "mA", 0, {88, 48});
    RBtnEmV = MakeRadio(Panel1, "RBtnEmV", "mV", 1, {89, 71});
    RBtnEV = MakeRadio(Panel1, "RBtnEV", "V", 2, {89, 94});
    RBtnEmA->setChecked(true);

    Panel2 = MakePanel(page, "Panel2", {431, 112, 139, 116});
    Image6 = MakePicture(Panel2, "Image6", {4, 7, 40, 24}, artwork::OutputSymbolAt);
    LabelAusgang = MakeLabel(Panel2, "LabelAusgang", {48, 12}, heading);
    LabelAMin = MakeLabel(Panel2, "LabelAMin", {9, 35}, DefaultFont());
    EditAMin = MakeEdit(Panel2, "EditAMin", {9, 49});
    LabelAMax = MakeLabel(Panel2, "LabelAMax", {9, 72}, DefaultFont());
    EditAMax = MakeEdit(Panel2, "EditAMax", {8, 86});
    RBtnAmA = MakeRadio(Panel2, "RBtnAmA", "mA", 0, {88, 51});
    RBtnAV = MakeRadio(Panel2, "RBtnAV", "V", 1, {88, 88});
    RBtnAmA->setChecked(true);
}

void TForm1::CreateStepLabels(QWidget* page)
{
    LabelEinstellungen = WhiteLabel(page, "LabelEinstellungen", {15, 248}, 19);
    Label1Help = WhiteLabel(page, "Label1Help", {16, 276}, 13);
    Label2Index = WhiteLabel(page, "Label2Index", {400, 283}, 13);
    Label2Help = WhiteLabel(page, "Label2Help", {430, 283}, 13);
    Label3Index = WhiteLabel(page, "Label3Index", {400, 362}, 13);
    Label3Help = WhiteLabel(page, "Label3Help", {430, 362}, 13);
    Label4Help = WhiteLabel(page, "Label4Help", {430, 444}, 13);
}

void TForm1::CreateLanguagePage(QWidget* page)
{
    Image5 = MakePicture(page, "Image5", {0, 0, 738, 515}, {});
    Label2Vari = WhiteLabel(page, "Label2Vari", {43, 60}, 21, true);
    LabelD = WhiteLabel(page, "LabelD", {75, 130}, 21);
    LabelE = WhiteLabel(page, "LabelE", {395, 130}, 21);
    const QFont buttonFont = ArialFont(19, true);
    BitBtn1 = Make<QPushButton>(page, "BitBtn1", "deutsch");
    BitBtn1->setGeometry(107, 309, 148, 49);
    BitBtn1->setFont(buttonFont);
    BitBtn1->setProperty(kTag, 0);
    BitBtn2 = Make<QPushButton>(page, "BitBtn2", "english");
    BitBtn2->setGeometry(475, 309, 148, 49);
    BitBtn2->setFont(buttonFont);
    BitBtn2->setProperty(kTag, 1);
    PressOnEnter(BitBtn1);
    PressOnEnter(BitBtn2);
}

void TForm1::CreateResultTablesPage(QWidget* page)
{
    SGridDaten = MakeGrid(page, "SGridDaten", {{4, 2, 529, 276}, 7, 17, 74, 15, kClYellow, true, false, true});
    SGridSpan = MakeGrid(page, "SGridSpan", {{2, 296, 359, 208}, 7, 17, 48, 15, kClLime, true, true, false});
    SGridZero = MakeGrid(page, "SGridZero", {{375, 297, 359, 208}, 7, 17, 48, 15, kClAqua, true, true, false});
    SGridSpan->setFont(ArialFont(11));
    SGridZero->setFont(ArialFont(11));
    for (QTableWidget* grid : {SGridDaten, SGridSpan, SGridZero})
        for (int row = 0; row < kGridRows; ++row)
            for (int column = 0; column < kGridColumns; ++column) SetCell(grid, column, row, {});
    QFont bold = DefaultFont();
    bold.setBold(true);
    SetCaption(MakeLabel(page, "Label1", {4, 281}, bold), QStringLiteral("Span"));
    SetCaption(MakeLabel(page, "Label2", {376, 282}, bold), QStringLiteral("Zero"));
    LabelInVerpolt = MakeLabel(page, "LabelInVerpolt", {537, 52}, bold);
    LabelOutVerpolt = MakeLabel(page, "LabelOutVerpolt", {537, 68}, bold);
    LabelV = MakeLabel(page, "LabelV", {537, 85}, bold);
    LabelInU = MakeLabel(page, "LabelInU", {537, 101}, bold);
    for (QLabel* label : {LabelInVerpolt, LabelOutVerpolt, LabelV, LabelInU}) SetCaption(label, QStringLiteral("."));
}

void TForm1::CreateEvaluationPage(QWidget* page)
{
    SGridAW = MakeGrid(page, "SGridAW", {{0, 0, 454, 515}, kAwColumns, 5, 74, 20, kClYellow, false, true, true});
    for (int row = 0; row < SGridAW->rowCount(); ++row)
        for (int column = 0; column < kAwColumns; ++column) SetCell(SGridAW, column, row, {});
    LabelfIndex = MakeLabel(page, "LabelfIndex", {462, 6}, DefaultFont());
    SetCaption(LabelfIndex, QStringLiteral("fIndex = 0"));
}

void TForm1::CreateMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    MenuItemDatei = Make<QMenu>(bar, "MenuItemDatei", "&Datei");
    MenuItemDrucken = MakeAction(MenuItemDatei, "MenuItemDrucken", "&Drucken...");
    MenuItemDrucken->setIcon(MenuIcon(artwork::MenuIcon::Print));
    MenuItemDrucken->setEnabled(false);
    MenuItemDatei->addSeparator()->setObjectName("N1");
    MenuItemBeenden = MakeAction(MenuItemDatei, "MenuItemBeenden", "&Beenden");
    MenuItemBeenden->setIcon(MenuIcon(artwork::MenuIcon::Exit));

    MenuItemSprache = Make<QMenu>(bar, "MenuItemSprache", "&Sprache");
    auto* languages = Make<QActionGroup>(MenuItemSprache, "LanguageGroup");
    MenuItemDeutsch = MakeAction(MenuItemSprache, "MenuItemDeutsch", "deutsch", 0);
    MenuItemEnglisch = MakeAction(MenuItemSprache, "MenuItemEnglisch", "english", 1);
    MenuItemDeutsch->setIcon(MenuIcon(artwork::MenuIcon::Deutsch));
    MenuItemEnglisch->setIcon(MenuIcon(artwork::MenuIcon::English));
    for (QAction* item : {MenuItemDeutsch, MenuItemEnglisch}) {
        item->setCheckable(true);
        languages->addAction(item);
    }
    MenuItemDeutsch->setChecked(true);

    MenuItemHilfe = Make<QMenu>(bar, "MenuItemHilfe", "&Hilfe");
    MenuItemInhalt = MakeAction(MenuItemHilfe, "MenuItemInhalt", "&Inhalt...");
    MenuItemInhalt->setIcon(MenuIcon(artwork::MenuIcon::Contents));
    MenuItemInfo = MakeAction(MenuItemHilfe, "MenuItemInfo", "Inf&o...");
    MenuItemInfo->setIcon(MenuIcon(artwork::MenuIcon::Info));

    MenuItemService = Make<QMenu>(bar, "MenuItemService", "Super&User");
    auto* pages = Make<QActionGroup>(MenuItemService, "PageGroup");
    MenuBlauzone = MakeAction(MenuItemService, "MenuBlauzone", "&Blauzone", 0);
    MenuHauptanzeige = MakeAction(MenuItemService, "MenuHauptanzeige", "&Hauptanzeige", 1);
    MenuErgebnis = MakeAction(MenuItemService, "MenuErgebnis", "&Ergebnisse", 2);
    MenuAuswertung = MakeAction(MenuItemService, "MenuAuswertung", "&Auswertung", 3);
    for (QAction* item : {MenuBlauzone, MenuHauptanzeige, MenuErgebnis, MenuAuswertung}) {
        item->setCheckable(true);
        pages->addAction(item);
    }
    MenuHauptanzeige->setChecked(true);

    for (QMenu* menu : {MenuItemDatei, MenuItemSprache, MenuItemHilfe, MenuItemService}) {
        bar->addMenu(menu);
        menu->menuAction()->setObjectName(menu->objectName() + "Action");
    }
    MenuItemService->menuAction()->setVisible(false);
    CreateTagListMenu();
    // The keys people try first; the menus show them beside the captions,
    // which stay as they are.
    MenuItemTagListOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    MenuItemDrucken->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuItemBeenden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    MenuItemInhalt->setShortcut(QKeySequence(Qt::Key_F1));
}

void TForm1::ConnectHandlers()
{
    connect(BitBtnWeiter, &QToolButton::clicked, this, &TForm1::BitBtnWeiterClick);
    for (QLineEdit* edit : {EditEMin, EditEMax, EditAMin, EditAMax})
        connect(edit, &QLineEdit::textChanged, this, &TForm1::EditChange);
    for (QRadioButton* button : {RBtnEmA, RBtnEmV, RBtnEV, RBtnAmA, RBtnAV})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) RadioBtnClick();
        });
    for (QRadioButton* button : {RBtn10Hz, RBtn10kHz})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) RBtnGrenzClick();
        });
    for (QPushButton* button : {BitBtn1, BitBtn2})
        connect(button, &QPushButton::clicked, this, [this, button] { BitBtnClick(TagOf(button)); });
    for (QAction* item : {MenuItemDeutsch, MenuItemEnglisch})
        connect(item, &QAction::triggered, this, [this, item] { MenuItemSpracheClick(TagOf(item)); });
    for (QAction* item : {MenuBlauzone, MenuHauptanzeige, MenuErgebnis, MenuAuswertung})
        connect(item, &QAction::triggered, this, [this, item] { MenuHauptanzeigeClick(TagOf(item)); });
    connect(MenuItemBeenden, &QAction::triggered, this, &TForm1::MenuItemBeendenClick);
    connect(MenuItemDrucken, &QAction::triggered, this, &TForm1::MenuItemDruckenClick);
    connect(MenuItemInfo, &QAction::triggered, this, &TForm1::MenuItemInfoClick);
    connect(MenuItemInhalt, &QAction::triggered, this, &TForm1::MenuItemInhaltClick);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The only close that is refused: one that would lose typed readings.
    if (HasReadings(checkTyped_) && !AskDiscardReadings()) {
        event->ignore();
        return;
    }
    FormCloseQuery();
    event->accept();
}

void TForm1::FormCreate(const QStringList& arguments)
{
    UserText.clear();
    fSprache = DEUTSCH;
    fBlauzone = false;
    fReset = false;
    RestoreSettings(store_.Load());
    for (const QString& argument : arguments)
        if (argument == QLatin1String(kServiceWord)) MenuItemService->menuAction()->setVisible(true);
    ApplyLanguage();
    SetCaption(Label2Vari, QString());
    SetCaption(LabelD, IntroDe);
    SetCaption(LabelE, IntroEn);
    Image5->SetArtwork(Image1->Source());
    if (fBlauzone) {
        for (QMenu* menu : {MenuItemDatei, MenuItemSprache, MenuItemHilfe, MenuItemService})
            menu->menuAction()->setEnabled(false);
        PageControl1->setCurrentWidget(TabSheet2);
    }
}

// Restored texts and choices go through the controls' setters, so they raise
// the same change events as typing.
void TForm1::RestoreSettings(const StoredSettings& stored)
{
    // A stored position from another set of screens, or one partly off the
    // screen, would hide part of the window: it opens wholly on the screen.
    move(OnScreen({stored.Left.value_or(0), stored.Top.value_or(0)}, frameGeometry().size()));
    if (stored.Language) {
        const auto language = static_cast<std::uint8_t>(*stored.Language);
        SetLanguage(language == ENGLISCH ? ENGLISCH : DEUTSCH);
    } else {
        fBlauzone = true;
    }
    if (stored.UserText) UserText = *stored.UserText;
    if (stored.Bandwidth) (*stored.Bandwidth == 0 ? RBtn10Hz : RBtn10kHz)->setChecked(true);
    const std::pair<const std::optional<QString>&, EntryEdit*> texts[] = {
        {stored.InMin, EditEMin}, {stored.InMax, EditEMax}, {stored.OutMin, EditAMin}, {stored.OutMax, EditAMax}};
    for (const auto& [text, edit] : texts)
        if (text) edit->SetText(*text);
    if (stored.InValue) (*stored.InValue == 1 ? RBtnEmV : *stored.InValue == 2 ? RBtnEV : RBtnEmA)->setChecked(true);
    if (stored.OutValue) (*stored.OutValue == 1 ? RBtnAV : RBtnAmA)->setChecked(true);
    RestoreCheckSettings(stored);
    if (stored.TagListLastPath) tagListLastPath_ = *stored.TagListLastPath;
}

StoredSettings TForm1::CurrentSettings() const
{
    StoredSettings s;
    s.Top = pos().y();
    s.Left = pos().x();
    s.Language = fSprache;
    s.UserText = UserText;
    s.Bandwidth = RBtn10Hz->isChecked() ? 0 : 1;
    s.InMin = EditEMin->text();
    s.InMax = EditEMax->text();
    s.OutMin = EditAMin->text();
    s.OutMax = EditAMax->text();
    s.InValue = TagOf(RBtnEmA->isChecked() ? RBtnEmA : RBtnEmV->isChecked() ? RBtnEmV : RBtnEV);
    s.OutValue = TagOf(RBtnAmA->isChecked() ? RBtnAmA : RBtnAV);
    StoreCheckSettings(s);
    if (!tagListLastPath_.isEmpty()) s.TagListLastPath = tagListLastPath_;
    return s;
}

void TForm1::FormCloseQuery()
{
    store_.Save(CurrentSettings());
}

void TForm1::BitBtnWeiterClick()
{
    if (!fReset) return;
    fReset = false;
    if (!ReadEntries()) return;
    if (!ReadingsMayGoTo(CurrentRequest())) {
        ResetResults();  // back to waiting, the entries as typed
        return;
    }
    checkedRequest_ = CurrentRequest();
    BuildSettingMatrix();
    BuildCandidateList();
    ChooseCandidate();
    DrawSwitches(fIndex);
    ShowInstructions(fIndex);
    MenuItemDrucken->setEnabled(true);
}

void TForm1::EditChange()
{
    if (!fReset) ResetResults();
}

void TForm1::RadioBtnClick()
{
    if (!fReset) ResetResults();
}

InputUnit TForm1::CheckedInputUnit() const
{
    if (RBtnEmA->isChecked()) return InputUnit::mA;
    if (RBtnEmV->isChecked()) return InputUnit::mV;
    return InputUnit::V;
}

OutputUnit TForm1::CheckedOutputUnit() const
{
    return RBtnAmA->isChecked() ? OutputUnit::mA : OutputUnit::V;
}

Bandwidth TForm1::CheckedBandwidth() const
{
    if (tagRowBandwidth_) return *tagRowBandwidth_;
    return RBtn10kHz->isChecked() ? Bandwidth::Above10kHz : Bandwidth::Below10Hz;
}

Request TForm1::CurrentRequest() const
{
    Request r;
    r.inMin = U8(EditEMin->text());
    r.inMax = U8(EditEMax->text());
    r.outMin = U8(EditAMin->text());
    r.outMax = U8(EditAMax->text());
    r.inUnit = CheckedInputUnit();
    r.outUnit = CheckedOutputUnit();
    r.language = fSprache;
    r.bandwidth = CheckedBandwidth();
    r.decimalSeparator = decimalSeparator_;
    return r;
}

bool TForm1::ReadEntries()
{
    result_ = Calculate(CurrentRequest(), fields_);
    fields_ = result_.entries;
    if (result_.status == RequestStatus::Unreadable) {
        MessageBox::Error(this, Q(result_.error->caption), Q(result_.error->text));
        fReset = true;
        return false;
    }
    ShowResultLabels(false);  // the reversal marks
    if (result_.status == RequestStatus::OutOfRange) {
        ShowResultLabels(true);  // the reason
        return false;
    }
    return true;
}

void TForm1::BuildSettingMatrix()
{
    serviceMatrix_ = result_.matrix;
    matrixPending_ = true;
    ShowServicePages();
}

void TForm1::BuildCandidateList()
{
    fAWCnt = result_.candidates.fAWCnt;
    serviceCandidates_ = result_.candidates;
    serviceIndex_ = result_.fIndex;
    candidatesPending_ = true;
    ShowServicePages();
}

// Building the three grids costs more than the whole calculation, so an OK
// leaves the tables of a hidden page for when it is shown; what a page shows
// is the same as if they had been written at once.
void TForm1::ShowServicePages()
{
    QWidget* shown = PageControl1->currentWidget();
    if (matrixPending_ && shown == TabSheet3) {
        matrixPending_ = false;
        WriteMatrixTables();
        if (fReset) ClearMatrixTables();  // an entry changed since that OK
    }
    if (candidatesPending_ && shown == TabSheet4) {
        candidatesPending_ = false;
        WriteCandidateTable();
    }
}

void TForm1::WriteMatrixTables()
{
    const MatrixTexts texts = BuildMatrixTexts(serviceMatrix_, decimalSeparator_);
    SetCellsInColumnsFromOne(SGridDaten, texts.SGridDaten);
    SetCellsInColumnsFromOne(SGridSpan, texts.SGridSpan);
    SetCellsInColumnsFromOne(SGridZero, texts.SGridZero);
    SetCaption(LabelV, texts.LabelV);
    SetCaption(LabelInU, texts.LabelInU);
}

void TForm1::WriteCandidateTable()
{
    const CandidateTexts texts = BuildCandidateTexts(serviceCandidates_, serviceIndex_, decimalSeparator_);
    SGridAW->setRowCount(static_cast<int>(texts.SGridAW.size()));
    for (int row = 0; row < SGridAW->rowCount(); ++row)
        for (int column = 0; column < kAwColumns; ++column)
            SetCell(SGridAW, column, row, Q(texts.SGridAW[static_cast<std::size_t>(row)][column]));
    SetCaption(LabelfIndex, texts.LabelfIndex);
}

void TForm1::ChooseCandidate()
{
    fIndex = result_.fIndex;
}

void TForm1::DrawSwitches(std::int32_t index)
{
    if (fAWCnt == 0) return;
    const SwitchStates states = SwitchStatesFor(SelectionOf(result_.candidates.Candidates[index]), CheckedBandwidth());
    ImageS->Draw([states](QImage& picture) { artwork::PaintSwitches(picture, states, artwork::kRed); });
    DescribeSwitches();
}

void TForm1::DescribeSwitches()
{
    QString text;
    if (!fReset && fAWCnt > 0)
        text = SwitchPositionsText(
            SwitchStatesFor(SelectionOf(result_.candidates.Candidates[fIndex]), CheckedBandwidth()));
    ImageS->setAccessibleDescription(text);
}

void TForm1::ShowInstructions(std::int32_t)
{
    ShowResultLabels(true);
}

void TForm1::ShowResultLabels(bool mainPage)
{
    for (std::size_t n = 0; n < kResultLabelCount; ++n)
        if (resultLabels_[n] != nullptr && OnMainPage(kResultLabels[n]) == mainPage)
            SetCaption(resultLabels_[n], result_.labels.*kResultLabels[n].text);
}

void TForm1::RBtnGrenzClick()
{
    // Nothing to redraw without a shown setting.
    if (!MenuItemDrucken->isEnabled() || fAWCnt == 0) return;
    constexpr int kBandwidthSwitch = kSwitchCount - 1;
    ImageS->Draw([on = RBtn10Hz->isChecked()](QImage& picture) {
        artwork::ClearSwitch(picture, kBandwidthSwitch);
        artwork::PaintSwitch(picture, kBandwidthSwitch, on, artwork::kRed);
    });
    DescribeSwitches();
}

void TForm1::ResetResults()
{
    fReset = true;
    tagRowBandwidth_.reset();
    MenuItemDrucken->setEnabled(false);
    ClearMatrixTables();
    for (QLabel* label : resultLabels_)
        if (label != nullptr) SetCaption(label, QString());
    ImageS->Draw([](QImage& picture) { artwork::ClearSwitches(picture); });
    DescribeSwitches();
}

// A change clears the marks and the gain; the numbers stay until the next OK.
void TForm1::ClearMatrixTables()
{
    SetCells(SGridDaten, EmptyGrid(true));
    const GridTexts names = EmptyGrid(false);
    for (QTableWidget* grid : {SGridSpan, SGridZero}) {
        for (int i = 1; i < kGridRows; ++i) SetCell(grid, 0, i, Q(names[i][0]));
        for (int j = 1; j < kGridColumns; ++j) SetCell(grid, j, 0, Q(names[0][j]));
    }
    for (QLabel* label : {LabelV, LabelInU}) SetCaption(label, QString());
}

void TForm1::ApplyLanguage()
{
    const TSprache l = fSprache;
    MenuItemDatei->setTitle(Q(Tr(TxtFile, l)));
    MenuItemPruefprotokoll->setText(Q(Tr(TxtRecordMenu, l)));
    MenuItemDrucken->setText(Q(Tr(TxtPrint, l)));
    MenuItemBeenden->setText(Q(Tr(TxtExit, l)));
    MenuItemSprache->setTitle(Q(Tr(TxtLanguage, l)));
    MenuItemHilfe->setTitle(Q(Tr(TxtHelp, l)));
    MenuItemInhalt->setText(Q(Tr(TxtContents, l)));
    SetCaption(Label1Vari, Tr(TxtForDevice, l));
    SetCaption(LabelEingang, Tr(TxtInput, l));
    SetCaption(LabelAusgang, Tr(TxtOutput, l));
    SetCaption(LabelEMin, Tr(TxtStartValue, l));
    SetCaption(LabelEMax, Tr(TxtEndValue, l));
    SetCaption(LabelAMin, Tr(TxtStartValue, l));
    SetCaption(LabelAMax, Tr(TxtEndValue, l));
    SetCaption(LabelGrenzfrequenz, Tr(TxtBandwidth, l));
    ApplyAccessibleNames();
    ApplyTagListLanguage();
    ResetResults();
}

void TForm1::ApplyAccessibleNames()
{
    const TSprache l = fSprache;
    const QString input = Q(Tr(TxtInput, l));
    const QString output = Q(Tr(TxtOutput, l));
    const QString separator = QStringLiteral(", ");
    EditEMin->setAccessibleName(input + separator + Q(Tr(TxtStartValue, l)));
    EditEMax->setAccessibleName(input + separator + Q(Tr(TxtEndValue, l)));
    EditAMin->setAccessibleName(output + separator + Q(Tr(TxtStartValue, l)));
    EditAMax->setAccessibleName(output + separator + Q(Tr(TxtEndValue, l)));
    Panel1->setAccessibleName(input);
    Panel2->setAccessibleName(output);
    // A unit button's name is its caption; what it is the unit of, its description.
    for (QRadioButton* button : {RBtnEmA, RBtnEmV, RBtnEV}) button->setAccessibleDescription(Q(Tr(TxtInputUnit, l)));
    for (QRadioButton* button : {RBtnAmA, RBtnAV}) button->setAccessibleDescription(Q(Tr(TxtOutputUnit, l)));
    ImageS->setAccessibleName(Q(Tr(TxtSwitchPositions, l)));
}

void TForm1::SetLanguage(TSprache language)
{
    fSprache = language;
    (language == ENGLISCH ? MenuItemEnglisch : MenuItemDeutsch)->setChecked(true);
    emit LanguageChanged(language);
}

void TForm1::MenuHauptanzeigeClick(int tag)
{
    const std::pair<QAction*, QWidget*> choices[] = {{MenuBlauzone, TabSheet2},
                                                     {MenuHauptanzeige, TabSheet1},
                                                     {MenuErgebnis, TabSheet3},
                                                     {MenuAuswertung, TabSheet4}};
    if (tag < 0 || tag >= static_cast<int>(std::size(choices))) return;
    choices[tag].first->setChecked(true);
    PageControl1->setCurrentWidget(choices[tag].second);
}

void TForm1::BitBtnClick(int tag)
{
    SetLanguage(tag == 1 ? ENGLISCH : DEUTSCH);
    MenuHauptanzeige->setChecked(true);
    PageControl1->setCurrentWidget(TabSheet1);
    for (QMenu* menu : {MenuItemDatei, MenuItemSprache, MenuItemHilfe, MenuItemService})
        menu->menuAction()->setEnabled(true);
    ApplyLanguage();
}

void TForm1::MenuItemSpracheClick(int tag)
{
    SetLanguage(tag == 1 ? ENGLISCH : DEUTSCH);
    ApplyLanguage();
}

void TForm1::MenuItemBeendenClick()
{
    close();
}

void TForm1::MenuItemInfoClick()
{
    if (AboutBox == nullptr) return;
    const TSprache l = fSprache;
    AboutBox->setWindowTitle(Q(Tr(TxtInfoCaption, l)));
    SetCaption(AboutBox->ProductName, Tr(TxtProductName, l));
    SetCaption(AboutBox->Version, Tr(TxtVersion, l));
    SetCaption(AboutBox->Copyright, Tr(TxtRights, l));
    SetCaption(AboutBox->Comments, Tr(TxtMakerAddress, l));
    AboutBox->Comments->setFixedSize(275, 197);
    CentreOn(AboutBox, this);
    AboutBox->exec();
}

void TForm1::MenuItemInhaltClick()
{
    if (InhaltBox == nullptr) return;
    InhaltBox->setWindowTitle(Q(Tr(TxtContentsCaption, fSprache)));
    SetCaption(InhaltBox->Comments, Tr(TxtContentsText, fSprache));
    InhaltBox->Comments->setFixedSize(496, 273);
    CentreOn(InhaltBox, this);
    InhaltBox->exec();
}

void TForm1::MenuItemDruckenClick()
{
    if (AlphaCodeBox == nullptr) return;
    AlphaCodeBox->setWindowTitle(Q(Tr(TxtNoteCaption, fSprache)));
    SetCaption(AlphaCodeBox->Label1, Tr(TxtNotePrompt, fSprache));
    AlphaCodeBox->Edit1->SetText(UserText);
    CentreOn(AlphaCodeBox, this);
    AlphaCodeBox->exec();
    if (!AlphaCodeBox->fOK) return;
    UserText = AlphaCodeBox->Edit1->text();

    QPrinter printer;
    printer.setResolution(report::kPrintResolution);
    if (!PrintDialog::Execute(printer, this)) return;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        PrintToFile(printer);
    else
        PrintOnPrinter(printer);
}

// Print to file: the same whole-or-nothing PDF as the command-line tool's.
void TForm1::PrintToFile(const QPrinter& printer)
{
    int errorNumber = 0;
    const QString fileName = printer.outputFileName();
    const QString failure =
        report::WriteReportPdf(fileName, CurrentReport(), {printer.pageLayout(), printer.resolution()}, &errorNumber);
    if (failure.isEmpty()) return;
    QString reason = Q(Tr(TxtPageNotDrawn, fSprache));
    if (errorNumber != 0) {
        const TextPair* known = WriteFailureReason(errorNumber);
        reason = known ? Q(Tr(*known, fSprache)) : Q(Tr(TxtWriteError, fSprache)).arg(errorNumber);
    }
    const QString text = Q(Tr(TxtReportNotWritten, fSprache)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ShowError(text.arg(fileName, reason));
}

void TForm1::PrintOnPrinter(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowError(Q(Tr(TxtPrinterNotStarted, fSprache)));
        return;
    }
    bool printed = false;
    try {
        const report::ReportData pages = CurrentReport();
        report::DrawReportPage(painter, printer.width(), pages);
        if (report::HasCheckPage(pages)) {
            if (!printer.newPage()) throw std::runtime_error("no second page");
            report::DrawCheckRecordPage(painter, printer.width(), pages);
        }
        printed = painter.end();
    } catch (const std::exception&) {
        // Leave no half-printed job in the spooler.
        printer.abort();
        painter.end();
    }
    if (!printed || printer.printerState() == QPrinter::Error) ShowError(Q(Tr(TxtPrintFailed, fSprache)));
}

void TForm1::ShowError(const QString& text)
{
    MessageBox::Error(this, Q(Tr(TxtErrorCaption, fSprache)), text);
}

report::ReportData TForm1::CurrentReport() const
{
    report::ReportData page;
    page.language = fSprache;
    page.note = UserText;
    page.inMin = EditEMin->text();
    page.inMax = EditEMax->text();
    page.outMin = EditAMin->text();
    page.outMax = EditAMax->text();
    page.inUnit = CheckedInputUnit();
    page.outUnit = CheckedOutputUnit();
    // The page prints what the labels show; a label without a control gives
    // the result's text.
    for (std::size_t n = 0; n < kResultLabelCount; ++n) {
        const LabelRow& row = kResultLabels[n];
        if (!OnMainPage(row)) continue;
        page.steps.*row.text = resultLabels_[n] ? U8(Caption(resultLabels_[n])) : result_.labels.*row.text;
    }
    if (fAWCnt > 0)
        page.switches = SwitchStatesFor(SelectionOf(result_.candidates.Candidates[fIndex]), CheckedBandwidth());
    // One moment for both pages.
    const RecordTime now = clock_.Now();
    page.date = report::ShortDate(now.date);
    page.check = CurrentCheckPage(now);
    return page;
}

void TForm1::CreateCheckRecordMenuItem()
{
    MenuItemPruefprotokoll = new QAction(Q(Tr(TxtRecordMenu, fSprache)), MenuItemDatei);
    MenuItemPruefprotokoll->setObjectName("MenuItemPruefprotokoll");
    MenuItemDatei->insertAction(MenuItemDrucken, MenuItemPruefprotokoll);
    // Enabled exactly when Print is: a record needs a result on screen.
    MenuItemPruefprotokoll->setEnabled(MenuItemDrucken->isEnabled());
    connect(MenuItemDrucken, &QAction::enabledChanged, MenuItemPruefprotokoll, &QAction::setEnabled);
    connect(MenuItemPruefprotokoll, &QAction::triggered, this, &TForm1::MenuItemPruefprotokollClick);
}

void TForm1::MenuItemPruefprotokollClick()
{
    if (CheckRecordBox == nullptr || !MenuItemDrucken->isEnabled()) return;
    CheckRecordBox->Load(checkTyped_, CurrentRequest(), result_);
    CentreOn(CheckRecordBox, this);
    CheckRecordBox->exec();
    // However it was closed, what was typed stays with the result.
    checkTyped_ = CheckRecordBox->Typed();
}

bool TForm1::ReadingsMayGoTo(const Request& next)
{
    if (!HasReadings(checkTyped_) || SameCheckPoints(checkedRequest_, next)) return true;
    if (!AskDiscardReadings()) return false;
    ClearReadings(checkTyped_);
    return true;
}

bool TForm1::AskDiscardReadings()
{
    const TSprache l = fSprache;
    Request taken = checkedRequest_;
    taken.language = l;
    return MessageBox::ConfirmDrop(this, Q(Tr(TxtRecordTitle, l)), Q(Tr(TxtDiscardReadings, l)),
                                   Q(Tr(TxtReadingsTakenFor, l)).arg(RangesText(taken, QStringLiteral(", "))),
                                   Q(Tr(TxtDiscard, l)), Q(Tr(TxtKeepReadings, l)));
}

// Values that cannot be used (a due date or tolerance that does not read)
// count as missing, like a value of the wrong type.
void TForm1::RestoreCheckSettings(const StoredSettings& stored)
{
    CheckInput& in = checkTyped_.input;
    const auto field = [](const std::optional<QString>& value) {
        return value ? U8(value->left(static_cast<qsizetype>(kRecordFieldLength))) : std::string();
    };
    in.trace.technician = field(stored.CheckTechnician);
    in.trace.referenceModel = field(stored.CheckReferenceModel);
    in.trace.referenceSerial = field(stored.CheckReferenceSerial);
    checkTyped_.referenceDue.clear();
    if (stored.CheckReferenceDue && ParseIsoDate(U8(*stored.CheckReferenceDue)))
        checkTyped_.referenceDue = *stored.CheckReferenceDue;
    in.tolerance = kDefaultTolerance;
    if (stored.CheckTolerance && ReadTolerance(U8(*stored.CheckTolerance), decimalSeparator_))
        in.tolerance = U8(*stored.CheckTolerance);
    in.falling = stored.CheckFalling.value_or(0) == 1;
}

void TForm1::StoreCheckSettings(StoredSettings& s) const
{
    const CheckInput& in = checkTyped_.input;
    const auto field = [](const std::string& value) {
        return value.empty() ? std::nullopt : std::optional<QString>(Q(value));
    };
    s.CheckTechnician = field(in.trace.technician);
    s.CheckReferenceModel = field(in.trace.referenceModel);
    s.CheckReferenceSerial = field(in.trace.referenceSerial);
    if (ParseIsoDate(U8(checkTyped_.referenceDue.trimmed()))) s.CheckReferenceDue = checkTyped_.referenceDue.trimmed();
    const std::optional<Real> tolerance = ReadTolerance(in.tolerance, decimalSeparator_);
    if (tolerance && tolerance != ReadTolerance(kDefaultTolerance, U'.')) s.CheckTolerance = Q(in.tolerance);
    if (in.falling) s.CheckFalling = 1;
}

std::optional<report::CheckPage> TForm1::CurrentCheckPage(const RecordTime& now) const
{
    if (!MenuItemDrucken->isEnabled()) return std::nullopt;
    CheckRecord record = BuildCheckRecord(CheckInputOf(checkTyped_, now), CurrentRequest(), result_);
    if (!record.available || !record.HasReadings()) return std::nullopt;
    return report::MakeCheckPage(std::move(record), result_);
}

// ---- Tag lists ----

void TForm1::CreateTagListMenu()
{
    // Above the items the File menu has always had.
    QAction* first = MenuItemDatei->actions().value(0);
    MenuItemTagListOpen = new QAction(MenuItemDatei);
    MenuItemTagListOpen->setObjectName("MenuItemTagListOpen");
    MenuItemTagListReopen = new QAction(MenuItemDatei);
    MenuItemTagListReopen->setObjectName("MenuItemTagListReopen");
    MenuItemDatei->insertActions(first, {MenuItemTagListOpen, MenuItemTagListReopen});
    MenuItemDatei->insertSeparator(first)->setObjectName("NTagList");
    connect(MenuItemTagListOpen, &QAction::triggered, this, &TForm1::MenuItemTagListOpenClick);
    connect(MenuItemTagListReopen, &QAction::triggered, this, &TForm1::MenuItemTagListReopenClick);
}

void TForm1::ApplyTagListLanguage()
{
    const TSprache l = fSprache;
    MenuItemTagListOpen->setText(Q(Tr(taglist::TxtMenuOpenTagList, l)));
    // The file's name in the item; '&' in it is no accelerator.
    QString name = QFileInfo(tagListLastPath_).fileName();
    name.replace(u'&', QStringLiteral("&&"));
    MenuItemTagListReopen->setText(name.isEmpty() ? Q(Tr(taglist::TxtMenuReopenNone, l))
                                                  : Q(Tr(taglist::TxtMenuReopenTagList, l)).replace("%F", name));
    MenuItemTagListReopen->setEnabled(!tagListLastPath_.isEmpty());
    MenuItemTagListReopen->setToolTip(Qt::convertFromPlainText(tagListLastPath_, Qt::WhiteSpaceNormal));
    if (tagListWindow_ != nullptr) tagListWindow_->SetLanguage(l);
}

void TForm1::MenuItemTagListOpenClick()
{
    const QString start = tagListLastPath_.isEmpty() ? QString() : QFileInfo(tagListLastPath_).path();
    const QString path = FileDialog::Open(this, Q(Tr(taglist::TxtOpenTagListCaption, fSprache)), start,
                                          Q(Tr(taglist::TxtTagListFilter, fSprache)));
    if (!path.isEmpty()) OpenTagList(path);
}

void TForm1::MenuItemTagListReopenClick()
{
    if (!tagListLastPath_.isEmpty()) OpenTagList(tagListLastPath_);
}

void TForm1::OpenTagList(const QString& path)
{
    if (tagListWindow_ == nullptr)
        tagListWindow_ = new TagListWindow(
            this, [this](const Request& request) { TakeTagRow(request); }, clock_);
    // A row without a bandwidth takes the default, as in cx7, never the
    // stored choice: the window and cx7 give the same results for a list.
    taglist::RunSettings settings;
    settings.language = fSprache;
    settings.decimalSeparator = decimalSeparator_;
    if (!tagListWindow_->Open(path, settings)) return;
    tagListLastPath_ = QFileInfo(path).absoluteFilePath();
    ApplyTagListLanguage();
    if (!tagListWindow_->isVisible()) {
        // Centred on this window when it opens the first time (it has no
        // native window yet); later where the user left it, wholly on screen.
        if (!tagListWindow_->testAttribute(Qt::WA_WState_Created))
            CentreOn(tagListWindow_, this);
        else
            tagListWindow_->move(OnScreen(tagListWindow_->pos(), tagListWindow_->frameGeometry().size()));
    }
    tagListWindow_->show();
    tagListWindow_->raise();
    tagListWindow_->activateWindow();
}

// The row's entries and units go in through the controls, as if typed, and
// OK calculates them as it does for the user. The row's bandwidth holds for
// its result only: the stored choice stays in the radio buttons, for the
// next request and the settings.
void TForm1::TakeTagRow(const Request& r)
{
    if (!ReadingsMayGoTo(r)) return;  // the entries stay as they are
    MenuHauptanzeigeClick(1);
    (r.inUnit == InputUnit::mA ? RBtnEmA : r.inUnit == InputUnit::mV ? RBtnEmV : RBtnEV)->setChecked(true);
    (r.outUnit == OutputUnit::mA ? RBtnAmA : RBtnAV)->setChecked(true);
    const std::pair<const std::string&, EntryEdit*> texts[] = {
        {r.inMin, EditEMin}, {r.inMax, EditEMax}, {r.outMin, EditAMin}, {r.outMax, EditAMax}};
    for (const auto& [text, edit] : texts) edit->SetText(Q(text));
    const bool redraw = !fReset && CheckedBandwidth() != r.bandwidth;
    tagRowBandwidth_ = r.bandwidth;
    // The same entries leave the result shown; only S3-3 may change.
    if (redraw) {
        ImageS->Draw([](QImage& picture) { artwork::ClearSwitches(picture); });
        DrawSwitches(fIndex);
    }
    BitBtnWeiter->click();
    raise();
    activateWindow();
}

}  // namespace cx7::ui
