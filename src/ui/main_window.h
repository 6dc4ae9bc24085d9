// The main window: entries, OK, switch picture and steps, the language page
// and the hidden service pages. Its jobs live in files of their own beside
// main_window.cpp (the pages, the handlers and the OK flow):
// main_window_menu.cpp (the menu table), main_window_settings.cpp (stored
// settings), main_window_printing.cpp (the report), service_pages.* (the
// service pages' tables).
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "report/report.h"
#include "texts/request.h"
#include "ui/check_record_dialog.h"
#include "ui/menu_table.h"
#include "ui/settings_store.h"
#include "ui/unit_buttons.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QPushButton;
class QPrinter;

namespace cx7::ui {

class PictureView;
class TAboutBox;
class TAlphaCodeBox;
class TInhaltBox;
class TCheckRecordBox;
class EntryEdit;
class ServicePages;
class TagListWindow;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // arguments: the command-line parameters without the program name;
    // clock dates the reports and outlives the window.
    TForm1(SettingsStore& store, QStringList arguments, const Clock& clock, QWidget* parent = nullptr);
    ~TForm1() override;

    // The dialogs exist after the window; they are attached once created.
    void AttachDialogs(TAboutBox* aboutBox, TAlphaCodeBox* alphaCodeBox, TInhaltBox* inhaltBox);
    void AttachCheckRecordBox(TCheckRecordBox* checkRecordBox) { CheckRecordBox = checkRecordBox; }

    TSprache Language() const { return fSprache; }
    const QString& Note() const { return UserText; }
    // The regional decimal separator used for parsing and showing numbers.
    void SetDecimalSeparator(char32_t separator) { decimalSeparator_ = separator; }

signals:
    // The language was chosen (at start only when a stored one is restored).
    void LanguageChanged(TSprache language);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the controls.
    void CreateControls();
    void CreateMainPage(QWidget* page);
    void CreateEntryPanels(QWidget* page);
    void CreateStepLabels(QWidget* page);
    void CreateLanguagePage(QWidget* page);
    void CreateMenu();
    void ConnectHandlers();
    // Every menu and item of the menu bar, one row each (menu_table.h).
    static std::span<const MenuRow<TForm1>> MenuRows();

    // Handlers.
    void FormCreate(const QStringList& arguments);
    void FormCloseQuery();
    void BitBtnWeiterClick();
    void EditChange();
    void RadioBtnClick();
    void RBtnGrenzClick();
    void BitBtnClick(int tag);
    void MenuItemSpracheClick(int tag);
    void MenuHauptanzeigeClick(int tag);
    void MenuItemBeendenClick();
    void MenuItemInfoClick();
    void MenuItemInhaltClick();
    void ShowError(const QString& text);

    // Printing (main_window_printing.cpp): the note, the printer, the report
    // of what the window shows.
    void MenuItemDruckenClick();
    void PrintToFile(const QPrinter& printer);
    void PrintOnPrinter(QPrinter& printer);
    report::ReportData CurrentReport() const;
    // The record of the result on screen, made at now; none without a reading.
    std::optional<report::CheckPage> CurrentCheckPage(const RecordTime& now) const;

    // The check record: its menu item and the readings typed into it.
    void MenuItemPruefprotokollClick();
    // True when nothing typed into the check record is lost by going on to
    // a result of next: there are no readings, they are readings for next
    // too, or the user chose to discard them (then they are gone).
    bool ReadingsMayGoTo(const Request& next);
    // Asks before typed readings are discarded; true to discard them.
    bool AskDiscardReadings();

    // Steps of the OK flow; the calculation itself is one request to the core.
    bool ReadEntries();
    void BuildSettingMatrix();
    void BuildCandidateList();
    std::int32_t ChooseCandidate() const;
    void DrawSwitches(std::int32_t index);
    void ShowInstructions(std::int32_t index);
    void ApplyLanguage();
    // What a screen reader says for the entries, the unit groups and the
    // switch picture, in the current language.
    void ApplyAccessibleNames();
    // The switch picture's positions as text, "" while it shows none.
    void DescribeSwitches();
    void ResetResults();
    // The result's labels of one page into their controls.
    void ShowResultLabels(bool mainPage);

    // Stored settings (main_window_settings.cpp).
    void RestoreSettings(const StoredSettings& stored);
    StoredSettings CurrentSettings() const;
    void RestoreCheckSettings(const StoredSettings& stored);
    void StoreCheckSettings(StoredSettings& s) const;

