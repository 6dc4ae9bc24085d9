// Writes every picture of the program as PNG into a folder, for packaging,
// for the web page and for looking at them, and the switch slots' geometry
// as switch-slots.json: cx7-artwork OUTDIR
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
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

// The sizes of the web app's maskable icon, and the share of it the icon
// proper takes: a launcher may cut the picture to any shape that holds the
// middle circle of 80 %, and the rounded square must lie inside that.
constexpr std::array kMaskableSizes{192, 512};
constexpr double kMaskableIconShare = 0.6;
constexpr QRgb kMaskableBackground = 0xff1c2229;  // the web page's theme colour

// The height of the banner at the top of the device picture ("Calvix CX 7"),
// which a phone shows alone.
constexpr int kBannerHeight = 46;

bool Save(const QDir& dir, const QString& name, const QImage& image)
{
    const QString path = dir.filePath(name);
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "cx7-artwork: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

QImage MaskableIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kMaskableBackground);
    const int inner = static_cast<int>(size * kMaskableIconShare);
    QPainter painter(&image);
    painter.drawImage((size - inner) / 2, (size - inner) / 2, art::AppIcon(inner));
    return image;
}

QImage Banner()
{
    const QImage device = art::DevicePicture();
    return device.copy(0, 0, device.width(), kBannerHeight);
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

    const std::array<std::pair<const char*, std::function<QImage()>>, 9> pictures{{
        {"device.png", art::DevicePicture},
        {"banner.png", Banner},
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
    for (const int size : kMaskableSizes)
        ok = Save(dir, QStringLiteral("calvix-cx7-maskable-%1.png").arg(size), MaskableIcon(size)) && ok;
    ok = SaveJson(dir, QStringLiteral("switch-slots.json"), SwitchSlots()) && ok;
    return ok ? 0 : 1;
}
