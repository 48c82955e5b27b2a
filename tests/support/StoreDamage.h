// Damages a store file as a failing disk would: one table's first page is
// overwritten, so reading that table fails and the quick check finds it.
// Connections that stay open may still answer from their caches.
#pragma once

#include <sqlite3.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace ct::test {

inline bool damageTable(const std::string& path, const char* table)
{
	sqlite3* db = nullptr;
	int rootPage = 0, pageSize = 0;
	if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
		// Everything into the main file, where the damage goes.
		sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
		sqlite3_stmt* st = nullptr;
		sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
			"WHERE type = 'table' AND name = ?", -1, &st, nullptr);
		sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
		if (sqlite3_step(st) == SQLITE_ROW) {
			rootPage = sqlite3_column_int(st, 0);
			pageSize = sqlite3_column_int(st, 1);
		}
		sqlite3_finalize(st);
	}
	sqlite3_close(db);
	if (rootPage < 2 || pageSize <= 0)
		return false;
	int fd = open(path.c_str(), O_WRONLY);
	if (fd < 0)
		return false;
	std::vector<char> garbage(pageSize, '\x5a');
	bool written = pwrite(fd, garbage.data(), garbage.size(), static_cast<off_t>(rootPage - 1) * pageSize)
		== static_cast<ssize_t>(garbage.size());
	close(fd);
	return written;
}

} // namespace ct::test
