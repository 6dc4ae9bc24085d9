// The user's stored settings: on Windows the registry key
// HKEY_CURRENT_USER\Software\Orbeck\CalvixCX7, elsewhere the INI file
// Orbeck/CalvixCX7.conf in the user's configuration directory
// ($XDG_CONFIG_HOME, else ~/.config), where QSettings keeps it.
#pragma once

#include <QString>

#include "ui/settings_store.h"

namespace cx7::app {

class RegistrySettings : public ui::SettingsStore {
public:
    ui::StoredSettings Load() override;
    // Writing replaces the file in one step, so a failed or interrupted write
    // leaves the previous settings whole; a failure is told on stderr. A
    // settings file that is a link is followed; a device or pipe is written
    // in place, never replaced.
    void Save(const ui::StoredSettings& values) override;

    // Where the settings are kept (on Windows the registry key).
    static QString FileName();
};

}  // namespace cx7::app
