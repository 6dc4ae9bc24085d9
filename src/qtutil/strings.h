// The core's UTF-8 texts as Qt strings and back: the one conversion the
// window, the report and cx7's PDF writer share.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace cx7 {

inline QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string U8(const QString& text)
{
    return text.toStdString();
}

}  // namespace cx7
