/*
 * Turns argument text into values, and turns failures into one stderr line plus an ExitCode. fail,
 * notFound and usageError share the "contacts-ctl: " prefix. usageError also prints the named
 * command's usage through formatUsage, and storeFailure builds its reason with failureReason,
 * which consults the store's last recorded problem.
 */
#include "CtlText.h"

#include "CtlCommand.h"
#include "SqliteDatabase.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace ct::ctl {

bool parseInt(const std::string& text, int* value)
{
	if (text.empty())
		return false;
	char* end = nullptr;
	errno = 0;
	// strtol skips leading spaces and accepts a sign. The long result is checked against int
	// range, so "3000000000" fails even where a long can hold it.
	long parsed = strtol(text.c_str(), &end, 10);
	if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX)
		return false;
	*value = static_cast<int>(parsed);
	return true;
}

bool parseDouble(const std::string& text, double* value)
{
	if (text.empty())
		return false;
	char* end = nullptr;
	errno = 0;
	double parsed = strtod(text.c_str(), &end);
	if (errno != 0 || *end != '\0')
		return false;
	*value = parsed;
	return true;
}

bool parseBool(const std::string& text, bool* value)
{
	// Matching ignores case, so "YES" and "Off" are accepted.
	for (const char* yes : {"true", "1", "on", "yes"}) {
		if (strcasecmp(text.c_str(), yes) == 0) {
			*value = true;
			return true;
		}
	}
	for (const char* no : {"false", "0", "off", "no"}) {
		if (strcasecmp(text.c_str(), no) == 0) {
			*value = false;
			return true;
		}
	}
	return false;
}

std::string formatUsage(const char* usage)
{
	std::string result;
	std::string text = usage;
	size_t start = 0;
	// Using <= makes the text after the last newline a line even when it is empty. "a", newline,
	// "b" gives two lines, and a trailing newline gives an extra empty line.
	while (start <= text.size()) {
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		result += "  contacts-ctl " + text.substr(start, end - start) + "\n";
		start = end + 1;
	}
	return result;
}

int fail(const std::string& message)
{
	fprintf(stderr, "contacts-ctl: %s\n", message.c_str());
	return kExitFailed;
}

int notFound(const std::string& message)
{
	fprintf(stderr, "contacts-ctl: %s\n", message.c_str());
	return kExitNotFound;
}

std::string failureReason(int code)
{
	// Every store names a full disk -28, as errno's ENOSPC.
	if (code == -ENOSPC)
		return "not enough storage space";
	// Without a full-disk code, the last problem the store recorded decides the reason; when there
	// is none, the bare code is shown.
	ct::db::StoreProblem problem = ct::db::lastStoreProblem();
	if (problem.problem == ct::db::Problem::DiskFull)
		return "not enough storage space";
	if (problem.problem != ct::db::Problem::None)
		return ct::db::describe(problem);
	return "error " + std::to_string(code);
}

int storeFailure(const std::string& what, int code)
{
	return fail(what + " failed: " + failureReason(code));
}

int usageError(const char* commandName, const std::string& message)
{
	fprintf(stderr, "contacts-ctl: %s\n", message.c_str());
	// An unknown command name prints only the message.
	if (const CtlCommand* command = CtlCommandRegistry::find(commandName))
		fprintf(stderr, "usage:\n%s", formatUsage(command->usage).c_str());
	return kExitUsage;
}

} // namespace ct::ctl
