// Defaults taken from the user's locale, as the window takes them from the
// regional settings.
#pragma once

#include "cli/options.h"

namespace cx7::cli {

// German when the locale's language (LC_ALL, else LC_MESSAGES, else LANG) is
// German, otherwise English; the decimal separator of LC_NUMERIC.
Settings LocaleDefaults();

}  // namespace cx7::cli
