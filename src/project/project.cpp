/*
 * Carries out the changes to a commissioning project: header, list imports, check records,
 * confirmations, records being typed and merges. A method reads what it needs from the store,
 * works out the result in memory and hands it over as one Changes in a single Apply, so a refusal
 * thrown on the way writes nothing. One reading of the clock gives the time for all that a change
 * stamps itself. Tags are looked up by TagKey, while new records and confirmations carry the
 * spelling the store holds.
 */
#include "project/project.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "project/results_table.h"
#include "project/setting.h"
#include "project/stored_names.h"
#include "project/table_list.h"
#include "taglist/evaluate.h"
#include "taglist/range_text.h"

namespace cx7::project {

namespace {

taglist::RunSettings RunSettingsOf(const ProjectHeader& h)
{
    return {h.language, h.bandwidth, h.decimalSeparator};
}

// Compares the same three fields that RunSettingsOf passes to the evaluator; a field added there
// belongs here too, or Merge would take over tags calculated under other settings.
bool SameCalculation(const ProjectHeader& a, const ProjectHeader& b)
{
    return a.language == b.language && a.decimalSeparator == b.decimalSeparator && a.bandwidth == b.bandwidth;
}

// Compares what SameAs leaves aside, so together they tell whether a tag needs writing at all.
bool SamePlace(const TagData& a, const TagData& b)
{
    return a.position == b.position && a.inList == b.inList && a.sourceFile == b.sourceFile &&
           a.sourceSheet == b.sourceSheet && a.sourceLine == b.sourceLine;
}

// The columns whose values differ, by name; a column only one side has
// differs unless it is empty there.
std::vector<std::string> DifferingColumns(const std::vector<ListCell>& ours, const std::vector<ListCell>& theirs)
{
    std::vector<std::string> names;
    const auto valueIn = [](const std::vector<ListCell>& cells, const std::string& name) {
        const auto at = std::find_if(cells.begin(), cells.end(), [&name](const ListCell& c) { return c.name == name; });
        // A missing column reads as empty, which makes it equal to an empty cell on the other
        // side.
        return at == cells.end() ? std::string() : at->value;
    };
    const auto note = [&names](const std::string& name) {
        // A column that differs on both sides is met by both loops but named once.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const ListCell& cell : ours)
        if (valueIn(theirs, cell.name) != cell.value) note(cell.name);
    for (const ListCell& cell : theirs)
        if (valueIn(ours, cell.name) != cell.value) note(cell.name);
    return names;
}

// The plant names are the same when they read the same without blanks at
// the ends and letter case.
bool SamePlant(const std::string& a, const std::string& b)
{
    // TagKey serves here only for its trimming and lower case, so " North Works" and "north works"
    // are one plant.
    return TagKey(a) == TagKey(b);
}

// A tag of another project worked out again with this project's language,
// separator and bandwidth, from its cells.
TagData Recalculated(const TagData& theirs, const ProjectHeader& header)
{
    TableRow names{1, {}};
    TableRow values{2, {}};
    for (const ListCell& cell : theirs.cells) {
        names.cells.push_back(cell.name);
        values.cells.push_back(cell.value);
    }
    const taglist::TagListReading reading = ReadTableAsTagList({names, values}, header.language);
    // When the cells cannot be read as a list, the tag is taken as the other project calculated
    // it.
    if (reading.problem != taglist::FileProblem::None || reading.list.rows.empty()) return theirs;
    taglist::TagEvaluator evaluator(reading.list, RunSettingsOf(header));
    const taglist::TagRow& row = reading.list.rows.front();
    TagData data = TagDataOf(reading.list, row, evaluator.Evaluate(row), reading.list.header.size());
    data.tag = theirs.tag;
    data.sourceFile = theirs.sourceFile;
    data.sourceSheet = theirs.sourceSheet;
    data.sourceLine = theirs.sourceLine;
    data.inList = theirs.inList;
    return data;
}

}  // namespace

// Sizes are compared without sign, so -0.30 outweighs 0.20, but the text returned is the one
// shown, sign included. Of equal sizes the first point wins. Points not read are passed over, and
// with none read the text is empty.
std::string WorstErrorText(const CheckRecord& record)
{
    const Reading* worst = nullptr;
    for (const CheckPoint& point : record.points) {
        const Reading& r = point.At(record.deciding);
        if (r.state != ReadingState::Read) continue;
        if (worst == nullptr || std::abs(r.error) > std::abs(worst->error)) worst = &r;
    }
    return worst != nullptr ? worst->errorText : std::string();
}

Project::Project(std::unique_ptr<ProjectStore> store, Clock clock) : store_(std::move(store)), clock_(std::move(clock))
{
}

void Project::SetHeader(const ProjectHeader& header)
{
    Changes changes;
    changes.utc = clock_().utc;
    // Only the header is handed over. Tags are not calculated again here, even if the language,
    // separator or bandwidth changed.
    changes.header = header;
    store_->Apply(changes);
}

// Sorts the rows into skipped, added, updated and unchanged, then finds the tags that the list no
// longer has. The whole import becomes one change with one log entry, which is written even when
// no tag changed.
ImportResult Project::Import(const taglist::TagList& list, const ListSource& source)
{
    const ProjectHeader header = store_->Header();
    std::vector<StoredTag> current = store_->Tags(TagDetail::WithCells);
    std::unordered_map<std::string, const TagData*> known;
    // The map points into current, which must therefore not grow or be reordered while known is in
    // use.
    for (const StoredTag& tag : current) known.emplace(TagKey(tag.data.tag), &tag.data);

    ImportResult result;
    Changes changes;
    changes.utc = clock_().utc;
    // A list exported by a project comes back without its result columns.
    const std::size_t columns = ListColumnsWithoutResults(list.header);
    changes.listColumns =
        std::vector<std::string>(list.header.begin(), list.header.begin() + static_cast<std::ptrdiff_t>(columns));
    std::unordered_set<std::string> inList;
    taglist::TagEvaluator evaluator(list, RunSettingsOf(header));
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        const taglist::TagRow& row = list.rows[i];
        ++result.rows;
        // Counted in rows, but without a tag there is no key to find it by.
        if (row.tag.empty()) {
            result.skipped.push_back({SkippedRow::Why::NoTag, row.line, {}});
            continue;
        }
        const std::string key = TagKey(row.tag);
        // Noted before the check for duplicates: a tag that is skipped because it stands there
        // twice is still in the list and must not be reported as having left it.
        inList.insert(key);
        if (row.duplicateGroup >= 0) {
            result.skipped.push_back({SkippedRow::Why::TagTwice, row.line, row.tag});
            continue;
        }
        const taglist::TagResult& evaluated = evaluator.Evaluate(row);
        TagData data = TagDataOf(list, row, evaluated, columns);
        // The index counts skipped rows as well, so positions can have gaps; they still keep the
        // list's order.
        data.position = static_cast<std::int64_t>(i);
        data.sourceFile = source.file;
        data.sourceSheet = source.sheet;
        data.sourceLine = row.line;
        // A tag that cannot be set is reported here and still goes on to be stored like the
        // others.
        if (!data.Settable()) result.unsettable.push_back({row.line, data.tag, data.rowStatus, data.message});
        const auto old = known.find(key);
        if (old == known.end()) {
            ++result.added;
        } else if (!old->second->SameAs(data)) {
            ++result.updated;
        } else {
            ++result.unchanged;
            // The same data in another place counts as unchanged but is written all the same. With
            // a new row put in at the top, a tag moves from position 4 to 5 and must keep the
            // list's order. A tag that comes back after leaving the list is written for the same
            // reason.
            if (SamePlace(*old->second, data)) continue;
        }
        changes.tags.push_back(std::move(data));
    }
    for (const StoredTag& tag : current) {
        const std::string key = TagKey(tag.data.tag);
        // Tags already marked as gone are passed over, so a later import does not count them as
        // leaving again.
        if (tag.data.inList && !inList.contains(key)) {
            changes.leftList.push_back(key);
            ++result.leftList;
        }
    }
    ProjectEvent event;
    event.utc = changes.utc;
    event.sourceFile = source.file;
    event.sourceSheet = source.sheet;
    event.added = result.added;
    event.changed = result.updated;
    event.unchanged = result.unchanged;
    event.leftList = result.leftList;
    changes.events.push_back(event);
    store_->Apply(changes);
    return result;
}

// Gives the stored tag or throws, so callers need not handle a missing one. The message repeats
// the tag as it was asked for.
StoredTag Project::FindTag(std::string_view tag)
{
    std::optional<StoredTag> found = store_->Tag(TagKey(tag));
    if (!found) throw ProjectError(ProjectProblem::UnknownTag, "the project has no tag " + std::string(tag));
    return std::move(*found);
}

// Builds a closed record without storing it; the caller applies it. The setting is calculated
// again from the tag's request, and switch code, ranges and key all come from that one result, so
// they agree with the errors and verdicts worked out from it.
StoredRecord Project::MakeRecord(const StoredTag& tag, CheckInput input, bool adjusted, const Moment& now)
{
    const TagData& t = tag.data;
    const ProjectHeader header = store_->Header();
    const Request request = RequestOf(t, header);
    // A tag without a setting is not calculated at all; the check below then throws and adds the
    // tag's own message if there is one.
    const RequestResult result = t.Settable() ? Calculate(request) : RequestResult{};
    if (!t.Settable() || result.status != RequestStatus::Ok || !result.switches || result.Chosen() == nullptr)
        throw ProjectError(ProjectProblem::NoSetting, "the tag " + t.tag + " has no setting, so it cannot be checked" +
                                                          (t.message.empty() ? "" : ": " + t.message));
    // Tag and time are set here whatever the caller filled in, so the record agrees with the store
    // and the clock.
    input.trace.tag = t.tag;
    input.time = now.local;
    StoredRecord stored;
    stored.id = NewId(now.unixMillis);
    stored.tag = t.tag;
    stored.recordedUtc = now.utc;
    stored.adjusted = adjusted;
    // The limits come from the request that was calculated, the units from the tag's data.
    stored.inMin = request.inMin;
    stored.inMax = request.inMax;
    stored.inUnit = t.inUnit;
    stored.outMin = request.outMin;
    stored.outMax = request.outMax;
    stored.outUnit = t.outUnit;
    stored.bandwidth = BandwidthText(request.bandwidth);
    stored.switchCode = SwitchCodeText(*result.switches);
    stored.inRange = result.Chosen()->InIdx;
    stored.outRange = result.Chosen()->OutIdx;
    stored.settingKey = SettingKey(request, *result.switches);
    stored.toleranceTyped = input.tolerance;
    stored.record = BuildCheckRecord(input, request, result);
    stored.worstError = WorstErrorText(stored.record);
    return stored;
}

// An unknown tag or one without a setting throws before Apply. The change names no open record to
// close, unlike the one in CloseOpenRecord.
StoredRecord Project::AddRecord(std::string_view tag, CheckInput input, bool adjusted)
{
    const StoredTag found = FindTag(tag);
    const Moment now = clock_();
    Changes changes;
    changes.utc = now.utc;
    changes.records.push_back(MakeRecord(found, std::move(input), adjusted, now));
    store_->Apply(changes);
    return changes.records.front();
}

SettingEvent Project::ConfirmSetting(std::string_view tag, const std::string& technician)
{
    const StoredTag found = FindTag(tag);
    if (!found.data.Settable())
        throw ProjectError(ProjectProblem::NoSetting, "the tag " + found.data.tag + " has no setting to confirm");
    const Moment now = clock_();
    // Switch code and setting key are copied from the tag as it stands now, so the confirmation
    // stays tied to this setting when a later import changes the tag.
    SettingEvent event{NewId(now.unixMillis), found.data.tag,       now, technician,
                       found.data.switchCode, found.data.settingKey};
    Changes changes;
    changes.utc = now.utc;
    changes.settingEvents.push_back(event);
    store_->Apply(changes);
    return event;
}

// Saves the state of the dialog, or removes the open record once its last reading has been
// cleared.
void Project::SaveOpenRecord(OpenRecord open)
{
    const StoredTag found = FindTag(open.tag);
    const Moment now = clock_();
    Changes changes;
    changes.utc = now.utc;
    open.tag = found.data.tag;
    if (!open.HasReadings()) {
        // Nothing typed and nothing stored: no change is written.
        if (!found.summary.openRecord) return;
        changes.closedOpenRecords.push_back(TagKey(open.tag));
    } else {
        // The start is set only when it is empty. A caller that saves again must pass the earlier
        // value back, or the record starts anew.
        if (open.startedUtc.empty()) open.startedUtc = now.utc;
        open.savedUtc = now.utc;
        changes.openRecords.push_back(std::move(open));
    }
    store_->Apply(changes);
}

// Turns what was typed into a closed record; nothing comes back when the tag has no open record.
std::optional<StoredRecord> Project::CloseOpenRecord(std::string_view tag)
{
    const StoredTag found = FindTag(tag);
    std::optional<OpenRecord> open = store_->OpenRecordOf(TagKey(tag));
    if (!open) return std::nullopt;
    const Moment now = clock_();
    Changes changes;
    changes.utc = now.utc;
    // If the tag has no setting any more, this throws before Apply and the open record stays as it
    // was.
    changes.records.push_back(MakeRecord(found, open->input, open->adjusted, now));
    // In the same change as the new record, so the typed readings are neither lost nor left to be
    // closed a second time.
    changes.closedOpenRecords.push_back(TagKey(tag));
    store_->Apply(changes);
    return changes.records.front();
}

void Project::DiscardOpenRecord(std::string_view tag)
{
    const StoredTag found = FindTag(tag);
    // Discarding what is not there is no error and writes nothing.
    if (!found.summary.openRecord) return;
    Changes changes;
    changes.utc = clock_().utc;
    changes.closedOpenRecords.push_back(TagKey(tag));
    store_->Apply(changes);
}

// Takes over tags, closed records and confirmations that this project does not have. The other
// store is only read, and its open records are not asked for. Tags that both hold keep this
// project's data.
MergeResult Project::Merge(ProjectStore& other, const std::string& otherName)
{
    const ProjectHeader ours = store_->Header();
    const ProjectHeader theirs = other.Header();
    // Checked before anything is collected. A plant left empty on either side does not stand in
    // the way.
    if (!ours.plant.empty() && !theirs.plant.empty() && !SamePlant(ours.plant, theirs.plant))
        throw ProjectError(ProjectProblem::OtherPlant, "the other project belongs to another plant (" + theirs.plant +
                                                           ", this one to " + ours.plant + "); nothing was merged");
    std::unordered_map<std::string, TagData> known;
    std::int64_t nextPosition = 0;
    for (StoredTag& tag : store_->Tags(TagDetail::WithCells)) {
        // New tags go behind the highest position in use: after positions 0, 1 and 4 the next is
        // 5.
        nextPosition = std::max(nextPosition, tag.data.position + 1);
        known.emplace(TagKey(tag.data.tag), std::move(tag.data));
    }
    MergeResult result;
    Changes changes;
    changes.utc = clock_().utc;
    for (const StoredTag& tag : other.Tags(TagDetail::WithCells)) {
        const auto here = known.find(TagKey(tag.data.tag));
        if (here == known.end()) {
            // With equal calculation settings the other project's result can be taken as it is;
            // otherwise its texts and setting would not fit this header.
            TagData added = SameCalculation(ours, theirs) ? tag.data : Recalculated(tag.data, ours);
            added.position = nextPosition++;
            changes.tags.push_back(std::move(added));
            ++result.tagsAdded;
        } else if (std::vector<std::string> columns = DifferingColumns(here->second.cells, tag.data.cells);
                   !columns.empty()) {
            // The difference is only reported, column by column; neither side's cells are changed.
            result.conflicts.push_back({here->second.tag, std::move(columns)});
        }
    }
    // The store would leave known ids alone anyway, but the counts and the check for an empty
    // merge need to know what is really new.
    std::unordered_set<std::string> records;
    for (const StoredRecord& r : store_->Records("")) records.insert(r.id);
    for (StoredRecord& r : other.Records("")) {
        if (records.contains(r.id)) continue;
        changes.records.push_back(std::move(r));
        ++result.recordsAdded;
    }
    std::unordered_set<std::string> events;
    for (const SettingEvent& e : store_->SettingEvents()) events.insert(e.id);
    // Confirmations are matched by id like the records, so merging the same project twice adds
    // them once.
    for (SettingEvent& e : other.SettingEvents()) {
        if (events.contains(e.id)) continue;
        changes.settingEvents.push_back(std::move(e));
        ++result.confirmationsAdded;
    }
    // Merging what is here already changes nothing, not even the log.
    if (changes.tags.empty() && changes.records.empty() && changes.settingEvents.empty()) return result;
    // Reached only when there is something to add. A merge that finds nothing but conflicts has
    // already returned them in its result, without a log entry.
    ProjectEvent event;
    event.kind = ProjectEvent::Kind::Merge;
    event.utc = changes.utc;
    event.sourceFile = otherName;
    event.added = result.tagsAdded;
    // Both kinds share one number in the log: 3 records and 2 confirmations give 5.
    event.records = result.recordsAdded + result.confirmationsAdded;
    event.conflicts = static_cast<int>(result.conflicts.size());
    changes.events.push_back(event);
    store_->Apply(changes);
    return result;
}

}  // namespace cx7::project
