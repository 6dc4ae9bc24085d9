// What a commissioning project holds: its header, the plant's loop tags with
// the setting worked out for each, the check records made on them (closed,
// append-only) and the one being typed per tag. Plain values, the same for
// every store (model.h), exchanged with it through Changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/globals.h"
#include "record/check_record.h"

namespace cx7::project {

// Where a tag stands, worked out by the store from the facts (see
// schema.sql, view tag_state).
enum class TagStatus : std::uint8_t { NotSettable, ToDo, Set, Passed, Failed, Incomplete };
inline constexpr int kTagStatusCount = 6;

// "not_settable", "to_do", "set", "passed", "failed", "incomplete".
std::string_view StatusName(TagStatus status);
std::optional<TagStatus> StatusFromName(std::string_view name);

struct ProjectHeader {
    std::string plant;
    std::string customer;
    std::string orderNumber;
    std::string note;
    std::string defaultTolerance{kDefaultTolerance};  // % of span, as typed
    // How tags are calculated and their texts written.
    TSprache language = DEUTSCH;
    char32_t decimalSeparator = U'.';
    Bandwidth bandwidth = Bandwidth::Above10kHz;  // of a tag whose list gives none

    bool operator==(const ProjectHeader&) const = default;
};

struct ListCell {
    std::string name;  // the column's name in the list's header
    std::string value;

    bool operator==(const ListCell&) const = default;
};

// A tag as the list gives it and as the calculation set it.
struct TagData {
    std::string tag;
    std::string description;
    std::vector<ListCell> cells;  // every column of the row, in the list's order
    std::string sourceFile;       // file name without folder
    std::string sourceSheet;      // workbooks only
    std::int64_t sourceLine = 0;  // line or row of the file, from 1
    std::int64_t position = 0;    // order among the tags
    bool inList = true;           // false: not in the list last imported
    // The request as read; the texts are empty when a cell could not be read.
    std::string inMin, inMax, inUnit, outMin, outMax, outUnit, bandwidth;
    std::string inputText, outputText;
    std::string rowStatus;  // the tag list's row status name, "ok" when set
    std::string message;
    // The setting; switchCode and settingKey empty when it cannot be set.
    std::string switchCode;  // 18 × '0'/'1'
    int inRange = -1;
    int outRange = -1;
    std::string zeroStep, spanStep, adjustments;
    std::string settingKey;

    bool Settable() const { return !switchCode.empty(); }
    // The same list data and setting (where it came from and its order aside).
    bool SameAs(const TagData& other) const;
};

// What the store tells about a tag's records.
struct TagSummary {
    TagStatus status = TagStatus::ToDo;
    int records = 0;
    bool openRecord = false;
    // The latest record of any setting; empty when there is none.
    std::string lastRecordId;
    std::string lastVerdict;  // VerdictName
    std::string lastDate;     // local "YYYY-MM-DD"
    std::string lastTime;     // local "HH:MM"
    std::string lastTechnician;
    std::string lastWorstError;
};

struct StoredTag {
    TagData data;
    TagSummary summary;
};

// A moment as records keep it: local date and time as shown, and UTC with
// milliseconds for ordering ("2026-05-04T07:05:12.345Z").
struct Moment {
    RecordTime local;
    std::string utc;
    std::int64_t unixMillis = 0;
};

// A closed check record, as shown when it was closed.
struct StoredRecord {
    std::string id;  // UUID
    std::string tag;
    std::string recordedUtc;
    bool adjusted = false;
    // The request and setting it was made for.
    std::string inMin, inMax, inUnit, outMin, outMax, outUnit, bandwidth;
    std::string switchCode;
    int inRange = -1;
    int outRange = -1;
    std::string settingKey;
    std::string toleranceTyped;
    std::string worstError;  // the deciding column's largest error as shown, "" none
    CheckRecord record;      // readings as typed, errors, verdicts and texts as shown
};

// "The switches are set": a technician's confirmation.
struct SettingEvent {
    std::string id;  // UUID
    std::string tag;
    Moment moment;
    std::string technician;
    std::string switchCode;
    std::string settingKey;
};

// An import or a merge, as the project's log keeps it.
struct ProjectEvent {
    enum class Kind : std::uint8_t { Import, Merge };
    Kind kind = Kind::Import;
    std::string utc;
    std::string sourceFile;  // the list's name, or the other project as given
    std::string sourceSheet;
    int added = 0;  // tags
    int changed = 0;
    int unchanged = 0;
    int leftList = 0;
    int records = 0;  // a merge's records and confirmations
    int conflicts = 0;
};

// A record being typed: what the dialog holds, saved with every keystroke.
struct OpenRecord {
    std::string tag;
    std::string startedUtc;
    std::string savedUtc;
    CheckInput input;              // readings as typed, tolerance, falling, technician, reference
    std::string referenceDueText;  // as typed
    bool adjusted = false;

    bool HasReadings() const;
};

// Everything one change writes, all or nothing. Tags are named by their
// key (TagKey); a record or confirmation whose id the store already holds is
// left as it is, so adding the same twice adds it once.
struct Changes {
    std::string utc;  // when the change is made
    std::optional<ProjectHeader> header;
    std::optional<std::vector<std::string>> listColumns;
    std::vector<TagData> tags;          // added, or replacing the tag of that key
    std::vector<std::string> leftList;  // keys of tags no longer in the list
    std::vector<StoredRecord> records;  // appended
    std::vector<SettingEvent> settingEvents;
    std::vector<OpenRecord> openRecords;         // saved, replacing the tag's
    std::vector<std::string> closedOpenRecords;  // keys whose open record goes
    std::vector<ProjectEvent> events;            // appended to the log

    bool Empty() const;
};

// How tags are found: without surrounding blanks, ASCII letters in lower case
// (as the tag list finds duplicates).
std::string TagKey(std::string_view tag);

}  // namespace cx7::project
