/*
 * Turns the header cell of a tag list into a known column. A name is first reduced to a key, and
 * the key is then looked up in a fixed table of English and German spellings, several of which
 * lead to the same column. The way back, from a column to its English name for messages, goes
 * through a second table in the order of the enum. Nothing here keeps state, so calls may come in
 * any order.
 */
#include "taglist/columns.h"

#include <utility>

namespace cx7::taglist {

namespace {

// Header keys (see HeaderKey) and the column each stands for.
constexpr std::pair<std::string_view, Column> kNames[] = {
    {"tag", Column::Tag},
    {"tagnumber", Column::Tag},
    {"tagno", Column::Tag},
    {"tagnr", Column::Tag},
    {"tagname", Column::Tag},
    {"messstelle", Column::Tag},
    {"meßstelle", Column::Tag},
    {"messstellennummer", Column::Tag},
    {"messstellennr", Column::Tag},
    {"kennzeichen", Column::Tag},
    {"pltstelle", Column::Tag},

    {"inmin", Column::InMin},
    {"inputmin", Column::InMin},
    {"eingangvon", Column::InMin},
    {"eingangmin", Column::InMin},
    {"inmax", Column::InMax},
    {"inputmax", Column::InMax},
    {"eingangbis", Column::InMax},
    {"eingangmax", Column::InMax},
    {"inunit", Column::InUnit},
    {"inputunit", Column::InUnit},
    {"eingangeinheit", Column::InUnit},
    {"eingangseinheit", Column::InUnit},
    {"outmin", Column::OutMin},
    {"outputmin", Column::OutMin},
    {"ausgangvon", Column::OutMin},
    {"ausgangmin", Column::OutMin},
    {"outmax", Column::OutMax},
    {"outputmax", Column::OutMax},
    {"ausgangbis", Column::OutMax},
    {"ausgangmax", Column::OutMax},
    {"outunit", Column::OutUnit},
    {"outputunit", Column::OutUnit},
    {"ausgangeinheit", Column::OutUnit},
    {"ausgangseinheit", Column::OutUnit},

    {"input", Column::Input},
    {"in", Column::Input},
    {"inputrange", Column::Input},
    {"inputsignal", Column::Input},
    {"eingang", Column::Input},
    {"eingangsbereich", Column::Input},
    {"eingangssignal", Column::Input},
    {"messbereich", Column::Input},
    {"output", Column::Output},
    {"out", Column::Output},
    {"outputrange", Column::Output},
    {"outputsignal", Column::Output},
    {"ausgang", Column::Output},
    {"ausgangsbereich", Column::Output},
    {"ausgangssignal", Column::Output},

    {"description", Column::Description},
    {"service", Column::Description},
    {"beschreibung", Column::Description},
    {"bezeichnung", Column::Description},
    {"messaufgabe", Column::Description},
    {"location", Column::Location},
    {"ort", Column::Location},
    {"einbauort", Column::Location},
    {"standort", Column::Location},
    {"serialnumber", Column::SerialNumber},
    {"serialno", Column::SerialNumber},
    {"serial", Column::SerialNumber},
    {"seriennummer", Column::SerialNumber},
    {"seriennr", Column::SerialNumber},
    {"bandwidth", Column::Bandwidth},
    {"grenzfrequenz", Column::Bandwidth},
    {"note", Column::Note},
    {"notes", Column::Note},
    {"remark", Column::Note},
    {"remarks", Column::Note},
    {"comment", Column::Note},
    {"notiz", Column::Note},
    {"bemerkung", Column::Note},
    {"anmerkung", Column::Note},
    {"kommentar", Column::Note},
};

// Indexed by the numeric value of Column, so the order must be that of the enum. A new column
// needs its name at the same place here, and kColumnCount must grow with it.
constexpr std::array<std::string_view, kColumnCount> kColumnNames{
    "Tag",   "In min", "In max",      "In unit",  "Out min",       "Out max",   "Out unit",
    "Input", "Output", "Description", "Location", "Serial number", "Bandwidth", "Note",
};

}  // namespace

// Works byte by byte on UTF-8 and also drops tabs, dots and no-break spaces: "Tag-Nr." becomes
// "tagnr". A spelling in kNames must already have this reduced form, or no header can ever match
// it.
std::string HeaderKey(std::string_view name)
{
    std::string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == ' ' || c == '\t' || c == '_' || c == '-' || c == '.') continue;
        if (c >= 'A' && c <= 'Z') {
            key += static_cast<char>(c - 'A' + 'a');
            continue;
        }
        // No-break space; Ä, Ö, Ü as ä, ö, ü.
        if (c == '\xC2' && i + 1 < name.size() && name[i + 1] == '\xA0') {
            ++i;
            continue;
        }
        if (c == '\xC3' && i + 1 < name.size() &&
            (name[i + 1] == '\x84' || name[i + 1] == '\x96' || name[i + 1] == '\x9C')) {
            // Both cases share the lead byte C3 and differ by 0x20 in the second: Ä is C3 84, ä is
            // C3 A4.
            key += c;
            key += static_cast<char>(name[++i] + 0x20);
            continue;
        }
        // Other bytes pass unchanged, ß among them, which is why "meßstelle" has an entry beside
        // "messstelle".
        key += c;
    }
    return key;
}

// The whole key must match: "In min (mA)" keeps its brackets and unit in the key and so finds no
// column. An empty name finds none either, since the table has no empty key.
std::optional<Column> ColumnFor(std::string_view headerName)
{
    const std::string key = HeaderKey(headerName);
    for (const auto& [name, column] : kNames)
        if (name == key) return column;
    return std::nullopt;
}

std::string_view ColumnName(Column column)
{
    // The index is not checked, so column must be one of the enum's values.
    return kColumnNames[static_cast<std::size_t>(column)];
}

}  // namespace cx7::taglist