    Request CurrentRequest() const;
    InputUnit CheckedInputUnit() const { return inputUnits_.Checked(); }
    OutputUnit CheckedOutputUnit() const { return outputUnits_.Checked(); }
    Bandwidth CheckedBandwidth() const;
    void SetLanguage(TSprache language);

    // Tag lists: the File menu's two items, the tag-list window, and a row
    // taken from it into the entries.
    void ApplyTagListLanguage();
    void MenuItemTagListOpenClick();
    void MenuItemTagListReopenClick();
    void OpenTagList(const QString& path);
    void TakeTagRow(const Request& request);

    SettingsStore& store_;
    const Clock& clock_;
    char32_t decimalSeparator_ = U'.';

    TSprache fSprache = DEUTSCH;
    bool fBlauzone = false;
    bool fReset = false;
    QString UserText;
    // The result of the last OK, the one copy of it: the entry fields
    // (InMin ... fOutVerpolt), fAWCnt and fIndex are its members. The
    // service pages share it until they have shown it.
    std::shared_ptr<const RequestResult> result_;
    std::unique_ptr<ServicePages> servicePages_;

    TAboutBox* AboutBox = nullptr;
    TAlphaCodeBox* AlphaCodeBox = nullptr;
    TInhaltBox* InhaltBox = nullptr;
    TCheckRecordBox* CheckRecordBox = nullptr;
    // What was typed into the check record. The readings were taken for the
    // result of checkedRequest_ and stay, also while no result is shown,
    // until the user agrees to discard them.
    CheckTyped checkTyped_;
    Request checkedRequest_;

    // Pages.
    QStackedWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;

    // Main page.
    PictureView* Image1;
    PictureView* ImageS;
    PictureView* Image2;
    QLabel* Label1Vari;
    QFrame* Panel1;
    QFrame* Panel2;
    QFrame* Panel3;
    PictureView* Image4;
    PictureView* Image6;
    QLabel* LabelEingang;
    QLabel* LabelAusgang;
    QLabel* LabelEMin;
    QLabel* LabelEMax;
    QLabel* LabelAMin;
    QLabel* LabelAMax;
    EntryEdit* EditEMin;
    EntryEdit* EditEMax;
    EntryEdit* EditAMin;
    EntryEdit* EditAMax;
    InputUnitButtons inputUnits_;    // RBtnEmA, RBtnEmV, RBtnEV
    OutputUnitButtons outputUnits_;  // RBtnAmA, RBtnAV
    QToolButton* BitBtnWeiter;
    QLabel* LabelEinstellungen;
    QLabel* Label1Help;
    QLabel* Label2Index;
    QLabel* Label2Help;
    QLabel* Label3Index;
    QLabel* Label3Help;
    QLabel* Label4Help;
    QLabel* LabelGrenzfrequenz;
    QRadioButton* RBtn10Hz;
    QRadioButton* RBtn10kHz;

    // Language page.
    PictureView* Image5;
    QLabel* Label2Vari;
    QLabel* LabelD;
    QLabel* LabelE;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // The controls of the result labels, in the order of their table; a
    // label without a control on these pages is null.
    std::array<QLabel*, kResultLabelCount> resultLabels_{};

    // Menu.
    QMenu* MenuItemDatei;
    QAction* MenuItemTagListOpen;
    QAction* MenuItemTagListReopen;
    QAction* MenuItemPruefprotokoll;
    QAction* MenuItemDrucken;
    QAction* MenuItemBeenden;
    QMenu* MenuItemSprache;
    QAction* MenuItemDeutsch;
    QAction* MenuItemEnglisch;
    QMenu* MenuItemHilfe;
    QAction* MenuItemInhalt;
    QAction* MenuItemInfo;
    QMenu* MenuItemService;
    QAction* MenuBlauzone;
    QAction* MenuHauptanzeige;
    QAction* MenuErgebnis;
    QAction* MenuAuswertung;

    // Tag lists.
    TagListWindow* tagListWindow_ = nullptr;  // a child of the window, made on first use
    // The bandwidth of a tag-list row taken, while its result is shown.
    std::optional<Bandwidth> tagRowBandwidth_;
    QString tagListLastPath_;
};

}  // namespace cx7::ui
