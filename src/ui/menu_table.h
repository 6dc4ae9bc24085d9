// Menus declared as tables. A row holds everything about one menu, item or
// separator: its object name, its caption in both languages, icon,
// shortcut, handler, Tag, where the window keeps it and its first state.
// The table is walked once to build the menu bar and again for every
// language; a new item is a new row.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QKeyCombination>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <cstdint>
#include <optional>
#include <span>

#include "artwork/artwork.h"
#include "texts/texte.h"
#include "ui/captions.h"
#include "ui/picture_view.h"
#include "ui/widget_factory.h"

namespace cx7::ui {

enum class MenuRowKind : std::uint8_t {
    Menu,       // a menu of the bar; the items below it up to the next menu are its own
    Item,       // an item of the menu above
    Separator,  // a line in the menu above
};

template <typename Owner>
struct MenuRow {
    MenuRowKind kind = MenuRowKind::Item;
    const char* name = "";
    TextPair text{};                    // the caption, '&' before the accelerator
    QMenu* Owner::*menu = nullptr;      // a menu: where the window keeps it
    QAction* Owner::*action = nullptr;  // an item: where the window keeps it
    std::optional<artwork::MenuIcon> icon = std::nullopt;
    QKeyCombination shortcut = Qt::Key_unknown;  // Qt::Key_unknown: none
    void (Owner::*click)() = nullptr;
    void (Owner::*clickTag)(int tag) = nullptr;  // a handler of several items, told apart by their Tags
    int tag = 0;
    const char* radioGroup = nullptr;  // a menu: the group its radio items form
    bool radio = false;                // an item: one of its menu's radio items
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    QAction* Owner::*enabledWith = nullptr;  // an item: enabled exactly when that item is
};

// The icon of a menu item, drawn at the size and ratio it is shown.
inline QIcon MenuIcon(artwork::MenuIcon icon)
{
    return ArtworkIcon([icon](qreal ratio) { return artwork::MenuIconImageAt(icon, ratio); });
}

// Builds the rows' menus on the bar, in the language of their design
// (German), and connects each item to its handler on owner.
template <typename Owner>
void BuildMenus(Owner& owner, QMenuBar* bar, std::span<const MenuRow<Owner>> rows)
{
    QMenu* menu = nullptr;
    QActionGroup* group = nullptr;
    for (const MenuRow<Owner>& row : rows) {
        const QString caption = Q(Tr(row.text, DEUTSCH));
        if (row.kind == MenuRowKind::Menu) {
            menu = Make<QMenu>(bar, row.name, caption);
            bar->addMenu(menu);
            menu->menuAction()->setObjectName(QLatin1String(row.name) + QStringLiteral("Action"));
            menu->menuAction()->setVisible(row.visible);
            group = row.radioGroup != nullptr ? Make<QActionGroup>(menu, row.radioGroup) : nullptr;
            owner.*row.menu = menu;
            continue;
        }
        if (row.kind == MenuRowKind::Separator) {
            menu->addSeparator()->setObjectName(row.name);
            continue;
        }
        QAction* action = menu->addAction(caption);
        action->setObjectName(row.name);
        SetTag(action, row.tag);
        if (row.icon) action->setIcon(MenuIcon(*row.icon));
        // The keys people try first; the menus show them beside the captions.
        if (row.shortcut.key() != Qt::Key_unknown) action->setShortcut(QKeySequence(row.shortcut));
        if (row.radio) {
            action->setCheckable(true);
            group->addAction(action);
        }
        if (row.checked) action->setChecked(true);
        if (!row.enabled) action->setEnabled(false);
        if (row.click != nullptr) QObject::connect(action, &QAction::triggered, &owner, row.click);
        if (row.clickTag != nullptr)
            QObject::connect(action, &QAction::triggered, &owner,
                             [&owner, click = row.clickTag, tag = row.tag] { (owner.*click)(tag); });
        owner.*row.action = action;
    }
    for (const MenuRow<Owner>& row : rows) {
        if (row.enabledWith == nullptr) continue;
        QAction* action = owner.*row.action;
        QAction* leader = owner.*row.enabledWith;
        action->setEnabled(leader->isEnabled());
        QObject::connect(leader, &QAction::enabledChanged, action, &QAction::setEnabled);
    }
}

// Every menu and item in the language; nothing else changes.
template <typename Owner>
void ApplyMenuLanguage(const Owner& owner, std::span<const MenuRow<Owner>> rows, TSprache language)
{
    for (const MenuRow<Owner>& row : rows) {
        const QString caption = Q(Tr(row.text, language));
        if (row.kind == MenuRowKind::Menu) (owner.*row.menu)->setTitle(caption);
        if (row.kind == MenuRowKind::Item) (owner.*row.action)->setText(caption);
    }
}

// Enables or disables every menu of the bar, whether shown or not.
template <typename Owner>
void EnableMenus(const Owner& owner, std::span<const MenuRow<Owner>> rows, bool enabled)
{
    for (const MenuRow<Owner>& row : rows)
        if (row.kind == MenuRowKind::Menu) (owner.*row.menu)->menuAction()->setEnabled(enabled);
}

}  // namespace cx7::ui
