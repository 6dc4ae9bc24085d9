// Where a project lives. The project's rules (project.h) talk to one small
// interface; the project file (sqlite_store.h) implements it, and a shared
// server could implement it the same way (docs/DEVELOPING.md).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "project/model.h"

namespace cx7::project {

// Why a store could not do what was asked. The message is one line in plain
// words and names the file.
enum class StoreProblem : std::uint8_t {
    Missing,      // no such project
    CannotOpen,   // no permission, a directory, ...
    NotAProject,  // not a project file, or damaged
    Newer,        // made by a newer program
    WriteFailed,  // the disk is full, a size limit, a read-only file, an I/O error
    Busy,         // another program holds it
    Refused,      // the change breaks a rule of the project (e.g. a record changed)
};

class StoreError : public std::runtime_error {
public:
    StoreError(StoreProblem problem, const std::string& message) : std::runtime_error(message), problem_(problem) {}
    StoreProblem Problem() const { return problem_; }

private:
    StoreProblem problem_;
};

enum class TagDetail : std::uint8_t { Summary, WithCells };

class ProjectStore {
public:
    virtual ~ProjectStore() = default;

    virtual ProjectHeader Header() = 0;
    // The columns of the list last imported, in order.
    virtual std::vector<std::string> ListColumns() = 0;
    // Every tag in its order, with its status and records' summary.
    virtual std::vector<StoredTag> Tags(TagDetail detail) = 0;
    // A tag is named as typed; it is found by its TagKey.
    virtual std::optional<StoredTag> Tag(std::string_view tag) = 0;
    // The tag's closed records ("" for all tags), oldest first.
    virtual std::vector<StoredRecord> Records(std::string_view tag) = 0;
    virtual std::vector<SettingEvent> SettingEvents() = 0;
    virtual std::optional<OpenRecord> OpenRecordOf(std::string_view tag) = 0;
    // The imports and merges, oldest first.
    virtual std::vector<ProjectEvent> Events() = 0;

    // Writes the changes in one transaction: all of them, or, after a
    // StoreError, none.
    virtual void Apply(const Changes& changes) = 0;
};

}  // namespace cx7::project
