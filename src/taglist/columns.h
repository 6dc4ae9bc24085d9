// The columns of a tag list that the program understands, recognised by the
// names in the header row. Names are compared without regard to letter case
// (umlauts included), blanks, '_' and '-'; English and German names work.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cx7::taglist {

enum class Column : std::uint8_t {
    Tag,
    InMin,
    InMax,
    InUnit,
    OutMin,
    OutMax,
    OutUnit,
    Input,   // the input span in one cell, "4…20 mA"
    Output,  // the output span in one cell
    Description,
    Location,
    SerialNumber,
    Bandwidth,
    Note,
};
inline constexpr std::size_t kColumnCount = 14;

// The key a header name is compared by: lower case, no blanks, '_' or '-'.
std::string HeaderKey(std::string_view name);

// The column a header name stands for, if any.
std::optional<Column> ColumnFor(std::string_view headerName);

// An English name of a column for messages ("In unit").
std::string_view ColumnName(Column column);

enum class RangeForm : std::uint8_t { SixColumns, TwoColumns };

// Where the recognised columns are: index into a row's cells, or -1.
struct ColumnMap {
    std::array<int, kColumnCount> index{};
    RangeForm form = RangeForm::SixColumns;

    ColumnMap() { index.fill(-1); }
    int operator[](Column c) const { return index[static_cast<std::size_t>(c)]; }
    bool Has(Column c) const { return (*this)[c] >= 0; }
};

}  // namespace cx7::taglist
