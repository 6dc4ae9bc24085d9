// Writes every picture of the program as PNG into a folder, for packaging,
// for the web page and for looking at them, and the switch slots' geometry
// as switch-slots.json: cx7-artwork OUTDIR
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QString>
#include <array>
#include <cstdio>
#include <functional>
#include <utility>

#include "artwork/artwork.h"
#include "artwork/switch_rects.h"

namespace {

namespace art = cx7::artwork;

// The sizes the desktop's icon theme asks for, and those a web app's
// manifest needs.
constexpr std::array kIconSizes{16, 22, 24, 32, 48, 64, 128, 256, 192, 512};

bool Save(const QDir& dir, const QString& name, const QImage& image)
{
    const QString path = dir.filePath(name);
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "cx7-artwork: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

QJsonArray RectArray(const cx7::TRect& r)
{
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// Left, Top, Right, Bottom (exclusive) of every slot on the screen picture,
// and where the print picture has them.
QJsonDocument SwitchSlots()
{
    QJsonArray slotList;
    for (int p = 0; p < cx7::kSwitchCount; ++p) {
        const cx7::TSwitchSlot& slot = cx7::SwitchRects[p];
        slotList.append(QJsonObject{{"name", QString::fromLatin1(cx7::SwitchName(p))},
                                    {"whole", RectArray(slot.whole)},
                                    {"on", RectArray(slot.on)},
                                    {"off", RectArray(slot.off)}});
    }
    const QImage screen = art::SwitchPicture();
    const QImage print = art::PrintSwitchPicture();
    return QJsonDocument(QJsonObject{
        {"screen", QJsonObject{{"picture", "switches.png"}, {"width", screen.width()}, {"height", screen.height()}}},
        {"print", QJsonObject{{"picture", "print.png"},
                              {"width", print.width()},
                              {"height", print.height()},
                              {"offset", QJsonArray{cx7::kPrintOffsetX, cx7::kPrintOffsetY}}}},
        {"slots", slotList}});
}

bool SaveJson(const QDir& dir, const QString& name, const QJsonDocument& json)
{
    QSaveFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(json.toJson()) >= 0 && file.commit()) return true;
    std::fprintf(stderr, "cx7-artwork: cannot write %s\n", qPrintable(QDir::toNativeSeparators(file.fileName())));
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
    ok = SaveJson(dir, QStringLiteral("switch-slots.json"), SwitchSlots()) && ok;
    return ok ? 0 : 1;
}
