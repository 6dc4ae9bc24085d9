// Arbitrary bytes as the stored settings file, through the reader alone (the
// window's part is fuzz_settings): what it reads, written and read again,
// gives the same values.
//
// Input: the settings file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/settings_file.h"

namespace {

bool Same(const cx7::ui::StoredSettings& a, const cx7::ui::StoredSettings& b)
{
    return a.Top == b.Top && a.Left == b.Left && a.Language == b.Language && a.UserText == b.UserText &&
           a.Bandwidth == b.Bandwidth && a.InMin == b.InMin && a.InMax == b.InMax && a.OutMin == b.OutMin &&
           a.OutMax == b.OutMax && a.InValue == b.InValue && a.OutValue == b.OutValue &&
           a.CheckTechnician == b.CheckTechnician && a.CheckReferenceModel == b.CheckReferenceModel &&
           a.CheckReferenceSerial == b.CheckReferenceSerial && a.CheckReferenceDue == b.CheckReferenceDue &&
           a.CheckTolerance == b.CheckTolerance && a.CheckFalling == b.CheckFalling;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace cx7;
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const ui::StoredSettings parsed = app::ParseSettingsFile(bytes);
    const QByteArray written = app::SettingsFileBytes(parsed);
    if (!Same(app::ParseSettingsFile(written), parsed)) {
        std::fprintf(stderr, "fuzz_settings_file: read back differently:\n%s\n", written.constData());
        std::abort();
    }
    return 0;
}
