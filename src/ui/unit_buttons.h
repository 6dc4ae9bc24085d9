// The unit buttons of the main page: one table per side between a unit, its
// radio button (name, caption and place), the button's Tag and the stored
// "InValue" / "OutValue". Each of them is the unit's value (calc/units.h).
#pragma once

#include <QPoint>
#include <QRadioButton>
#include <array>
#include <cstdint>

#include "calc/units.h"
#include "qtutil/strings.h"
#include "ui/widget_factory.h"

namespace cx7::ui {

template <typename Unit>
struct UnitButtonDesign {
    Unit unit;
    const char* name;
    QPoint at;  // in its panel
};

inline constexpr std::array<UnitButtonDesign<InputUnit>, kInputUnits.size()> kInputUnitButtons{{
    {InputUnit::mA, "RBtnEmA", {88, 48}},
    {InputUnit::mV, "RBtnEmV", {89, 71}},
    {InputUnit::V, "RBtnEV", {89, 94}},
}};
inline constexpr std::array<UnitButtonDesign<OutputUnit>, kOutputUnits.size()> kOutputUnitButtons{{
    {OutputUnit::mA, "RBtnAmA", {88, 51}},
    {OutputUnit::V, "RBtnAV", {88, 88}},
}};

// One side's buttons, in the order of the table; the first one is checked
// as the design has it.
template <typename Unit, std::size_t N>
class UnitButtons {
public:
    void Create(QWidget* panel, const std::array<UnitButtonDesign<Unit>, N>& design)
    {
        for (std::size_t i = 0; i < N; ++i) {
            const UnitButtonDesign<Unit>& d = design[i];
            buttons_[i] = MakeRadio(panel, d.name, Q(UnitText(d.unit)), StoredValue(d.unit), d.at);
        }
        buttons_.front()->setChecked(true);
    }

    const std::array<QRadioButton*, N>& Buttons() const { return buttons_; }
    void Check(Unit unit) const { buttons_[static_cast<std::size_t>(unit)]->setChecked(true); }
    // The unit of the checked button; the last one when no other is checked.
    Unit Checked() const
    {
        std::size_t i = 0;
        while (i + 1 < N && !buttons_[i]->isChecked()) ++i;
        return static_cast<Unit>(i);
    }

    static std::int32_t StoredValue(Unit unit) { return static_cast<std::int32_t>(unit); }
    // The unit a stored value selects: any number but a unit's own is the first unit.
    static Unit FromStored(std::int32_t value)
    {
        return value >= 0 && static_cast<std::size_t>(value) < N ? static_cast<Unit>(value) : static_cast<Unit>(0);
    }

private:
    std::array<QRadioButton*, N> buttons_{};
};

using InputUnitButtons = UnitButtons<InputUnit, kInputUnitButtons.size()>;
using OutputUnitButtons = UnitButtons<OutputUnit, kOutputUnitButtons.size()>;

static_assert(
    [] {
        for (std::size_t i = 0; i < kInputUnitButtons.size(); ++i)
            if (kInputUnitButtons[i].unit != kInputUnits[i]) return false;
        for (std::size_t i = 0; i < kOutputUnitButtons.size(); ++i)
            if (kOutputUnitButtons[i].unit != kOutputUnits[i]) return false;
        return true;
    }(),
    "the buttons stand in the order of their units' values");

}  // namespace cx7::ui
