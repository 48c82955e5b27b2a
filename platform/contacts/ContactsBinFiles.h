// The picture files of the recently-deleted bin, under "bin" in the data
// folder, named after their entry's folder name ("<folder>_<n>.jpg"); a file
// needs no folder of its own, which would cost a new inode on every delete.
// Entries kept before lie in a folder of that name and are read there. A
// kept picture is a hard link to the original where the file system allows
// it (it costs no space), else a copy.
#pragma once

#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace ct::contacts {

class ContactsBinFiles {
public:
	// A new folder name, unique across processes.
	static std::string newFolderName();
	// Where the entry's kept file of that name lies.
	static std::string keptPath(const std::string& folder, const std::string& keptName);
	// Where keep() puts it (no look for an old folder).
	static std::string newKeptPath(const std::string& folder, const std::string& keptName);

	// Keeps the file at `path` for the folder's entry under a name
	// made of `n` and the file's extension, given in *keptName; *keptName is
	// empty when there is no file at `path`. Returns a CONTACTS_ERROR_*.
	static int keep(const std::string& folder, const std::string& path, int n, std::string* keptName);
	// Makes sure the kept picture is at `path` again: a file already there
	// that holds the same picture stays; a missing one is put back. Returns
	// where the picture is now (a new file in the store's picture folder
	// when `path` holds another picture or cannot be written), empty when
	// the kept file is gone too.
	static std::string putBack(const std::string& folder, const std::string& keptName, const std::string& path);
	// Removes the files kept for the folder's entry under these names (and
	// its folder, when it was kept in one).
	static void removeKept(const std::string& folder, const std::vector<std::string>& keptNames);

	// Whether the file lies in the store's own picture folder ("images" in
	// the data folder), where the edit form keeps its copies.
	static bool isStoreOwned(const std::string& path);
	static void removeFile(const std::string& path);
	// Removes the files and folders that no entry owns, last changed before
	// `before` (a younger one may belong to a delete that is being written).
	static void sweep(const std::set<std::string>& owned, time_t before);
};

} // namespace ct::contacts
