// Every test program starts here: a fresh data folder per run, the headless
// toolkit engine, and quiet logs unless asked for.
#include "TempDataDir.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
	ct::test::TempDataDir dir;
	if (dir.path().empty())
		return 2;
	// The toolkit starts a desktop-cache daemon that inherits this program's
	// output and lives while any program on the same socket folder uses it;
	// one per run, ending with it, keeps a parallel test runner from waiting
	// on the daemon long after this program is done.
	setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
	setenv("ELM_ENGINE", "buffer", 0);
	setenv("ECORE_EVAS_ENGINE", "buffer", 0);
	setenv("CONTACTS_LOG_LEVEL", "error", 0);
	setenv("LANG", "en_US.UTF-8", 0);

	testing::InitGoogleTest(&argc, argv);
	return RUN_ALL_TESTS();
}
