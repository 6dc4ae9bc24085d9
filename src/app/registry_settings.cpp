#include "app/registry_settings.h"

#include <QSaveFile>
#include <QSettings>
#include <cstdio>

namespace cx7::app {

namespace {

QSettings OpenKey()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Orbeck", "CalvixCX7");
}

std::optional<std::int32_t> ReadInteger(const QSettings& s, const char* name)
{
    const QVariant value = s.value(name);
    if (!value.isValid() || value.userType() == QMetaType::QStringList) return std::nullopt;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < INT32_MIN || number > UINT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));  // a DWORD may come back unsigned
}

std::optional<QString> ReadText(const QSettings& s, const char* name)
{
    const QVariant value = s.value(name);
    if (!value.isValid() || value.userType() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

// Why the settings file cannot be written, found by trying it without
// touching the file.
QString WriteFailureReason(const QString& fileName)
{
    QSaveFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly)) return probe.errorString();
    const QByteArray block(4096, '\0');
    QString reason;
    if (probe.write(block) != block.size() || !probe.flush()) reason = probe.errorString();
    probe.cancelWriting();
    return reason.isEmpty() ? QStringLiteral("the file could not be replaced") : reason;
}

}  // namespace

ui::StoredSettings RegistrySettings::Load()
{
    const QSettings s = OpenKey();
    ui::StoredSettings v;
    v.Top = ReadInteger(s, "Top");
    v.Left = ReadInteger(s, "Left");
    v.Language = ReadInteger(s, "Language");
    v.UserText = ReadText(s, "UserText");
    v.Bandwidth = ReadInteger(s, "Bandwidth");
    v.InMin = ReadText(s, "InMin");
    v.InMax = ReadText(s, "InMax");
    v.OutMin = ReadText(s, "OutMin");
    v.OutMax = ReadText(s, "OutMax");
    v.InValue = ReadInteger(s, "InValue");
    v.OutValue = ReadInteger(s, "OutValue");
    return v;
}

void RegistrySettings::Save(const ui::StoredSettings& v)
{
    QSettings s = OpenKey();
    auto writeInteger = [&s](const char* name, const std::optional<std::int32_t>& value) {
        if (value) s.setValue(name, *value);
    };
    auto writeText = [&s](const char* name, const std::optional<QString>& value) {
        if (value) s.setValue(name, *value);
    };
    writeInteger("Top", v.Top);
    writeInteger("Left", v.Left);
    writeInteger("Language", v.Language);
    writeText("UserText", v.UserText);
    writeInteger("Bandwidth", v.Bandwidth);
    writeText("InMin", v.InMin);
    writeText("InMax", v.InMax);
    writeText("OutMin", v.OutMin);
    writeText("OutMax", v.OutMax);
    writeInteger("InValue", v.InValue);
    writeInteger("OutValue", v.OutValue);
    s.sync();
    if (s.status() != QSettings::NoError) {
        const QString message = QStringLiteral("Calvix CX 7: the settings were not stored in %1: %2\n")
                                    .arg(s.fileName(), WriteFailureReason(s.fileName()));
        std::fputs(message.toLocal8Bit().constData(), stderr);
    }
}

}  // namespace cx7::app
