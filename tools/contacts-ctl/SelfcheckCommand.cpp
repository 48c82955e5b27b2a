// contacts-ctl selfcheck: checks every store file in the data folder (SQLite's
// quick check) and starts every platform service over it, reading its
// defaults. Exits 1 when a file is damaged or a service fails.
#include "CtlCommand.h"
#include "CtlText.h"

#include "DataDir.h"
#include "FeatureFlags.h"
#include "UsageLog.h"
#include "app_preference.h"
#include "SqliteDatabase.h"
#include "bundle.h"
#include "contacts.h"
#include "phone_misc.h"
#include "vconf.h"
#include "velmora_log_manager.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace ct::ctl;

const char kName[] = "selfcheck";

// Prints one aligned row (service, ok or FAIL, file, optional detail) and returns ok, so each
// check can end with it.
bool report(const char* service, const std::string& file, bool ok, const std::string& detail)
{
	printf("%-12s %-4s %s%s%s\n", service, ok ? "ok" : "FAIL", file.c_str(),
		detail.empty() ? "" : "  ", detail.c_str());
	return ok;
}

// The store files given to the quick check, each looked up in the data folder.
const char* const kStoreFiles[] = {"contacts.db", "vconf.db", "preferences.db", "callblock.db", "usagelog.db"};

// A file not made yet is fine; one that is there must pass the quick check.
bool checkStoreFile(const char* name)
{
	std::string path = ct::platform::dataPath(name);
	if (access(path.c_str(), F_OK) != 0)
		return report("file", path, true, "not made yet");
	// Cleared first so that the problem described below comes only from this open and check.
	ct::db::clearLastStoreProblem();
	ct::db::Database db;
	int rc = db.open(path, ct::db::OpenMode::ReadOnly);
	if (rc == SQLITE_OK)
		rc = db.quickCheck();
	if (rc == SQLITE_OK)
		return report("file", path, true, "quick check ok");
	std::string reason = ct::db::describe(ct::db::lastStoreProblem());
	// When the store recorded no problem, the SQLite message and code are used as the reason.
	if (reason.empty())
		reason = db.errorMessage() + " (" + std::to_string(rc) + ")";
	return report("file", path, false, reason);
}

bool checkContacts()
{
	int persons = 0;
	int rc = contacts_connect();
	if (rc == CONTACTS_ERROR_NONE) {
		rc = contacts_db_get_count(_contacts_person._uri, &persons);
		contacts_disconnect();
	}
	// A working store reports its person count. A failure goes through failureReason, so a full
	// disk or a damaged file is named.
	return report("contacts", ct::platform::dataPath("contacts.db"), rc == CONTACTS_ERROR_NONE,
		rc == CONTACTS_ERROR_NONE ? std::to_string(persons) + " persons" : failureReason(rc));
}

bool checkVconf()
{
	int psmode = -1, sim1 = -1;
	char* region = vconf_get_str(VCONFKEY_REGIONFORMAT);
	// All three reads must work and the region string must be present. An int that could not be
	// read shows as -1 in the detail line.
	bool ok = vconf_get_int(VCONFKEY_SETAPPL_PSMODE, &psmode) == VCONF_OK
		&& vconf_get_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, &sim1) == VCONF_OK && region;
	std::string detail = "psmode=" + std::to_string(psmode) + " sim1 power=" + std::to_string(sim1)
		+ " region=" + (region ? region : "?");
	free(region);
	return report("vconf", ct::platform::dataPath("vconf.db"), ok, detail);
}

bool checkPreferences()
{
	bool exists = false;
	int rc = preference_is_existing(PREFERENCE_KEY_HIDE_STORAGE_POPUP, &exists);
	return report("preferences", ct::platform::dataPath("preferences.db"), rc == PREFERENCE_ERROR_NONE,
		std::string("hide_storage_popup ") + (exists ? "set" : "unset"));
}

bool checkCallBlock()
{
	phone_misc_h handle = nullptr;
	int rc = phone_misc_connect(&handle);
	int blocked = 0;
	if (rc == PHONE_MISC_ERROR_NONE) {
		// A fixed number is looked up only to make the service read its store. Any non-negative
		// result, found or not, counts as working.
		rc = phone_misc_block_find(handle, PHONE_MISC_BLOCK_TYPE_CALL, "+10000000000", &blocked);
		phone_misc_disconnect(handle);
	}
	return report("call-block", ct::platform::dataPath("callblock.db"), rc >= 0, "");
}

bool checkUsageLog()
{
	velmora_log_manager_h handle = nullptr;
	// The manager is created and destroyed to show that it starts. The records are then read
	// directly from the usage-log store.
	int rc = velmora_log_manager_create(&handle);
	if (rc == VELMORA_LOG_MANAGER_ERROR_NONE)
		velmora_log_manager_destroy(handle);
	std::vector<ct::usagelog::Record> records;
	int readRc = ct::usagelog::readRecords(&records);
	return report("usage log", ct::platform::dataPath("usagelog.db"),
		rc == VELMORA_LOG_MANAGER_ERROR_NONE && readRc == SQLITE_OK,
		readRc == SQLITE_OK ? std::to_string(records.size()) + " records" : "cannot be read");
}

bool checkFeatures()
{
	// Always reported as working; the row only shows how many flags the configuration sets.
	auto flags = ct::feature::FeatureFlags::instance().configured();
	return report("features", ct::platform::dataPath("features.conf"), true,
		std::to_string(flags.size()) + " flags set");
}

bool checkBundle()
{
	bundle* b = bundle_create();
	bundle_raw* raw = nullptr;
	int len = 0;
	// A round trip in memory: one string is encoded and decoded, and the decoded copy must hold
	// exactly one entry.
	bool ok = b && bundle_add_str(b, "app_id", "selfcheck") == BUNDLE_ERROR_NONE
		&& bundle_encode(b, &raw, &len) == BUNDLE_ERROR_NONE;
	bundle* decoded = ok ? bundle_decode(raw, len) : nullptr;
	ok = ok && bundle_get_count(decoded) == 1;
	// The encoded bytes and both bundles are freed whatever the outcome.
	bundle_free_encoded_rawdata(&raw);
	if (decoded)
		bundle_free(decoded);
	if (b)
		bundle_free(b);
	return report("bundle", "(memory)", ok, "");
}

int run(const Args& args)
{
	if (!args.empty())
		return usageError(kName, "selfcheck takes no arguments");
	std::string dir = ct::platform::dataDir();
	printf("data folder: %s\n", dir.empty() ? "(unavailable)" : dir.c_str());
	// A missing data folder fails the run, but the checks still go ahead.
	bool ok = !dir.empty();
	for (const char* file : kStoreFiles)
		ok = checkStoreFile(file) && ok;
	ok = checkContacts() && ok;
	ok = checkVconf() && ok;
	ok = checkPreferences() && ok;
	ok = checkCallBlock() && ok;
	ok = checkUsageLog() && ok;
	ok = checkFeatures() && ok;
	ok = checkBundle() && ok;
	printf("%s\n", ok ? "all services work" : "some services failed");
	return ok ? kExitOk : kExitFailed;
}

CtlCommandRegistration registration{{kName, "selfcheck    (checks every store file, then reads each service's defaults)", run}};

} // namespace
