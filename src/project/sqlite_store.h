// The project file (.cx7proj): the store as an SQLite database in WAL mode,
// every change in its own transaction, synced before it counts as done.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "project/store.h"

namespace cx7::project {

// The schema this program writes (schema.sql), and the text of it; the
// script that brings a file of version 1 to 2 (upgrade_2.sql).
inline constexpr int kSchemaVersion = 2;
std::string_view SchemaSql();
std::string_view UpgradeTo2Sql();

// PRAGMA application_id of a project file: the bytes "CX7P".
inline constexpr int kApplicationId = 0x43583750;

enum class OpenMode : std::uint8_t {
    ReadOnly,   // never written; an older file is upgraded in memory only
    ReadWrite,  // an older file is upgraded in place, in one transaction
    Create,     // as ReadWrite, and a missing or empty file becomes a new project
};

struct NewProjectInfo {
    ProjectHeader header;  // the header of a project this open creates
    Moment created;
    std::string createdBy;  // "Calvix CX 7 1.1.2"
};

struct OpenedStore {
    std::unique_ptr<ProjectStore> store;
    bool created = false;
};

// Opens (or, with OpenMode::Create, creates) the project file at path.
// Throws StoreError: Missing, CannotOpen, NotAProject, Newer, WriteFailed, Busy.
OpenedStore OpenProjectFile(const std::string& path, OpenMode mode, const NewProjectInfo& info = {});

}  // namespace cx7::project
