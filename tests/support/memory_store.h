// Stored settings in memory: what the window loads, and every save it made.
#pragma once

#include <vector>

#include "ui/settings_store.h"

namespace cx7::test {

class MemoryStore : public ui::SettingsStore {
public:
    ui::StoredSettings stored;
    std::vector<ui::StoredSettings> saved;

    ui::StoredSettings Load() override { return stored; }
    void Save(const ui::StoredSettings& values) override { saved.push_back(values); }
};

// A user who chose German before: the window opens on its main page.
inline ui::StoredSettings GermanUser()
{
    ui::StoredSettings s;
    s.Language = 0;
    return s;
}

}  // namespace cx7::test
