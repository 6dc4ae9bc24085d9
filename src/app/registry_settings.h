// The user's stored settings: on Windows the registry key
// HKEY_CURRENT_USER\Software\Orbeck\CalvixCX7, elsewhere an INI file in the
// user's configuration directory.
#pragma once

#include "ui/settings_store.h"

namespace cx7::app {

class RegistrySettings : public ui::SettingsStore {
public:
    ui::StoredSettings Load() override;
    // Writing replaces the file at once, so an interrupted write leaves the
    // previous settings; a failure is told on stderr.
    void Save(const ui::StoredSettings& values) override;
};

}  // namespace cx7::app
