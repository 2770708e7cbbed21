#pragma once

#include <string>

struct sqlite3_stmt;

namespace blendrix {

// Leaves a cached statement ready for its next use, whatever path the call took.
// Bindings are cleared too, because text is bound without copying (BindText).
class SqliteStatementUse {
public:
    explicit SqliteStatementUse(sqlite3_stmt* s) : stmt(s) {}
    SqliteStatementUse(const SqliteStatementUse&) = delete;
    SqliteStatementUse& operator=(const SqliteStatementUse&) = delete;
    ~SqliteStatementUse();

    // Binds without copying: `text` must outlive the statement's use.
    static int BindText(sqlite3_stmt* stmt, int index, const std::string& text);
    // The column as text; empty for NULL.
    static std::string ColumnText(sqlite3_stmt* stmt, int column);
    // Whether the database at `path` and the files SQLite keeps beside it are each absent
    // or a regular file: a link planted under one of the names would have SQLite write
    // through it, a pipe would hang the open. False with `error` naming the odd one.
    // (SQLITE_OPEN_NOFOLLOW would refuse a link anywhere in the path, and so a data
    // folder reached through a linked folder.)
    static bool NamesAreFiles(const std::string& path, std::string& error);

private:
    sqlite3_stmt* stmt;
};

}  // namespace blendrix
