// Helpers shared by the platform store tests.
#pragma once

#include "LoopPump.h"
#include "TempDataDir.h"

#include <Ecore.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <functional>
#include <vector>

#include <sys/wait.h>

namespace ct::test {

// The bytes of a file ("" when it cannot be read).
inline std::string fileBytes(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files below `folder` whose bytes hold `needle` (every file for "").
inline std::vector<std::string> filesHolding(const std::string& folder, const std::string& needle = "")
{
	std::vector<std::string> found;
	std::error_code ec;
	for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != decltype(it)(); ++it)
		if (it->is_regular_file() && fileBytes(it->path()).find(needle) != std::string::npos)
			found.push_back(it->path());
	return found;
}

// Keeps ecore initialised for one scope.
class EcoreScope {
public:
	EcoreScope()
	{
		// The system modules only try to reach D-Bus and log about it.
		setenv("ECORE_NO_SYSTEM_MODULES", "1", 0);
		ecore_init();
	}
	~EcoreScope() { ecore_shutdown(); }
};

// Iterates the main loop until `done` holds or `limitSeconds` passed (an upper bound). Returns done().
inline bool pumpUntil(const std::function<bool()>& done, double limitSeconds = 20.0)
{
	return LoopPump(nullptr).until(done, limitSeconds);
}

inline void iterate(int times = 5)
{
	for (int i = 0; i < times; ++i)
		ecore_main_loop_iterate();
}

inline void pumpFor(double seconds)
{
	LoopPump(nullptr).forSeconds(seconds);
}

// Points CONTACTS_DATA_DIR below a regular file for the scope, where nothing
// can be created (chmod does not stop root).
class UnusableDataDir {
public:
	explicit UnusableDataDir(const TempDataDir& dir) : m_restore(dir.path())
	{
		std::ofstream(dir.file("plain-file")) << "x";
		setenv("CONTACTS_DATA_DIR", dir.file("plain-file/data").c_str(), 1);
	}
	~UnusableDataDir() { setenv("CONTACTS_DATA_DIR", m_restore.c_str(), 1); }

private:
	std::string m_restore;
};

// What a shell command printed on its standard output, and its exit code (-1 when it did not exit).
struct CommandRun {
	int exitCode = -1;
	std::string output;
};

inline CommandRun runCommand(const std::string& command)
{
	CommandRun run;
	if (FILE* pipe = popen(command.c_str(), "r")) {
		char buffer[4096];
		for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
			run.output.append(buffer, n);
		int status = pclose(pipe);
		run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}
	return run;
}

// The contacts-ctl built next to the tests, or "" when unknown.
inline std::string contactsCtlPath()
{
	const char* dir = getenv("CONTACTS_TEST_BIN_DIR");
	return dir && *dir ? std::string(dir) + "/tools/contacts-ctl" : std::string();
}

// Runs contacts-ctl in another process; its exit code, or -1. `output` gets
// its standard output, and its error output too when `withErrors` says so.
enum class CtlErrors { Dropped, Kept };
inline int runContactsCtl(const std::string& args, std::string* output = nullptr,
	CtlErrors withErrors = CtlErrors::Dropped)
{
	CommandRun run = runCommand(contactsCtlPath() + " " + args
		+ (withErrors == CtlErrors::Kept ? " 2>&1" : " 2>/dev/null"));
	if (output)
		*output = run.output;
	return run.exitCode;
}

} // namespace ct::test
