// The main window's stored settings: the eleven values of the window, the
// check record's lasting choices and the tag list opened last.
#include <QLabel>
#include <QRadioButton>

#include "ui/captions.h"
#include "ui/dialogs.h"
#include "ui/entry_edit.h"
#include "ui/main_window.h"

namespace cx7::ui {

// Restored texts and choices go through the controls' setters, so they raise
// the same change events as typing.
void TForm1::RestoreSettings(const StoredSettings& stored)
{
    // A stored position from another set of screens, or one partly off the
    // screen, would hide part of the window: it opens wholly on the screen.
    move(OnScreen({stored.Left.value_or(0), stored.Top.value_or(0)}, frameGeometry().size()));
    if (stored.Language) {
        const auto language = static_cast<std::uint8_t>(*stored.Language);
        SetLanguage(language == ENGLISCH ? ENGLISCH : DEUTSCH);
    } else {
        fBlauzone = true;
    }
    if (stored.UserText) UserText = *stored.UserText;
    if (stored.Bandwidth) (*stored.Bandwidth == 0 ? RBtn10Hz : RBtn10kHz)->setChecked(true);
    const std::pair<const std::optional<QString>&, EntryEdit*> texts[] = {
        {stored.InMin, EditEMin}, {stored.InMax, EditEMax}, {stored.OutMin, EditAMin}, {stored.OutMax, EditAMax}};
    for (const auto& [text, edit] : texts)
        if (text) edit->SetText(*text);
    if (stored.InValue) inputUnits_.Check(InputUnitButtons::FromStored(*stored.InValue));
    if (stored.OutValue) outputUnits_.Check(OutputUnitButtons::FromStored(*stored.OutValue));
    RestoreCheckSettings(stored);
    if (stored.TagListLastPath) tagListLastPath_ = *stored.TagListLastPath;
}

StoredSettings TForm1::CurrentSettings() const
{
    StoredSettings s;
    s.Top = pos().y();
    s.Left = pos().x();
    s.Language = fSprache;
    s.UserText = UserText;
    s.Bandwidth = RBtn10Hz->isChecked() ? 0 : 1;
    s.InMin = EditEMin->text();
    s.InMax = EditEMax->text();
    s.OutMin = EditAMin->text();
    s.OutMax = EditAMax->text();
    s.InValue = InputUnitButtons::StoredValue(inputUnits_.Checked());
    s.OutValue = OutputUnitButtons::StoredValue(outputUnits_.Checked());
    StoreCheckSettings(s);
    if (!tagListLastPath_.isEmpty()) s.TagListLastPath = tagListLastPath_;
    return s;
}

// Values that cannot be used (a due date or tolerance that does not read)
// count as missing, like a value of the wrong type.
void TForm1::RestoreCheckSettings(const StoredSettings& stored)
{
    CheckInput& in = checkTyped_.input;
    const auto field = [](const std::optional<QString>& value) {
        return value ? U8(value->left(static_cast<qsizetype>(kRecordFieldLength))) : std::string();
    };
    in.trace.technician = field(stored.CheckTechnician);
    in.trace.referenceModel = field(stored.CheckReferenceModel);
    in.trace.referenceSerial = field(stored.CheckReferenceSerial);
    checkTyped_.referenceDue.clear();
    if (stored.CheckReferenceDue && ParseIsoDate(U8(*stored.CheckReferenceDue)))
        checkTyped_.referenceDue = *stored.CheckReferenceDue;
    in.tolerance = kDefaultTolerance;
    if (stored.CheckTolerance && ReadTolerance(U8(*stored.CheckTolerance), decimalSeparator_))
        in.tolerance = U8(*stored.CheckTolerance);
    in.falling = stored.CheckFalling.value_or(0) == 1;
}

void TForm1::StoreCheckSettings(StoredSettings& s) const
{
    const CheckInput& in = checkTyped_.input;
    const auto field = [](const std::string& value) {
        return value.empty() ? std::nullopt : std::optional<QString>(Q(value));
    };
    s.CheckTechnician = field(in.trace.technician);
    s.CheckReferenceModel = field(in.trace.referenceModel);
    s.CheckReferenceSerial = field(in.trace.referenceSerial);
    if (ParseIsoDate(U8(checkTyped_.referenceDue.trimmed()))) s.CheckReferenceDue = checkTyped_.referenceDue.trimmed();
    const std::optional<Real> tolerance = ReadTolerance(in.tolerance, decimalSeparator_);
    if (tolerance && tolerance != ReadTolerance(kDefaultTolerance, U'.')) s.CheckTolerance = Q(in.tolerance);
    if (in.falling) s.CheckFalling = 1;
}

}  // namespace cx7::ui
