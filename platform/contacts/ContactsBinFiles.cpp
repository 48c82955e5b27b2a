#include "ContactsBinFiles.h"

#include "ContactsDebug.h"
#include "DataDir.h"
#include "contacts_types.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace ct::contacts {
namespace {

const char kBinFolder[] = "bin";
const char kPictureFolder[] = "images";

std::string extensionOf(const std::string& path)
{
	std::string ext = fs::path(path).extension().string();
	return ext.size() <= 8 ? ext : std::string();
}

bool isRegularFile(const std::string& path, struct stat* st)
{
	return stat(path.c_str(), st) == 0 && S_ISREG(st->st_mode);
}

std::string contentOf(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool samePicture(const std::string& a, const std::string& b)
{
	struct stat sa, sb;
	if (!isRegularFile(a, &sa) || !isRegularFile(b, &sb))
		return false;
	if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)
		return true;
	return sa.st_size == sb.st_size && contentOf(a) == contentOf(b);
}

// A hard link, else a copy. 0 or a negative errno.
int linkOrCopy(const std::string& from, const std::string& to)
{
	if (link(from.c_str(), to.c_str()) == 0)
		return 0;
	std::error_code ec;
	fs::copy_file(from, to, fs::copy_options::none, ec);
	return ec ? -ec.value() : 0;
}

std::string binPath()
{
	return platform::dataPath(kBinFolder);
}

std::string oldFolderPath(const std::string& folder)
{
	return binPath() + "/" + folder;
}

// The entry a file or folder of the bin belongs to.
std::string ownerOf(const fs::directory_entry& entry)
{
	std::string name = entry.path().filename().string();
	std::error_code ec;
	return entry.is_directory(ec) ? name : name.substr(0, name.find('_'));
}

// Lower-case hex digits without leading zeros, as printf's %x writes them.
void appendHex(std::string& out, uint64_t v)
{
	char digits[16];
	out.append(digits, std::to_chars(digits, digits + sizeof digits, v, 16).ptr);
}

int errorOf(int negativeErrno)
{
	return negativeErrno == -ENOSPC ? CONTACTS_ERROR_FILE_NO_SPACE : CONTACTS_ERROR_SYSTEM;
}

} // namespace

// The time in nanoseconds, the process and a count: no two processes share
// a pid at the same time, and no name repeats within one (no '_', which
// ends an entry's name in its files').
std::string ContactsBinFiles::newFolderName()
{
	static std::atomic<unsigned> count { 0 };
	timespec now {};
	clock_gettime(CLOCK_REALTIME, &now);
	std::string name;
	name.reserve(40);
	appendHex(name, static_cast<uint64_t>(now.tv_sec));
	name += '-';
	appendHex(name, static_cast<uint64_t>(now.tv_nsec));
	name += '-';
	appendHex(name, static_cast<unsigned>(getpid()));
	name += '-';
	appendHex(name, count++);
	return name;
}

std::string ContactsBinFiles::keptPath(const std::string& folder, const std::string& keptName)
{
	std::error_code ec;
	if (fs::is_directory(oldFolderPath(folder), ec))
		return oldFolderPath(folder) + "/" + keptName;
	return newKeptPath(folder, keptName);
}

std::string ContactsBinFiles::newKeptPath(const std::string& folder, const std::string& keptName)
{
	return binPath() + "/" + folder + "_" + keptName;
}

// The link is tried first: a picture is nearly always a file that is there,
// and only a failed link asks why.
int ContactsBinFiles::keep(const std::string& folder, const std::string& path, int n, std::string* keptName)
{
	keptName->clear();
	if (path.empty())
		return CONTACTS_ERROR_NONE;
	std::string name = std::to_string(n) + extensionOf(path);
	std::string kept = newKeptPath(folder, name);
	int err = link(path.c_str(), kept.c_str()) == 0 ? 0 : -errno;
	struct stat st;
	if (err != 0 && !isRegularFile(path, &st))
		return CONTACTS_ERROR_NONE;
	if (err != 0)
		err = linkOrCopy(path, kept);
	// The bin folder is made with the first picture it keeps.
	if (err == -ENOENT && (err = platform::makeDirectories(binPath())) == 0)
		err = linkOrCopy(path, kept);
	if (err < 0) {
		WFAILED("linkOrCopy", err);
		return errorOf(err);
	}
	*keptName = name;
	return CONTACTS_ERROR_NONE;
}

std::string ContactsBinFiles::putBack(const std::string& folder, const std::string& keptName, const std::string& path)
{
	std::string kept = keptPath(folder, keptName);
	struct stat st;
	if (!isRegularFile(kept, &st))
		return std::string();
	if (samePicture(kept, path))
		return path;
	std::error_code ec;
	if (!fs::exists(path, ec)) {
		fs::create_directories(fs::path(path).parent_path(), ec);
		if (linkOrCopy(kept, path) == 0)
			return path;
	}
	// The place is taken by another picture or cannot be written.
	std::string pictures = platform::dataPath(kPictureFolder);
	platform::makeDirectories(pictures);
	std::string moved = pictures + "/restored_" + newFolderName() + extensionOf(keptName);
	if (int err = linkOrCopy(kept, moved); err < 0) {
		WFAILED("linkOrCopy", err);
		return std::string();
	}
	return moved;
}

// The files are named, so the bin folder, which holds every entry's, is not
// listed: restoring or purging many entries stays linear.
void ContactsBinFiles::removeKept(const std::string& folder, const std::vector<std::string>& keptNames)
{
	if (folder.empty())
		return;
	for (const std::string& name : keptNames)
		removeFile(newKeptPath(folder, name));
	std::error_code ec;
	fs::remove_all(oldFolderPath(folder), ec);
	if (ec)
		WWARNING("remove_all() Failed(%d)", ec.value());
}

bool ContactsBinFiles::isStoreOwned(const std::string& path)
{
	std::string pictures = platform::dataPath(kPictureFolder) + "/";
	return path.compare(0, pictures.size(), pictures) == 0 && path.find("/../") == std::string::npos;
}

void ContactsBinFiles::removeFile(const std::string& path)
{
	if (unlink(path.c_str()) != 0 && errno != ENOENT)
		WWARNING("unlink() Failed(%d)", -errno);
}

void ContactsBinFiles::sweep(const std::set<std::string>& owned, time_t before)
{
	std::error_code ec;
	fs::directory_iterator it(binPath(), ec);
	if (ec)
		return;
	std::vector<fs::path> orphans;
	for (const fs::directory_entry& entry : it) {
		std::string owner = ownerOf(entry);
		struct stat st;
		// A link made now changes the file's ctime, not its mtime.
		if (!owned.count(owner) && stat(entry.path().c_str(), &st) == 0 && st.st_ctime < before)
			orphans.push_back(entry.path());
	}
	for (const fs::path& orphan : orphans) {
		WINFO("removing %s: no bin entry owns it", orphan.filename().c_str());
		fs::remove_all(orphan, ec);
	}
}

} // namespace ct::contacts
