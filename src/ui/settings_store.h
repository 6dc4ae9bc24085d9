// The values the window keeps between runs. Each one may be missing.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace cx7::ui {

// In the order they are read and written.
struct StoredSettings {
    std::optional<std::int32_t> Top;
    std::optional<std::int32_t> Left;
    std::optional<std::int32_t> Language;
    std::optional<QString> UserText;
    std::optional<std::int32_t> Bandwidth;
    std::optional<QString> InMin;
    std::optional<QString> InMax;
    std::optional<QString> OutMin;
    std::optional<QString> OutMax;
    std::optional<std::int32_t> InValue;
    std::optional<std::int32_t> OutValue;

    // The check record's lasting choices, after the eleven values above;
    // each is written only when it differs from its default.
    std::optional<QString> CheckTechnician;
    std::optional<QString> CheckReferenceModel;
    std::optional<QString> CheckReferenceSerial;
    std::optional<QString> CheckReferenceDue;  // "YYYY-MM-DD"
    std::optional<QString> CheckTolerance;     // as typed, % of span
    std::optional<std::int32_t> CheckFalling;  // 1 with the falling points
    // Beyond the window's own values: the tag list opened last.
    std::optional<QString> TagListLastPath;
    // The projects opened last, newest first, one path a line.
    std::optional<QString> RecentProjects;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // A value that cannot be read counts as missing.
    virtual StoredSettings Load() = 0;
    // Never throws; a failure is reported by the store itself.
    virtual void Save(const StoredSettings& values) = 0;
};

}  // namespace cx7::ui
