// Arbitrary bytes as the stored settings file: the window started on them
// and closed, which stores them again. All eleven values are stored, and a
// second start and close writes the same file. (The reader alone runs much
// faster in fuzz_settings_file.)
//
// Input: the settings file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/main_window_factory.h"
#include "app/registry_settings.h"
#include "app/settings_file.h"
#include "ui/main_window.h"

namespace {

void Require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "fuzz_settings: %s\n", what);
    std::abort();
}

bool Complete(const cx7::ui::StoredSettings& v)
{
    return v.Top && v.Left && v.Language && v.UserText && v.Bandwidth && v.InMin && v.InMax && v.OutMin && v.OutMax &&
           v.InValue && v.OutValue;
}

QByteArray Read(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the window on the stored settings and closes it, which stores them.
void StartAndClose()
{
    cx7::app::RegistrySettings store;
    const cx7::app::MainWindow window = cx7::app::MakeMainWindow(store, {});
    window.form->close();
}

QTemporaryDir* home = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    home = new QTemporaryDir;
    Require(home->isValid(), "no temporary folder");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home->path()));
    QDir().mkpath(home->filePath("Orbeck"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace cx7;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString file = app::RegistrySettings::FileName();
    {
        QFile settings(file);
        Require(settings.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the settings file");
        settings.write(bytes);
    }
    StartAndClose();
    const QByteArray stored = Read(file);
    Require(Complete(app::ParseSettingsFile(stored)), "all eleven values are stored");
    StartAndClose();
    Require(Read(file) == stored, "a second start and close stores the same");
    return 0;
}
