// Runs the contacts-demo binary of this build with a data folder of the
// test's choosing, and collects what it printed and its exit code.
#pragma once

#include "../platform/vconf/StoreTestSupport.h"

namespace ct::test {

using DemoRun = CommandRun; // stdout and stderr together

// A file the build put in its host folder.
inline std::string hostBuildFile(const char* name)
{
	const char* dir = getenv("CONTACTS_TEST_BIN_DIR");
	return std::string(dir ? dir : ".") + "/host/" + name;
}

// Quotes an argument for the shell.
inline std::string shellQuoted(const std::string& arg)
{
	std::string out = "'";
	for (char c : arg)
		out += c == '\'' ? std::string("'\\''") : std::string(1, c);
	return out + "'";
}

// `env` is put before the command as is ("NAME=value ...").
inline DemoRun runDemo(const std::string& dataDir, const std::string& args, const std::string& env = "")
{
	return runCommand(env + " CONTACTS_DATA_DIR=" + shellQuoted(dataDir) + " ELM_ENGINE=buffer " +
		shellQuoted(hostBuildFile("contacts-demo")) + " " + args + " 2>&1");
}

// A PNG file of a real picture (more than a few bytes).
inline bool isPng(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	char signature[8] = {};
	in.read(signature, sizeof(signature));
	return in && std::string(signature + 1, 3) == "PNG" && std::filesystem::file_size(path) > 1000;
}

} // namespace ct::test
