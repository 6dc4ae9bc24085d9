// SQLite's C API in owning types: a connection, a prepared statement, a
// transaction that rolls back unless committed. Every failure becomes a
// StoreError that says in plain words what went wrong with which file.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "project/store.h"

namespace cx7::project::sql {

class Database {
public:
    // Opens with sqlite3_open_v2's flags; `name` is how messages call the file.
    Database(const std::string& path, int flags, std::string name);
    // An empty database in memory.
    explicit Database(std::string name);

    sqlite3* Get() const { return db_.get(); }
    const std::string& Name() const { return name_; }

    // Runs statements that return no rows.
    void Execute(std::string_view sql);
    // The first column of the first row as an integer or text.
    std::int64_t QueryInt(std::string_view sql);
    std::string QueryText(std::string_view sql);

    // Throws the StoreError for SQLite's result code, with `doing` as the
    // verb ("cannot write to"); callErrno is errno right after the call
    // that failed, for when SQLite kept none.
    [[noreturn]] void Fail(int code, std::string_view doing, int callErrno = 0) const;

private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
    std::string name_;
};

class Statement {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values to ?1, ?2, ... in order; std::nullopt or nullptr is NULL.
    template <typename... Values>
    Statement& Bind(const Values&... values)
    {
        int index = 0;
        (BindAt(++index, values), ...);
        return *this;
    }
    void BindAt(int index, std::string_view text);
    void BindAt(int index, const std::string& text) { BindAt(index, std::string_view(text)); }
    void BindAt(int index, const char* text) { BindAt(index, std::string_view(text)); }
    void BindAt(int index, std::int64_t value);
    void BindAt(int index, int value) { BindAt(index, static_cast<std::int64_t>(value)); }
    void BindAt(int index, bool value) { BindAt(index, static_cast<std::int64_t>(value ? 1 : 0)); }
    void BindAt(int index, double value);
    void BindAt(int index, std::nullptr_t);
    template <typename T>
    void BindAt(int index, const std::optional<T>& value)
    {
        if (value)
            BindAt(index, *value);
        else
            BindAt(index, nullptr);
    }
    // The next row: true while there is one. Reset starts again.
    bool Step();
    void Reset();
    // Bind, step to the end, reset: for INSERT, UPDATE, DELETE.
    template <typename... Values>
    void Run(const Values&... values)
    {
        Bind(values...);
        while (Step()) {
        }
        Reset();
    }
    int Changes() const { return sqlite3_changes(db_.Get()); }

    // Columns of the current row, from 0.
    std::string Text(int column) const;
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    double Real(int column) const { return sqlite3_column_double(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    void Check(int code) const;

    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE: the write lock is taken at once, so a transaction never
// fails half-way because another writer came first.
class Transaction {
public:
    enum class Kind : std::uint8_t { Read, Write };
    Transaction(Database& db, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace cx7::project::sql
