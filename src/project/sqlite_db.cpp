/*
 * Runs SQLite calls through owning objects and turns a failing result code into a thrown
 * StoreError. Database holds the connection, and Statement and Transaction keep a reference to it,
 * so it has to outlive them. Where a write can fail, errno is cleared before the call and read
 * right after it, then travels through Fail to Describe, which picks the problem kind and the
 * wording.
 */
#include "project/sqlite_db.h"

#include <cerrno>
#include <cstring>

namespace cx7::project::sql {

namespace {

struct Failure {
    StoreProblem problem;
    std::string reason;
};

// What a failed write of the system says, where SQLite kept no errno: only
// the reasons a write can have, so a stale errno of some earlier check
// (a file looked for and not found) is never taken for the cause.
int WriteErrno(int callErrno)
{
    switch (callErrno) {
        case EFBIG:
        case ENOSPC:
        case EDQUOT:
        case EIO:
        case EROFS:
        case EACCES:
        case EPERM:
            return callErrno;
        default:
            return 0;
    }
}

// The reason in plain words: the system's own where it gave one.
Failure Describe(sqlite3* db, int code, int callErrno)
{
    // The handle is null when SQLite could not even allocate one, so each use of db here is
    // guarded.
    int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (systemError == 0 && ((code & 0xFF) == SQLITE_IOERR || (code & 0xFF) == SQLITE_FULL))
        systemError = WriteErrno(callErrno);
    const std::string systemReason = systemError != 0 ? std::strerror(systemError) : std::string();
    // The low byte is the primary code. The connection reports extended ones, such as
    // SQLITE_IOERR_WRITE (778), and 778 & 0xFF gives 10, SQLITE_IOERR.
    switch (code & 0xFF) {
        case SQLITE_CANTOPEN:
            if (systemError == ENOENT) return {StoreProblem::Missing, "no such file"};
            return {StoreProblem::CannotOpen, systemReason.empty() ? "it cannot be opened" : systemReason};
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return {StoreProblem::NotAProject, "it is not a Calvix CX 7 project, or it is damaged"};
        case SQLITE_FULL:
            return {StoreProblem::WriteFailed, systemReason.empty() ? std::strerror(ENOSPC) : systemReason};
        case SQLITE_READONLY:
            return {StoreProblem::WriteFailed, "the file or its folder is read-only"};
        case SQLITE_IOERR:
            return {StoreProblem::WriteFailed, systemReason.empty() ? "an input/output error" : systemReason};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {StoreProblem::Busy, "another program is writing to it; try again when it has finished"};
        case SQLITE_NOMEM:
            return {StoreProblem::WriteFailed, "not enough memory"};
        case SQLITE_CONSTRAINT:
            return {StoreProblem::Refused, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
        default:
            break;
    }
    return {StoreProblem::WriteFailed, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

}  // namespace

Database::Database(const std::string& path, int flags, std::string name) : name_(std::move(name))
{
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_EXRESCODE, nullptr);
    // Stored before the check because Fail reads the error from db_, and because db_ then closes
    // the handle when the constructor throws.
    db_.reset(db);  // a handle comes back even when the open fails
    if (code != SQLITE_OK) Fail(code, "cannot open");
    // A locked file is retried for up to 5000 ms before SQLITE_BUSY comes back.
    sqlite3_busy_timeout(db, 5000);
}

Database::Database(std::string name) : Database(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, std::move(name))
{
}

void Database::Execute(std::string_view sql)
{
    // sqlite3_exec wants a terminating zero, which a string_view need not have.
    const std::string text(sql);
    char* message = nullptr;
    errno = 0;
    const int code = sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, &message);
    // Saved before sqlite3_free, which might change errno.
    const int callErrno = errno;
    sqlite3_free(message);
    if (code != SQLITE_OK) Fail(code, "cannot write to", callErrno);
}

std::int64_t Database::QueryInt(std::string_view sql)
{
    Statement statement(*this, sql);
    // No row gives 0, and so does a NULL column; a caller that must tell these apart needs its own
    // Statement.
    return statement.Step() ? statement.Int(0) : 0;
}

std::string Database::QueryText(std::string_view sql)
{
    Statement statement(*this, sql);
    return statement.Step() ? statement.Text(0) : std::string();
}

void Database::Fail(int code, std::string_view doing, int callErrno) const
{
    const Failure failure = Describe(db_.get(), code, callErrno);
    throw StoreError(failure.problem, std::string(doing) + " " + name_ + ": " + failure.reason);
}

Statement::Statement(Database& db, std::string_view sql) : db_(db)
{
    // Only the first statement in sql is compiled, as the tail pointer is not asked for. On an
    // error stmt_ stays null, so nothing is left to finalize when the constructor throws.
    const int code = sqlite3_prepare_v3(db.Get(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                        &stmt_, nullptr);
    if (code != SQLITE_OK) db.Fail(code, "cannot read");
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

bool Statement::Step()
{
    errno = 0;
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    const int callErrno = errno;
    // Ends the failed run before the exception leaves, so the statement is no longer active.
    sqlite3_reset(stmt_);
    db_.Fail(code, sqlite3_stmt_readonly(stmt_) ? "cannot read" : "cannot write to", callErrno);
}

void Statement::Reset()
{
    sqlite3_reset(stmt_);
    // A plain reset keeps the old values; clearing them makes a parameter left unbound NULL
    // instead of the previous row's value.
    sqlite3_clear_bindings(stmt_);
}

std::string Statement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (text == nullptr) return {};
    // The length is asked for after the text, since fetching the text may convert it and change
    // the size. Using it keeps embedded zero bytes.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

void Statement::Check(int code) const
{
    if (code != SQLITE_OK) db_.Fail(code, "cannot write to");
}

void Statement::BindAt(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so callers may bind temporaries.
    Check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::BindAt(int index, std::int64_t value)
{
    Check(sqlite3_bind_int64(stmt_, index, value));
}

void Statement::BindAt(int index, double value)
{
    Check(sqlite3_bind_double(stmt_, index, value));
}

void Statement::BindAt(int index, std::nullptr_t)
{
    Check(sqlite3_bind_null(stmt_, index));
}

Transaction::Transaction(Database& db, Kind kind) : db_(db)
{
    // A plain BEGIN takes its snapshot at the first read, not here. If this throws, the destructor
    // does not run, so no ROLLBACK follows.
    db.Execute(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction()
{
    // The result is ignored: a destructor should not throw, and SQLite may have rolled back by
    // itself after a serious error.
    if (open_) sqlite3_exec(db_.Get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    errno = 0;
    const int code = sqlite3_exec(db_.Get(), "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) db_.Fail(code, "cannot write to", errno);  // the destructor rolls back
    open_ = false;
}

}  // namespace cx7::project::sql
