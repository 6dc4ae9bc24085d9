// A commissioning project's rules on top of its store: importing the plant's
// list, checking tags, confirming settings, the record being typed, merging
// a colleague's file. Each operation is one change of the store, written
// whole or not at all. The window and cx7 both work through here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "project/moment.h"
#include "project/store.h"
#include "taglist/tag_list.h"

namespace cx7::project {

// A request the project refuses, before anything is written.
enum class ProjectProblem : std::uint8_t {
    UnknownTag,  // no tag of that name
    NoSetting,   // the tag cannot be set, so it cannot be checked
    OtherPlant,  // merge: the other file belongs to another plant
};

class ProjectError : public std::runtime_error {
public:
    ProjectError(ProjectProblem problem, const std::string& message) : std::runtime_error(message), problem_(problem) {}
    ProjectProblem Problem() const { return problem_; }

private:
    ProjectProblem problem_;
};

// Where an imported list came from, as the tags keep it.
struct ListSource {
    std::string file;  // name without folder
    std::string sheet;
};

struct SkippedRow {
    enum class Why : std::uint8_t { NoTag, TagTwice };
    Why why = Why::NoTag;
    std::int64_t line = 0;
    std::string tag;
};

struct UnsettableRow {
    std::int64_t line = 0;
    std::string tag;
    std::string status;  // the tag list's row status name
    std::string message;
};

struct ImportResult {
    int rows = 0;                     // rows of the list
    int added = 0;                    // tags new to the project
    int updated = 0;                  // tags whose list data or setting changed
    int unchanged = 0;                // tags as they were (their place in the list aside)
    int leftList = 0;                 // tags of the project no longer in the list (kept, marked)
    std::vector<SkippedRow> skipped;  // rows not taken: no tag, or a tag on several rows
    std::vector<UnsettableRow> unsettable;
};

struct MergeConflict {
    std::string tag;
    std::vector<std::string> columns;  // the columns whose values differ
};

struct MergeResult {
    int tagsAdded = 0;
    int recordsAdded = 0;
    int confirmationsAdded = 0;
    std::vector<MergeConflict> conflicts;
};

class Project {
public:
    Project(std::unique_ptr<ProjectStore> store, Clock clock);

    ProjectStore& Store() { return *store_; }
    ProjectHeader Header() { return store_->Header(); }
    void SetHeader(const ProjectHeader& header);

    // Takes a read list into the project: new tags added, known ones (by
    // TagKey) updated with their setting worked out again, every record
    // kept, and tags no longer in the list marked, never deleted.
    ImportResult Import(const taglist::TagList& list, const ListSource& source);

    // A closed check record of the tag's current setting, made now from what
    // was typed (its tag and time are set here). Throws ProjectError.
    StoredRecord AddRecord(std::string_view tag, CheckInput input, bool adjusted);

    // "The switches of this tag are set to its current setting."
    SettingEvent ConfirmSetting(std::string_view tag, const std::string& technician);

    // The record being typed, saved as it stands (a keystroke). Without any
    // reading typed it is dropped instead: nothing typed, nothing kept.
    void SaveOpenRecord(OpenRecord open);
    // Turns the tag's open record into a closed one, in one change; nothing
    // when the tag has none.
    std::optional<StoredRecord> CloseOpenRecord(std::string_view tag);
    void DiscardOpenRecord(std::string_view tag);

    // Adds what another project of the same plant holds and this one lacks:
    // tags by key, records and confirmations by id. A tag both hold with
    // different list data is reported and left as it is here. otherName is
    // how the project's log names the other file.
    MergeResult Merge(ProjectStore& other, const std::string& otherName);

private:
    StoredTag FindTag(std::string_view tag);
    StoredRecord MakeRecord(const StoredTag& tag, CheckInput input, bool adjusted, const Moment& now);

    std::unique_ptr<ProjectStore> store_;
    Clock clock_;
};

// The largest error of the record's deciding column as shown, "" when none
// was read.
std::string WorstErrorText(const CheckRecord& record);

}  // namespace cx7::project
