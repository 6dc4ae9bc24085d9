// The stored settings as a file: the INI text that QSettings uses for its
// native format on Linux, read and written here without QSettings.
//
// Reading takes the values as plain integers and texts only. QSettings
// would turn a value beginning "@Variant(" into whatever it encodes, nested
// without limit; here such a value, like any other that is not a plain
// integer or text, counts as missing.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "ui/settings_store.h"

namespace cx7::app {

// The values found in the file's [General] section; anything unreadable is
// missing. Never fails.
ui::StoredSettings ParseSettingsFile(QByteArrayView bytes);

// The file for the values that are present, in the order of the table, in
// the form QSettings writes and reads.
QByteArray SettingsFileBytes(const ui::StoredSettings& values);

}  // namespace cx7::app
