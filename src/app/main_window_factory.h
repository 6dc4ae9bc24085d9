// The main window with its three dialogs, wired as the program runs them.
// The program's main, the window tests and the screenshot tool all start
// the window through here, so the tests exercise the real wiring.
#pragma once

#include <QStringList>
#include <memory>

#include "ui/check_record_dialog.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/settings_store.h"

namespace cx7::app {

struct MainWindow {
    std::unique_ptr<ui::TForm1> form;
    // Owned by the form, as children of it.
    ui::TAboutBox* about = nullptr;
    ui::TAlphaCodeBox* alphaCode = nullptr;
    ui::TInhaltBox* inhalt = nullptr;
    ui::TCheckRecordBox* checkRecord = nullptr;
};

// The window restores its settings from store while it is created and
// stores them there when it closes; arguments are the command-line
// parameters without the program name. Everything the window dates reads
// clock, which outlives the window.
MainWindow MakeMainWindow(ui::SettingsStore& store, const QStringList& arguments, const Clock& clock = SystemClock());

}  // namespace cx7::app
