// The main window's menu bar as one table: each menu, item and separator in
// one row (menu_table.h). A new item is a new row here and its handler.
#include "record/record_texts.h"
#include "taglist/project_texts.h"
#include "texts/texte.h"
#include "ui/main_window.h"
#include "ui/menu_table.h"
#include "ui/window_texts.h"

namespace cx7::ui {

// The design's menus. The captions are the German ones of the design; the
// items that are not translated carry the same caption twice.
std::span<const MenuRow<TForm1>> TForm1::MenuRows()
{
    using enum MenuRowKind;
    using Icon = artwork::MenuIcon;
    // Item rows name no parent, so their place after a Menu row is all that ties them to it, and
    // moving a row can put the item into another menu. The menu and action fields are pointers to
    // members, so the rows hold no window and one constant table serves every TForm1. Items that
    // share a handler use clickTag and differ by tag: MenuItemEnglisch leads to
    // MenuItemSpracheClick(1), MenuAuswertung to MenuHauptanzeigeClick(3). Change a tag only
    // together with its handler. The fields must keep the order in which MenuRow declares them, or
    // the designated initialisers do not compile.
    static constexpr MenuRow<TForm1> kRows[] = {
        {.kind = Menu, .name = "MenuItemDatei", .text = TxtFile, .menu = &TForm1::MenuItemDatei},
        {.name = "MenuItemTagListOpen",
         .text = taglist::TxtMenuOpenTagList,
         .action = &TForm1::MenuItemTagListOpen,
         .shortcut = Qt::CTRL | Qt::Key_O,
         .click = &TForm1::MenuItemTagListOpenClick},
        // Its caption names the last list (ApplyTagListLanguage).
        {.name = "MenuItemTagListReopen",
         .text = taglist::TxtMenuReopenNone,
         .action = &TForm1::MenuItemTagListReopen,
         .click = &TForm1::MenuItemTagListReopenClick},
        {.kind = Separator, .name = "NTagList"},
        // A record needs a result on screen, as printing does.
        {.name = "MenuItemPruefprotokoll",
         .text = TxtRecordMenu,
         .action = &TForm1::MenuItemPruefprotokoll,
         .click = &TForm1::MenuItemPruefprotokollClick,
         .enabledWith = &TForm1::MenuItemDrucken},
        {.name = "MenuItemDrucken",
         .text = TxtPrint,
         .action = &TForm1::MenuItemDrucken,
         .icon = Icon::Print,
         .shortcut = Qt::CTRL | Qt::Key_P,
         .click = &TForm1::MenuItemDruckenClick,
         .enabled = false},
        {.kind = Separator, .name = "N1"},
        {.name = "MenuItemBeenden",
         .text = TxtExit,
         .action = &TForm1::MenuItemBeenden,
         .icon = Icon::Exit,
         .shortcut = Qt::CTRL | Qt::Key_Q,
         .click = &TForm1::MenuItemBeendenClick},

        {.kind = Menu,
         .name = "MenuItemSprache",
         .text = TxtLanguage,
         .menu = &TForm1::MenuItemSprache,
         .radioGroup = "LanguageGroup"},
        {.name = "MenuItemDeutsch",
         .text = {"deutsch", "deutsch"},
         .action = &TForm1::MenuItemDeutsch,
         .icon = Icon::Deutsch,
         .clickTag = &TForm1::MenuItemSpracheClick,
         .tag = 0,
         .radio = true,
         .checked = true},
        {.name = "MenuItemEnglisch",
         .text = {"english", "english"},
         .action = &TForm1::MenuItemEnglisch,
         .icon = Icon::English,
         .clickTag = &TForm1::MenuItemSpracheClick,
         .tag = 1,
         .radio = true},

        {.kind = Menu, .name = "MenuItemHilfe", .text = TxtHelp, .menu = &TForm1::MenuItemHilfe},
        {.name = "MenuItemInhalt",
         .text = TxtContents,
         .action = &TForm1::MenuItemInhalt,
         .icon = Icon::Contents,
         .shortcut = Qt::Key_F1,
         .click = &TForm1::MenuItemInhaltClick},
        {.name = "MenuItemInfo",
         .text = {"Inf&o...", "Inf&o..."},
         .action = &TForm1::MenuItemInfo,
         .icon = Icon::Info,
         .click = &TForm1::MenuItemInfoClick},

        // Shown only for the command-line word (FormCreate).
        {.kind = Menu,
         .name = "MenuItemService",
         .text = {"Super&User", "Super&User"},
         .menu = &TForm1::MenuItemService,
         .radioGroup = "PageGroup",
         .visible = false},
        {.name = "MenuBlauzone",
         .text = {"&Blauzone", "&Blauzone"},
         .action = &TForm1::MenuBlauzone,
         .clickTag = &TForm1::MenuHauptanzeigeClick,
         .tag = 0,
         .radio = true},
        {.name = "MenuHauptanzeige",
         .text = {"&Hauptanzeige", "&Hauptanzeige"},
         .action = &TForm1::MenuHauptanzeige,
         .clickTag = &TForm1::MenuHauptanzeigeClick,
         .tag = 1,
         .radio = true,
         .checked = true},
        {.name = "MenuErgebnis",
         .text = {"&Ergebnisse", "&Ergebnisse"},
         .action = &TForm1::MenuErgebnis,
         .clickTag = &TForm1::MenuHauptanzeigeClick,
         .tag = 2,
         .radio = true},
        {.name = "MenuAuswertung",
         .text = {"&Auswertung", "&Auswertung"},
         .action = &TForm1::MenuAuswertung,
         .clickTag = &TForm1::MenuHauptanzeigeClick,
         .tag = 3,
         .radio = true},
    };
    // The span points at the rows without owning them, which is why kRows is static: a plain local
    // array would be gone once the function returns, and the caller would read dead memory. Its
    // length comes from the array, 19 rows now, so a new row is counted without a further edit.
    // The start state of MenuItemDrucken matters outside the menu too: it begins disabled, and
    // CurrentCheckPage reads its enabled state as the sign that a result is on screen.
    // MenuItemPruefprotokoll names it in enabledWith and so carries no enabled value of its own.
    return kRows;
}

}  // namespace cx7::ui
