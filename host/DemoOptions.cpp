/*
 * Turns the demo's argv into DemoOptions and builds the --help text. parse walks the arguments
 * once, setting flags directly and checking each option's value as it takes it. After the loop it
 * checks the combinations no single argument reveals: --screenshots must stand alone, and a screen
 * that needs a person needs --person. The usage text and the --screen check both read demoScreens,
 * so a new screen appears in both without changes here.
 */
#include "DemoOptions.h"

#include "DemoScreens.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <cstring>

namespace ct::demo {

namespace {

// A person id: decimal digits only, 1 to INT_MAX.
bool parsePersonId(const char* text, int& out)
{
	// Signs, spaces and empty text are refused up front, since strtoll would accept "+5" or " 5";
	// e.g. "007" passes as 7 and "12a" fails.
	if (!text || !*text || strspn(text, "0123456789") != strlen(text))
		return false;
	errno = 0;
	long long value = strtoll(text, nullptr, 10);
	// Digits alone cannot be negative, but "0" gives 0 and a 20-digit run saturates with ERANGE;
	// both are refused.
	if (errno == ERANGE || value < 1 || value > INT_MAX)
		return false;
	out = static_cast<int>(value);
	return true;
}

// Seconds to hold a screen open: a positive number up to a day.
bool parseSeconds(const char* text, double& out)
{
	char* end = nullptr;
	errno = 0;
	double value = strtod(text, &end);
	// end must reach the terminator, so "5s" fails; nan, inf, 0 and anything above 86400 (one day)
	// are refused as well.
	if (errno != 0 || end == text || *end || !std::isfinite(value) || value <= 0 || value > 86400)
		return false;
	out = value;
	return true;
}

} // namespace

std::string DemoOptions::usage()
{
	std::string text =
		"usage: contacts-demo [--person ID] [--screen NAME] [--hold SECONDS] [--screenshot FILE.png] [--read-aloud]\n"
		"       contacts-demo --screenshots DIR\n"
		"  --person ID           open the detail screen of person ID\n"
		"  --screen NAME         open another screen (below); some need --person\n"
		"  --hold SECONDS        keep the screen open that long, then go on (changes made\n"
		"                        meanwhile by other programs, such as contacts-ctl, arrive)\n"
		"  --screenshot FILE     render the screen headless, save it as PNG and exit\n"
		"  --screenshots DIR     save pictures of a few screens into DIR and print their paths\n"
		"  --read-aloud          print what a screen reader reads on the screen, one object a\n"
		"                        line in reading order (role: name, value, state), and exit\n"
		"keys in the window:\n"
		"  Escape                the phone's back key (leaves a screen, closes a popup)\n"
		"  Menu                  the phone's more key (opens a screen's more menu, as its ... button does)\n"
		"screens:\n";
	for (const DemoScreen& screen : demoScreens()) {
		char line[160];
		// The name is padded to 20 columns; a line longer than 159 characters is cut short by
		// snprintf.
		snprintf(line, sizeof(line), "  %-20s  %s%s\n", screen.name, screen.description, screen.needsPerson ? " (--person)" : "");
		text += line;
	}
	return text;
}

bool DemoOptions::parse(int argc, char** argv, std::string& error)
{
	for (int i = 1; i < argc; ++i) {
		std::string arg = argv[i];
		// The next argument is only peeked at here: i moves past it only once the option is known
		// to take a value.
		const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
		bool takesValue = arg == "--person" || arg == "--screen" || arg == "--hold" || arg == "--screenshot" ||
			arg == "--screenshots";
		if (arg == "--help" || arg == "-h") {
			help = true;
			continue;
		}
		if (arg == "--read-aloud") {
			readAloud = true;
			continue;
		}
		if (!takesValue) {
			error = "unknown argument: " + arg;
			return false;
		}
		// An option in the value's place, as in "--hold --screen", counts as a missing value, so
		// no value can start with "--".
		if (!value || !*value || strncmp(value, "--", 2) == 0) {
			error = arg + " needs a value";
			return false;
		}
		++i;
		if (arg == "--person" && !parsePersonId(value, personId)) {
			error = std::string("--person needs a person id from 1 to ") + std::to_string(INT_MAX) + ", not '" + value + "'";
			return false;
		}
		if (arg == "--screen" && !findDemoScreen(value)) {
			error = std::string("unknown screen '") + value + "' (see --help)";
			return false;
		}
		if (arg == "--screen")
			screen = value;
		if (arg == "--hold" && !parseSeconds(value, holdSeconds)) {
			error = std::string("--hold needs a number of seconds above 0, not '") + value + "'";
			return false;
		}
		if (arg == "--screenshot")
			screenshotFile = value;
		if (arg == "--screenshots")
			screenshotDir = value;
	}
	// Checked after the loop so order does not matter: "--screenshots d --person 3" and "--person
	// 3 --screenshots d" both fail.
	if (!screenshotDir.empty() && (!screenshotFile.empty() || !screen.empty() || personId > 0 || holdSeconds > 0 || readAloud)) {
		error = "--screenshots takes no other option";
		return false;
	}
	const DemoScreen* chosen = screen.empty() ? nullptr : findDemoScreen(screen);
	// Also checked after the loop, so --screen may come before the --person it needs.
	if (chosen && chosen->needsPerson && personId < 1) {
		error = "--screen " + screen + " needs --person ID";
		return false;
	}
	return true;
}

} // namespace ct::demo
