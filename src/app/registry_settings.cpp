#include "app/registry_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

#include "app/settings_file.h"
#include "fileio/whole_file.h"

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace cx7::app {

namespace {

void Warn(const QString& reason)
{
    const QString message = QStringLiteral("Calvix CX 7: the settings were not stored in %1: %2\n")
                                .arg(RegistrySettings::FileName(), reason);
    std::fputs(message.toLocal8Bit().constData(), stderr);
}

#ifndef Q_OS_WIN
// Far above anything the window writes; a bigger file is not ours.
constexpr qint64 kMaxFileSize = 64 << 20;
#endif

}  // namespace

#ifdef Q_OS_WIN

namespace {

// The registry holds numbers and texts with their types; QSettings reads them.
QSettings OpenKey()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Orbeck", "CalvixCX7");
}

}  // namespace

QString RegistrySettings::FileName()
{
    return OpenKey().fileName();
}

ui::StoredSettings RegistrySettings::Load()
{
    const QSettings s = OpenKey();
    ui::StoredSettings v;
    auto integer = [&s](const char* name) -> std::optional<std::int32_t> {
        const QVariant value = s.value(name);
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (!value.isValid() || !ok || number < INT32_MIN || number > UINT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
    };
    auto text = [&s](const char* name) -> std::optional<QString> {
        const QVariant value = s.value(name);
        if (!value.isValid() || value.userType() != QMetaType::QString) return std::nullopt;
        return value.toString();
    };
    v.Top = integer("Top");
    v.Left = integer("Left");
    v.Language = integer("Language");
    v.UserText = text("UserText");
    v.Bandwidth = integer("Bandwidth");
    v.InMin = text("InMin");
    v.InMax = text("InMax");
    v.OutMin = text("OutMin");
    v.OutMax = text("OutMax");
    v.InValue = integer("InValue");
    v.OutValue = integer("OutValue");
    v.CheckTechnician = text("CheckTechnician");
    v.CheckReferenceModel = text("CheckReferenceModel");
    v.CheckReferenceSerial = text("CheckReferenceSerial");
    v.CheckReferenceDue = text("CheckReferenceDue");
    v.CheckTolerance = text("CheckTolerance");
    v.CheckFalling = integer("CheckFalling");
    v.TagListLastPath = text("TagListLastPath");
    v.RecentProjects = text("RecentProjects");
    return v;
}

void RegistrySettings::Save(const ui::StoredSettings& v)
{
    QSettings s = OpenKey();
    auto put = [&s](const char* name, const auto& value) {
        if (value) s.setValue(name, *value);
    };
    put("Top", v.Top);
    put("Left", v.Left);
    put("Language", v.Language);
    put("UserText", v.UserText);
    put("Bandwidth", v.Bandwidth);
    put("InMin", v.InMin);
    put("InMax", v.InMax);
    put("OutMin", v.OutMin);
    put("OutMax", v.OutMax);
    put("InValue", v.InValue);
    put("OutValue", v.OutValue);
    // A check value back at its default is not written; its old one goes.
    auto putOrRemove = [&s](const char* name, const auto& value) {
        if (value)
            s.setValue(name, *value);
        else
            s.remove(name);
    };
    putOrRemove("CheckTechnician", v.CheckTechnician);
    putOrRemove("CheckReferenceModel", v.CheckReferenceModel);
    putOrRemove("CheckReferenceSerial", v.CheckReferenceSerial);
    putOrRemove("CheckReferenceDue", v.CheckReferenceDue);
    putOrRemove("CheckTolerance", v.CheckTolerance);
    putOrRemove("CheckFalling", v.CheckFalling);
    put("TagListLastPath", v.TagListLastPath);
    putOrRemove("RecentProjects", v.RecentProjects);
    s.sync();
    if (s.status() == QSettings::AccessError) Warn(QStringLiteral("the registry key could not be written"));
}

#else

QString RegistrySettings::FileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Orbeck/CalvixCX7.conf");
}

ui::StoredSettings RegistrySettings::Load()
{
    // Only a regular file is read: a pipe would block the start, a device
    // holds no settings. Missing or unreadable means first start.
    const QFileInfo info(FileName());
    if (!info.isFile()) return {};
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize) return {};
    return ParseSettingsFile(bytes);
}

void RegistrySettings::Save(const ui::StoredSettings& values)
{
    const QString fileName = FileName();
    // No lock: the file is replaced in one step, so a concurrent writer
    // cannot damage it, and a lock left behind by a killed run cannot stall
    // the close.
    QDir().mkpath(QFileInfo(fileName).path());
    const QByteArray bytes = SettingsFileBytes(values);
    const std::string reason = fileio::WriteWholeFile(QFile::encodeName(fileName).toStdString(),
                                                      {bytes.constData(), static_cast<std::size_t>(bytes.size())});
    if (!reason.empty()) Warn(QString::fromLocal8Bit(reason.c_str()));
}

#endif

}  // namespace cx7::app
