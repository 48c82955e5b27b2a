// contacts-ctl bin list|restore|delete|purge: the recently-deleted bin.
#include "CtlCommand.h"
#include "CtlConnection.h"
#include "CtlText.h"

#include <contacts.h>

#include <cstdio>
#include <ctime>

namespace {

using namespace ct::ctl;

// The command name is used both for registration and for looking up the usage that usageError
// prints.
const char kName[] = "bin";

// One line per entry: entry id, person id, deleted time (UTC), contacts, name.
int list()
{
	contacts_list_h records = nullptr;
	// Offset and limit 0 fetch every bin entry at once. On failure nothing was fetched, so there
	// is no list to destroy.
	int rc = contacts_db_get_all_records(_contacts_deleted_person._uri, 0, 0, &records);
	if (rc != CONTACTS_ERROR_NONE)
		return fail("bin list failed (" + std::to_string(rc) + ")");
	int count = 0;
	contacts_list_get_count(records, &count);
	// The cursor advances in the loop's step, so each pass reads the current record by pointer
	// without taking ownership of it.
	for (int i = 0; i < count; ++i, contacts_list_next(records)) {
		contacts_record_h r = nullptr;
		contacts_list_get_current_record_p(records, &r);
		int id = 0, person = 0, links = 0, deleted = 0;
		char* name = nullptr;
		contacts_record_get_int(r, _contacts_deleted_person.id, &id);
		contacts_record_get_int(r, _contacts_deleted_person.person_id, &person);
		contacts_record_get_int(r, _contacts_deleted_person.link_count, &links);
		contacts_record_get_int(r, _contacts_deleted_person.deleted_time, &deleted);
		contacts_record_get_str_p(r, _contacts_deleted_person.display_name, &name);
		// The deleted time is stored as int seconds since the epoch. If gmtime_r cannot convert
		// it, the stamp column stays empty and the listing goes on.
		time_t when = deleted;
		char stamp[32] = "";
		struct tm utc {};
		if (gmtime_r(&when, &utc))
			strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
		printf("%d\tperson %d\t%s\t%d contact(s)\t%s\n", id, person, stamp, links, name ? name : "");
	}
	contacts_list_destroy(records, true);
	return kExitOk;
}

// restore ENTRY [--on-phone]
int restore(const Args& args)
{
	int entry = 0;
	// Accepted shapes are [restore, 5] and [restore, 5, --on-phone]. [restore, 5, x] has three
	// arguments without the flag and is rejected.
	bool onPhone = args.size() == 3 && args[2] == "--on-phone";
	if ((args.size() != 2 && !onPhone) || !parseInt(args[1], &entry))
		return usageError(kName, "restore needs an entry id");
	int person = 0;
	int rc = onPhone ? contacts_bin_restore_on_phone(entry, &person) : contacts_bin_restore(entry, &person);
	// A SIM that cannot take the contact gets its own message, which points to the --on-phone form
	// with the same entry id.
	if (rc == CONTACTS_ERROR_SIM_UNAVAILABLE)
		return fail("the SIM card is missing, off or full: restore " + args[1] + " --on-phone keeps it on the phone");
	if (rc != CONTACTS_ERROR_NONE)
		return fail("bin restore failed (" + std::to_string(rc) + ")");
	printf("person %d\n", person);
	return kExitOk;
}

// purge [--older-than DAYS]: every entry, or those deleted DAYS days ago and before.
int purge(const Args& args)
{
	int days = 0;
	// Accepted shapes are [purge], where days stays 0, and [purge, --older-than, 30]. A zero,
	// negative or non-numeric DAYS, or any other argument count, is a usage error.
	bool older = args.size() == 3 && args[1] == "--older-than";
	if ((args.size() != 1 && !older) || (older && (!parseInt(args[2], &days) || days <= 0)))
		return usageError(kName, "purge takes --older-than DAYS (a positive number)");
	int purged = 0;
	int rc = contacts_bin_purge(days, &purged);
	if (rc != CONTACTS_ERROR_NONE)
		return fail("bin purge failed (" + std::to_string(rc) + ")");
	printf("purged %d\n", purged);
	return kExitOk;
}

int runBin(const Args& args)
{
	if (args.empty())
		return usageError(kName, "missing verb");
	const std::string& verb = args[0];
	// The verb and the list and delete arguments are checked here, before connecting, so those
	// usage errors never touch the store. Restore and purge check their own arguments after the
	// connection opens.
	if (verb != "list" && verb != "restore" && verb != "delete" && verb != "purge")
		return usageError(kName, "unknown verb '" + verb + "'");
	if (verb == "list" && args.size() != 1)
		return usageError(kName, "list takes no arguments");
	int entry = 0;
	if (verb == "delete" && (args.size() != 2 || !parseInt(args[1], &entry)))
		return usageError(kName, "delete needs an entry id");
	Connection connection;
	if (connection.status() != CONTACTS_ERROR_NONE)
		return fail("cannot open the contacts database (" + std::to_string(connection.status()) + ")");
	if (verb == "list")
		return list();
	if (verb == "restore")
		return restore(args);
	if (verb == "purge")
		return purge(args);
	// Only delete reaches here, with entry already parsed above.
	int rc = contacts_bin_delete_now(entry);
	return rc == CONTACTS_ERROR_NONE ? kExitOk : fail("bin delete failed (" + std::to_string(rc) + ")");
}

CtlCommandRegistration registration{ { kName,
	"bin list\n"
	"bin restore ENTRY [--on-phone]\n"
	"bin delete ENTRY\n"
	"bin purge [--older-than DAYS]",
	runBin } };

} // namespace
