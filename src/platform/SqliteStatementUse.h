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

private:
    sqlite3_stmt* stmt;
};

}  // namespace blendrix
