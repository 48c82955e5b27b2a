// A fresh, empty data folder for one benchmark run: CONTACTS_DATA_DIR points
// at it while the object lives, and it is removed with the object.
#pragma once

#include <string>

namespace ct::bench {

class BenchDataFolder {
public:
	// `prefix` names the folder under /tmp; empty path() when it cannot be made.
	explicit BenchDataFolder(const char* prefix);
	~BenchDataFolder();
	BenchDataFolder(const BenchDataFolder&) = delete;
	BenchDataFolder& operator=(const BenchDataFolder&) = delete;

	const std::string& path() const { return m_path; }

private:
	std::string m_path;
};

} // namespace ct::bench
