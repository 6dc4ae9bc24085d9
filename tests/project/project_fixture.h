// What the project tests share: a temporary folder, a clock the test sets,
// a project file opened through the real store, lists from small CSV texts.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "project/project.h"
#include "project/sqlite_store.h"
#include "taglist/tag_list.h"

namespace cx7::test {

// A folder of its own for each test, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cx7proj-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// 2026-05-04 09:05 local, 07:05 UTC; each reading moves it on by a minute.
class TestClock {
public:
    project::Moment operator()()
    {
        const std::int64_t millis = 1777878300000 + minutes_ * 60000;
        const int minute = 5 + static_cast<int>(minutes_);
        ++minutes_;
        return project::MomentAt(millis, {{2026, 5, 4}, 9 + minute / 60, minute % 60});
    }

private:
    std::int64_t minutes_ = 0;
};

inline project::Clock Clock()
{
    return [clock = std::make_shared<TestClock>()] { return (*clock)(); };
}

inline project::ProjectHeader EnglishHeader(const std::string& plant = "Cooling plant 2")
{
    project::ProjectHeader h;
    h.plant = plant;
    h.customer = "Orbeck Chemicals";
    h.orderNumber = "4711";
    h.language = ENGLISCH;
    return h;
}

inline project::Project OpenProject(const std::string& path, const project::ProjectHeader& header = EnglishHeader())
{
    project::NewProjectInfo info{header, project::MomentAt(1777878300000, {}), "Calvix CX 7 test"};
    return project::Project(project::OpenProjectFile(path, project::OpenMode::Create, info).store, Clock());
}

inline taglist::TagList ListOf(const std::string& csv)
{
    taglist::TagListReading reading = taglist::ReadTagList(csv, ENGLISCH);
    EXPECT_EQ(reading.message, "");
    return std::move(reading.list);
}

// Readings "a;b;c;d;e" into a record's input.
inline CheckInput Readings(const std::string& found, const std::string& left = "", const std::string& tolerance = "0.2")
{
    CheckInput input;
    input.tolerance = tolerance;
    const auto fill = [&input](const std::string& text, Column column) {
        std::size_t start = 0;
        for (int point = 0; point < kAllPoints && start <= text.size(); ++point) {
            const std::size_t end = text.find(';', start);
            input.Reading(column, point) = text.substr(start, end - start);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    };
    if (!found.empty()) fill(found, Column::AsFound);
    if (!left.empty()) fill(left, Column::AsLeft);
    return input;
}

// Plain SQL on a project file, beside the program: what another tool sees.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;
    // The result code of running sql.
    int Execute(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string Text(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
            sqlite3_column_text(s, 0) != nullptr)
            text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace cx7::test
