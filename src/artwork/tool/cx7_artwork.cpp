// Writes every picture of the program as PNG into a folder, for packaging and
// for looking at them: cx7-artwork OUTDIR
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <array>
#include <cstdio>
#include <functional>
#include <utility>

#include "artwork/artwork.h"

namespace {

namespace art = cx7::artwork;

// The sizes the desktop's icon theme asks for.
constexpr std::array kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

bool Save(const QDir& dir, const QString& name, const QImage& image)
{
    const QString path = dir.filePath(name);
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "cx7-artwork: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: cx7-artwork OUTDIR\n");
        return 2;
    }
    QDir dir(args[1]);
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cx7-artwork: cannot create %s\n", qPrintable(QDir::toNativeSeparators(args[1])));
        return 1;
    }

    const std::array<std::pair<const char*, std::function<QImage()>>, 8> pictures{{
        {"device.png", art::DevicePicture},
        {"switches.png", art::SwitchPicture},
        {"print.png", art::PrintSwitchPicture},
        {"logo.png", art::MakerLogo},
        {"amplifier.png", art::AmplifierSymbol},
        {"input.png", art::InputSymbol},
        {"output.png", art::OutputSymbol},
        {"ok.png", art::OkGlyph},
    }};
    bool ok = true;
    for (const auto& [name, make] : pictures) ok = Save(dir, QString::fromLatin1(name), make()) && ok;
    for (int i = 0; i <= static_cast<int>(art::MenuIcon::Exit); ++i)
        ok = Save(dir, QStringLiteral("menu-%1.png").arg(i), art::MenuIconImage(static_cast<art::MenuIcon>(i))) && ok;
    for (const int size : kIconSizes)
        ok = Save(dir, QStringLiteral("calvix-cx7-%1.png").arg(size), art::AppIcon(size)) && ok;
    return ok ? 0 : 1;
}
