/*
 * Makes a unique folder under /tmp, points CONTACTS_DATA_DIR at it and deletes its whole tree on
 * destruction.
 */
#include "BenchDataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace ct::bench {

BenchDataFolder::BenchDataFolder(const char* prefix)
{
	std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
	// On failure m_path stays empty, so no variable is set and nothing is removed later.
	if (!mkdtemp(pattern.data()))
		return;
	m_path = pattern;
	setenv("CONTACTS_DATA_DIR", m_path.c_str(), 1);
}

BenchDataFolder::~BenchDataFolder()
{
	if (m_path.empty())
		return;
	std::error_code ec;
	std::filesystem::remove_all(m_path, ec);
}

} // namespace ct::bench
