/*
 * Lends a cached SQLite statement to one call: text is bound by pointer, results are copied out,
 * and the destructor rewinds the statement and drops the borrowed pointers.
 */
#include "platform/SqliteStatementUse.h"

#include <sqlite3.h>

#include "platform/DataFile.h"

namespace blendrix {

SqliteStatementUse::~SqliteStatementUse() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

int SqliteStatementUse::BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string SqliteStatementUse::ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    // Asked after the text call, which may convert the value and so change its byte count.
    const int bytes = sqlite3_column_bytes(stmt, column);
    if (text == nullptr || bytes <= 0)
        return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

bool SqliteStatementUse::NamesAreFiles(const std::string& path, std::string& error) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string name = path + suffix;
        // An absent name passes, so a database not yet created is accepted.
        if (DataFile::Exists(name) && !DataFile::OpenToRead(name, error).IsOpen())
            return false;
    }
    return true;
}

}  // namespace blendrix
