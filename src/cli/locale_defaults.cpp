#include "cli/locale_defaults.h"

#include <clocale>
#include <cstdlib>
#include <string_view>

#include "calc/utf8.h"
#include "cli/names.h"

namespace cx7::cli {

namespace {

// The locale that decides the messages' language: the first of these
// variables that is set and not empty, as POSIX orders them.
std::string_view MessagesLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

// "de", "de_DE.UTF-8", "de_AT@euro" ...
bool IsGerman(std::string_view locale)
{
    if (locale.substr(0, 2) != "de") return false;
    return locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@';
}

char32_t LocaleDecimalSeparator()
{
    char32_t separator = U'.';
    if (std::setlocale(LC_NUMERIC, "") != nullptr) {
        if (const auto c = SingleCodePoint(std::localeconv()->decimal_point)) separator = *c;
    }
    // Nothing else of the tool may depend on the locale.
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

}  // namespace

Settings LocaleDefaults()
{
    Settings s;
    s.language = IsGerman(MessagesLocale()) ? DEUTSCH : ENGLISCH;
    s.decimalSeparator = LocaleDecimalSeparator();
    return s;
}

}  // namespace cx7::cli
