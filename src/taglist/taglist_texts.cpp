#include "taglist/taglist_texts.h"

namespace cx7::taglist {

// One pass over the text, so a value that happens to hold a placeholder is
// never replaced again.
std::string Fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    std::string out;
    out.reserve(text.size() + 32);
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '%' || text[i] == '$') {
            for (const auto& [placeholder, value] : values) {
                if (text.substr(i).starts_with(placeholder)) {
                    out += value;
                    i += placeholder.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

}  // namespace cx7::taglist
