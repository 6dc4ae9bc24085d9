/*
 * Runs the main window: the entry fields and unit buttons become a Request, Calculate works it out
 * in one step, and the result is spread over the labels, the switch picture and the service pages.
 * fReset holds the state: true while waiting for OK, false once OK has dealt with the entries, and
 * a change to an entry or unit returns to waiting through ResetResults. Readings typed into the
 * check record belong to checkedRequest_ and outlive a reset; the user is asked before they are
 * lost. A row taken from the tag list window goes through the same controls and the same OK
 * button.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolButton>

#include "artwork/artwork.h"
#include "record/record_texts.h"
#include "taglist/project_texts.h"
#include "texts/texte.h"
#include "ui/captions.h"
#include "ui/dialogs.h"
#include "ui/enter_key.h"
#include "ui/entry_edit.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/picture_view.h"
#include "ui/service_pages.h"
#include "ui/tag_list_window.h"
#include "ui/widget_factory.h"
#include "ui/window_style.h"
#include "ui/window_texts.h"

namespace cx7::ui {

namespace {

constexpr QSize kClientSize{746, 523};
constexpr int kTypedEntryLength = 8;
constexpr const char* kServiceWord = "Dienstmodus";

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
    // toUcs4 joins a surrogate pair into one code point, so the first element is the whole
    // character, such as 0x2C for a comma.
    const QList<uint> point = QLocale().decimalPoint().toUcs4();
    return point.isEmpty() ? U'.' : static_cast<char32_t>(point.front());
}

}  // namespace

// result_ starts as an empty result, never null, so the handlers can read it before the first
// calculation. The steps in the body depend on their order: the handlers connect to existing
// controls, and FormCreate comes last because it writes captions and menu states.
TForm1::TForm1(SettingsStore& store, QStringList arguments, const Clock& clock, QWidget* parent)
    : QMainWindow(parent),
      store_(store),
      clock_(clock),
      decimalSeparator_(LocaleDecimalSeparator()),
      result_(std::make_shared<const RequestResult>())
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
    ConnectHandlers();
    // The menu bar's height is added to the 523 pixels of the pages, so the menu has to be filled
    // before its size hint is read.
    setFixedSize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());
    FormCreate(arguments);
}

TForm1::~TForm1() = default;

// A box left null makes its menu item do nothing, as MenuItemInfoClick and MenuItemInhaltClick
// check.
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
    RaiseFrame(PageControl1);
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
    servicePages_ = std::make_unique<ServicePages>(PageControl1, TabSheet3, TabSheet4);
    PageControl1->setCurrentWidget(TabSheet1);
    // Finds the labels by object name, so the pages must exist by now and a renamed label must be
    // renamed in kResultLabels too. One that is not found stays null, which ShowResultLabels and
    // ResetResults skip.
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
    // A tool button takes the focus by Tab only; this lets a mouse click give it the focus too.
    BitBtnWeiter->setFocusPolicy(Qt::StrongFocus);
    PressOnEnter(BitBtnWeiter);
    // Tab goes through the input panel, then the output panel, then OK. The unit buttons must
    // already exist, so this comes after CreateEntryPanels.
    std::vector<QWidget*> order{EditEMin, EditEMax};
    order.insert(order.end(), inputUnits_.Buttons().begin(), inputUnits_.Buttons().end());
    order.insert(order.end(), {EditAMin, EditAMax});
    order.insert(order.end(), outputUnits_.Buttons().begin(), outputUnits_.Buttons().end());
    order.push_back(BitBtnWeiter);
    for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    CreateStepLabels(page);

    Panel3 = MakePanel(page, "Panel3", {141, 420, 97, 61});
    LabelGrenzfrequenz = MakeLabel(Panel3, "LabelGrenzfrequenz", {6, 5}, DefaultFont());
    RBtn10Hz = MakeRadio(Panel3, "RBtn10Hz", "< 10 Hz", 0, {9, 23});
    RBtn10kHz = MakeRadio(Panel3, "RBtn10kHz", "> 10 kHz", 1, {9, 40});
    // Checked before ConnectHandlers runs, so no handler sees it. Hiding the panel below does not
    // matter to CheckedBandwidth, which reads the buttons even when they are not visible.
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
    EditEMin = MakeEntryEdit(Panel1, "EditEMin", {7, 49}, kTypedEntryLength);
    LabelEMax = MakeLabel(Panel1, "LabelEMax", {9, 72}, DefaultFont());
    EditEMax = MakeEntryEdit(Panel1, "EditEMax", {8, 86}, kTypedEntryLength);
    inputUnits_.Create(Panel1, kInputUnitButtons);

    Panel2 = MakePanel(page, "Panel2", {431, 112, 139, 116});
    Image6 = MakePicture(Panel2, "Image6", {4, 7, 40, 24}, artwork::OutputSymbolAt);
    LabelAusgang = MakeLabel(Panel2, "LabelAusgang", {48, 12}, heading);
    LabelAMin = MakeLabel(Panel2, "LabelAMin", {9, 35}, DefaultFont());
    EditAMin = MakeEntryEdit(Panel2, "EditAMin", {9, 49}, kTypedEntryLength);
    LabelAMax = MakeLabel(Panel2, "LabelAMax", {9, 72}, DefaultFont());
    EditAMax = MakeEntryEdit(Panel2, "EditAMax", {8, 86}, kTypedEntryLength);
    outputUnits_.Create(Panel2, kOutputUnitButtons);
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
    // Stays without a picture until FormCreate hands it Image1's source.
    Image5 = MakePicture(page, "Image5", {0, 0, 738, 515}, {});
    Label2Vari = WhiteLabel(page, "Label2Vari", {43, 60}, 21, true);
    LabelD = WhiteLabel(page, "LabelD", {75, 130}, 21);
    LabelE = WhiteLabel(page, "LabelE", {395, 130}, 21);
    BitBtn1 = MakeButton(page, "BitBtn1", "deutsch");
    BitBtn1->setGeometry(107, 309, 148, 49);
    // The tag is the language BitBtnClick will set: 1 for English, anything else for German.
    SetTag(BitBtn1, 0);
    BitBtn2 = MakeButton(page, "BitBtn2", "english");
    BitBtn2->setGeometry(475, 309, 148, 49);
    SetTag(BitBtn2, 1);
    for (QPushButton* button : {BitBtn1, BitBtn2}) button->setFont(ArialFont(19, true));
}

void TForm1::CreateMenu()
{
    menuBar()->setObjectName("MainMenu1");
    BuildMenus(*this, menuBar(), MenuRows());
    // The menu bar is silver like the window; its captions are button text.
    QPalette bar = menuBar()->palette();
    SetTextBlack(bar, {QPalette::ButtonText});
    menuBar()->setPalette(bar);
}

// Connected once all controls exist. The text and unit signals also fire when the program changes
// a control, and TakeTagRow relies on that to clear the old result.
void TForm1::ConnectHandlers()
{
    connect(BitBtnWeiter, &QToolButton::clicked, this, &TForm1::BitBtnWeiterClick);
    for (QLineEdit* edit : {EditEMin, EditEMax, EditAMin, EditAMax})
        connect(edit, &QLineEdit::textChanged, this, &TForm1::EditChange);
    std::vector<QRadioButton*> units(inputUnits_.Buttons().begin(), inputUnits_.Buttons().end());
    units.insert(units.end(), outputUnits_.Buttons().begin(), outputUnits_.Buttons().end());
    for (QRadioButton* button : units)
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            // A change of unit toggles two buttons, the one released and the one pressed; acting
            // on the checked one alone handles it once.
            if (checked) RadioBtnClick();
        });
    for (QRadioButton* button : {RBtn10Hz, RBtn10kHz})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) RBtnGrenzClick();
        });
    for (QPushButton* button : {BitBtn1, BitBtn2})
        connect(button, &QPushButton::clicked, this, [this, button] { BitBtnClick(TagOf(button)); });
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

// The defaults are set first so that whatever RestoreSettings sets stands, and ApplyLanguage
// follows because it needs the final language. Its closing ResetResults turns fReset true, which
// makes the first press of OK count.
void TForm1::FormCreate(const QStringList& arguments)
{
    UserText.clear();
    fSprache = DEUTSCH;
    fBlauzone = false;
    fReset = false;
    RestoreSettings(store_.Load());
    // The word must match exactly, including case; other arguments are ignored here.
    for (const QString& argument : arguments)
        if (argument == QLatin1String(kServiceWord)) MenuItemService->menuAction()->setVisible(true);
    ApplyLanguage();
    SetCaption(Label2Vari, QString());
    SetCaption(LabelD, IntroDe);
    SetCaption(LabelE, IntroEn);
    Image5->SetArtwork(Image1->Source());
    // The window opens on the language page with its menus disabled until BitBtnClick enables
    // them.
    if (fBlauzone) {
        EnableMenus(*this, MenuRows(), false);
        PageControl1->setCurrentWidget(TabSheet2);
    }
}

void TForm1::FormCloseQuery()
{
    store_.Save(CurrentSettings());
}

// Does nothing while the entries have already been dealt with. Otherwise it calculates, settles
// what happens to earlier readings, and only then shows the result.
void TForm1::BitBtnWeiterClick()
{
    if (!fReset) return;
    fReset = false;
    if (!ReadEntries()) return;
    // Asked only after the entries proved readable and in range, so a typing error never costs the
    // user the readings.
    if (!ReadingsMayGoTo(CurrentRequest())) {
        ResetResults();  // back to waiting, the entries as typed
        return;
    }
    // From here on new readings belong to this request; ReadingsMayGoTo compares the next one with
    // it.
    checkedRequest_ = CurrentRequest();
    BuildSettingMatrix();
    BuildCandidateList();
    const std::int32_t index = ChooseCandidate();
    DrawSwitches(index);
    ShowInstructions(index);
    // Enabled here and disabled in ResetResults, this item also tells RBtnGrenzClick and
    // MenuItemPruefprotokollClick that a result stands. It is enabled even when no candidate was
    // found, so users of the result check for that themselves.
    MenuItemDrucken->setEnabled(true);
}

// Only the first change after OK clears the result; while fReset is true, further typing has
// nothing to clear.
void TForm1::EditChange()
{
    if (!fReset) ResetResults();
}

void TForm1::RadioBtnClick()
{
    if (!fReset) ResetResults();
}

// A bandwidth taken from a tag row comes before the radio buttons until ResetResults drops it.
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

// The one computing step: the core checks the entries, evaluates the
// matrix, lists and chooses the candidates and writes the steps. A text
// that cannot be read keeps its entry field as the last request left it.
bool TForm1::ReadEntries()
{
    // The old entries are handed to Calculate before result_ is replaced, so the previous result
    // lives through the call.
    result_ = std::make_shared<const RequestResult>(Calculate(CurrentRequest(), result_->entries));
    if (result_->status == RequestStatus::Unreadable) {
        MessageBox::Error(this, Q(result_->error->caption), Q(result_->error->text));
        // Without this the next press of OK would return at once, even though nothing was
        // calculated.
        fReset = true;
        return false;
    }
    ShowResultLabels(false);  // the reversal marks
    // fReset stays false here: OK does nothing more until a changed entry or unit clears the
    // reason through ResetResults.
    if (result_->status == RequestStatus::OutOfRange) {
        ShowResultLabels(true);  // the reason
        return false;
    }
    return true;
}

// BuildSettingMatrix, BuildCandidateList and ChooseCandidate show what
// ReadEntries' request already worked out: the matrix and the candidates go
// to the service pages, the choice to the switches and the steps.
void TForm1::BuildSettingMatrix()
{
    servicePages_->ShowMatrix(result_, decimalSeparator_);
}

void TForm1::BuildCandidateList()
{
    servicePages_->ShowCandidates(result_, decimalSeparator_);
}

std::int32_t TForm1::ChooseCandidate() const
{
    return result_->fIndex;
}

void TForm1::DrawSwitches(std::int32_t index)
{
    // Without a candidate the index points at nothing, and the picture stays as it was.
    if (result_->candidates.fAWCnt == 0) return;
    const SwitchStates states = SwitchStatesFor(
        SelectionOf(result_->candidates.Candidates[static_cast<std::size_t>(index)]), CheckedBandwidth());
    // The positions are captured by value, so the painting does not depend on the result still
    // being there.
    ImageS->Draw([states](QImage& picture) { artwork::PaintSwitches(picture, states, artwork::kRed); });
    DescribeSwitches();
}

// Must follow each change of the switch picture, or a screen reader would announce the old
// positions. While waiting for OK, or without a chosen candidate, the description is empty.
void TForm1::DescribeSwitches()
{
    const TCandidate* chosen = result_->Chosen();
    ImageS->setAccessibleDescription(
        !fReset && chosen ? SwitchPositionsText(SwitchStatesFor(SelectionOf(*chosen), CheckedBandwidth())) : QString());
}

// The core wrote the steps of the chosen candidate, the only one the window
// shows (`index`), into the result's labels; they go into their controls.
void TForm1::ShowInstructions(std::int32_t index)
{
    Q_ASSERT(result_->candidates.fAWCnt == 0 || index == result_->fIndex);
    ShowResultLabels(true);
}

// Fills either the main page's labels or those on the other pages. resultLabels_ and kResultLabels
// share their index, and each entry names the member of the result's labels that holds its text.
void TForm1::ShowResultLabels(bool mainPage)
{
    for (std::size_t n = 0; n < kResultLabelCount; ++n)
        if (resultLabels_[n] != nullptr && OnMainPage(kResultLabels[n]) == mainPage)
            SetCaption(resultLabels_[n], result_->labels.*kResultLabels[n].text);
}

// Repaints the last switch alone, on for "< 10 Hz" and off for "> 10 kHz", without a new
// calculation. The result stays valid, so fReset is not touched.
void TForm1::RBtnGrenzClick()
{
    // Nothing to redraw without a shown setting.
    if (!MenuItemDrucken->isEnabled() || result_->candidates.fAWCnt == 0) return;
    constexpr int kBandwidthSwitch = kSwitchCount - 1;
    ImageS->Draw([on = RBtn10Hz->isChecked()](QImage& picture) {
        artwork::ClearSwitch(picture, kBandwidthSwitch);
        artwork::PaintSwitch(picture, kBandwidthSwitch, on, artwork::kRed);
    });
    DescribeSwitches();
}

// Returns to waiting for OK. result_ is kept because the next Calculate needs its entries, and the
// check record's readings are kept until ReadingsMayGoTo decides about them. fReset is set first
// because DescribeSwitches reads it at the end.
void TForm1::ResetResults()
{
    fReset = true;
    // The tag row's bandwidth ends with its result; the radio buttons count again.
    tagRowBandwidth_.reset();
    MenuItemDrucken->setEnabled(false);
    servicePages_->ClearMatrixTables();
    for (QLabel* label : resultLabels_)
        if (label != nullptr) SetCaption(label, QString());
    ImageS->Draw([](QImage& picture) { artwork::ClearSwitches(picture); });
    DescribeSwitches();
}

// Ends by clearing the result, whose texts were written in the request's language. The typed
// entries stay, and OK calculates them again in the new one.
void TForm1::ApplyLanguage()
{
    const TSprache l = fSprache;
    ApplyMenuLanguage(*this, MenuRows(), l);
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

// Both panels use the same captions for start and end value, so each field's name begins with its
// panel's.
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
    for (QRadioButton* button : inputUnits_.Buttons()) button->setAccessibleDescription(Q(Tr(TxtInputUnit, l)));
    for (QRadioButton* button : outputUnits_.Buttons()) button->setAccessibleDescription(Q(Tr(TxtOutputUnit, l)));
    ImageS->setAccessibleName(Q(Tr(TxtSwitchPositions, l)));
}

// Records the language, marks its menu item and tells listeners, but changes no caption: the click
// handlers call ApplyLanguage afterwards. Directly connected listeners therefore run while the
// window still shows the old texts.
void TForm1::SetLanguage(TSprache language)
{
    fSprache = language;
    (language == ENGLISCH ? MenuItemEnglisch : MenuItemDeutsch)->setChecked(true);
    emit LanguageChanged(language);
}

void TForm1::MenuHauptanzeigeClick(int tag)
{
    // The tag is an index into this list, so the order matters: 0 is the language page, 1 the main
    // page, 2 and 3 the service pages. TakeTagRow passes 1 for the main page.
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
    EnableMenus(*this, MenuRows(), true);
    // Last, because it sets the enabled state of the print and reopen items, whatever EnableMenus
    // did to them.
    ApplyLanguage();
}

void TForm1::MenuItemSpracheClick(int tag)
{
    SetLanguage(tag == 1 ? ENGLISCH : DEUTSCH);
    ApplyLanguage();
}

void TForm1::MenuItemBeendenClick()
{
    // Goes through closeEvent, so unsaved readings are asked about here too.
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
    // Set again after the text, so the label keeps its area whatever the text's length; the
    // constructor uses the same numbers.
    AboutBox->Comments->setFixedSize(275, 197);
    // Centred after the texts are in, because CentreOn works from the dialog's final size.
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

void TForm1::ShowError(const QString& text)
{
    MessageBox::Error(this, Q(Tr(TxtErrorCaption, fSprache)), text);
}

void TForm1::MenuItemPruefprotokollClick()
{
    if (CheckRecordBox == nullptr || !MenuItemDrucken->isEnabled()) return;
    // The enabled print item guarantees that the entries still match result_, since changing one
    // disables it. CurrentRequest is used rather than checkedRequest_ because the bandwidth can
    // change without a new calculation.
    CheckRecordBox->Load(checkTyped_, CurrentRequest(), result_);
    CentreOn(CheckRecordBox, this);
    CheckRecordBox->exec();
    // However it was closed, what was typed stays with the result.
    checkTyped_ = CheckRecordBox->Typed();
}

// True without a question when there are no readings or the next request has the same check
// points. Otherwise the user decides: consent clears the readings, refusal changes nothing and
// returns false.
bool TForm1::ReadingsMayGoTo(const Request& next)
{
    if (!HasReadings(checkTyped_) || SameCheckPoints(checkedRequest_, next)) return true;
    if (!AskDiscardReadings()) return false;
    ClearReadings(checkTyped_);
    return true;
}

// Only asks; true means the readings may go, and clearing them is left to the caller.
bool TForm1::AskDiscardReadings()
{
    const TSprache l = fSprache;
    // The question names the ranges the readings were taken for, not those now in the fields. The
    // copy is switched to the current language so that its text matches the rest of the message.
    Request taken = checkedRequest_;
    taken.language = l;
    return MessageBox::ConfirmDrop(this, Q(Tr(TxtRecordTitle, l)), Q(Tr(TxtDiscardReadings, l)),
                                   Q(Tr(TxtReadingsTakenFor, l)).arg(RangesText(taken, QStringLiteral(", "))),
                                   Q(Tr(TxtDiscard, l)), Q(Tr(TxtKeepReadings, l)));
}

// ---- Tag lists ----

void TForm1::ApplyTagListLanguage()
{
    const TSprache l = fSprache;
    // The file's name in the item; '&' in it is no accelerator.
    QString name = QFileInfo(tagListLastPath_).fileName();
    // A menu shows "&&" as one ampersand, so "A&B.csv" is written "A&&B.csv" and reads as the file
    // is named.
    name.replace(u'&', QStringLiteral("&&"));
    MenuItemTagListReopen->setText(name.isEmpty() ? Q(Tr(taglist::TxtMenuReopenNone, l))
                                                  : Q(Tr(taglist::TxtMenuReopenTagList, l)).replace("%F", name));
    MenuItemTagListReopen->setEnabled(!tagListLastPath_.isEmpty());
    // Converted to escaped rich text, so a path containing '<' is shown literally instead of being
    // taken for markup.
    MenuItemTagListReopen->setToolTip(Qt::convertFromPlainText(tagListLastPath_, Qt::WhiteSpaceNormal));
    if (tagListWindow_ != nullptr) tagListWindow_->SetLanguage(l);
}

void TForm1::MenuItemTagListOpenClick()
{
    // The dialog starts in the folder of the last list, or with no suggestion when none was opened
    // yet.
    const QString start = tagListLastPath_.isEmpty() ? QString() : QFileInfo(tagListLastPath_).path();
    const QString path = FileDialog::Open(this, Q(Tr(taglist::TxtOpenTagListCaption, fSprache)), start,
                                          Q(Tr(taglist::TxtTagListFilter, fSprache)));
    if (!path.isEmpty()) OpenTagList(path);
}

void TForm1::MenuItemTagListReopenClick()
{
    if (!tagListLastPath_.isEmpty()) OpenTagList(tagListLastPath_);
}

// The list window is created at first use with this window as its parent and reused afterwards.
// Rows the user picks there come back through the callback into TakeTagRow.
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
    // A list that does not open leaves the remembered path and its menu item unchanged. The window
    // may then exist without ever having been shown, which is why the placing below asks for its
    // native window.
    if (!tagListWindow_->Open(path, settings)) return;
    // Stored as an absolute path, so reopening does not depend on the working directory.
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
    // A unit or text that differs from the present one fires its change handler, which clears the
    // old result. Identical ones fire nothing, and the result stays.
    inputUnits_.Check(r.inUnit);
    outputUnits_.Check(r.outUnit);
    const std::pair<const std::string&, EntryEdit*> texts[] = {
        {r.inMin, EditEMin}, {r.inMax, EditEMax}, {r.outMin, EditAMin}, {r.outMax, EditAMax}};
    // SetText raises the limit of 8 typed characters where needed: "-1234.5678" goes in with all
    // 10.
    for (const auto& [text, edit] : texts) edit->SetText(Q(text));
    // fReset is still false only if nothing above changed, so this is true when the row differs
    // from the shown result in bandwidth alone.
    const bool redraw = !fReset && CheckedBandwidth() != r.bandwidth;
    // Set after the entries, because the ResetResults they can trigger would drop it again.
    tagRowBandwidth_ = r.bandwidth;
    // The same entries leave the result shown; only S3-3 may change.
    if (redraw) {
        ImageS->Draw([](QImage& picture) { artwork::ClearSwitches(picture); });
        // Draws the same candidate, now with the row's bandwidth, which CheckedBandwidth returns
        // from here on.
        DrawSwitches(ChooseCandidate());
    }
    // Calculates if the entries changed; if the result still stands, BitBtnWeiterClick returns at
    // once.
    BitBtnWeiter->click();
    raise();
    activateWindow();
}

}  // namespace cx7::ui
