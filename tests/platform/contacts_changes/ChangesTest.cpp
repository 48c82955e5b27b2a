// Writes of another process are the reliability writers' test.
#include "../contacts_db/ContactsTestSupport.h"

using namespace ct::test;

namespace {

// "contact:type:version" of every change since `version`, in order.
std::vector<std::string> changesSince(int version, int book = -1, int* current = nullptr)
{
	contacts_list_h list = nullptr;
	int now = 0;
	// A book of -1 is passed through as given. Only changes with a version above `version` are
	// returned, which is why asking from current - 1 gives just the last one.
	EXPECT_EQ(CONTACTS_ERROR_NONE,
		contacts_db_get_changes_by_version(_contacts_contact_updated_info._uri, book, version, &list, &now));
	ListPtr owner(list);
	if (current)
		*current = now;
	std::vector<std::string> out;
	// Each entry reads as contact:type:version, such as "5:0:12".
	for (contacts_record_h r : recordsOf(list))
		out.push_back(std::to_string(intOf(r, _contacts_contact_updated_info.contact_id)) + ":"
			+ std::to_string(intOf(r, _contacts_contact_updated_info.type)) + ":"
			+ std::to_string(intOf(r, _contacts_contact_updated_info.version)));
	return out;
}

} // namespace

// Four writes get versions v0+1 to v0+4 in call order. The version survives a reopen, and a
// non-change view or a negative version is rejected.
TEST(Changes, EveryWriteGetsItsOwnVersionAndIsListedByVersion)
{
	ConnectedStore store;
	int v0 = 0;
	contacts_db_get_current_version(&v0);
	int a = insertContact({ "A", "" });
	int b = insertContact({ "B", "" });
	contacts_db_update_record(getRecord(_contacts_contact._uri, a).get());
	contacts_db_delete_record(_contacts_contact._uri, b);
	int current = 0;
	// `after` is the write's position counted from v0.
	auto change = [&](int id, int type, int after) {
		return std::to_string(id) + ":" + std::to_string(type) + ":" + std::to_string(v0 + after);
	};
	EXPECT_EQ((std::vector<std::string>{ change(a, CONTACTS_CHANGE_INSERTED, 1), change(b, CONTACTS_CHANGE_INSERTED, 2),
				  change(a, CONTACTS_CHANGE_UPDATED, 3), change(b, CONTACTS_CHANGE_DELETED, 4) }),
		changesSince(v0, -1, &current));
	EXPECT_EQ(v0 + 4, current);
	int last = 0;
	contacts_db_get_last_change_version(&last);
	EXPECT_EQ(current, last);
	// current - 1 is v0+3, so only the delete at v0+4 is listed.
	EXPECT_EQ(1u, changesSince(current - 1).size());
	// Book 77 does not exist, so nothing is listed.
	EXPECT_TRUE(changesSince(0, 77).empty());

	store.reopen();
	int afterReopen = 0;
	contacts_db_get_current_version(&afterReopen);
	EXPECT_EQ(current, afterReopen);

	contacts_list_h list = nullptr;
	int now = 0;
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER,
		contacts_db_get_changes_by_version(_contacts_person._uri, -1, 0, &list, &now));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER,
		contacts_db_get_changes_by_version(_contacts_contact_updated_info._uri, -1, -5, &list, &now));
}

namespace {

// The callback counts its calls, unregisters itself and then disconnects, so it can run at most
// once.
struct Disconnector {
	int calls = 0;
	static void cb(const char*, void* data)
	{
		auto* self = static_cast<Disconnector*>(data);
		++self->calls;
		contacts_db_remove_changed_cb(_contacts_person._uri, cb, data);
		contacts_disconnect();
	}
};

} // namespace

TEST(Changes, OwnWritesReachCallbacksOnTheNextIterationOncePerViewAndACallbackMayDisconnect)
{
	// EcoreScope provides the main loop that ecore_main_loop_iterate runs below.
	EcoreScope ecore;
	ConnectedStore store;
	// Which views a write reaches is the store-cost test's.
	ChangedViews person;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_add_changed_cb(_contacts_person._uri, ChangedViews::cb, &person));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_db_add_changed_cb("bad", ChangedViews::cb, &person));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_db_add_changed_cb(_contacts_person._uri, nullptr, &person));

	insertContact({ "A", "" });
	EXPECT_TRUE(person.uris.empty()); // never inside the write
	// One loop iteration delivers the pending notification.
	ecore_main_loop_iterate();
	EXPECT_EQ(std::multiset<std::string>{ _contacts_person._uri }, person.uris);

	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_remove_changed_cb(_contacts_person._uri, ChangedViews::cb, &person));
	// Removing the same callback a second time fails, because it is no longer registered.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_db_remove_changed_cb(_contacts_person._uri, ChangedViews::cb, &person));
	insertContact({ "B", "" });
	ecore_main_loop_iterate();
	// The size stays at one because the callback was removed before "B" was inserted.
	EXPECT_EQ(1u, person.uris.size());

	// A callback may unregister itself and disconnect.
	Disconnector d;
	contacts_db_add_changed_cb(_contacts_person._uri, Disconnector::cb, &d);
	insertContact({ "C", "" });
	ecore_main_loop_iterate();
	EXPECT_EQ(1, d.calls);
	int version = 0;
	// The DB error shows that the disconnect inside the callback closed the only connection.
	EXPECT_EQ(CONTACTS_ERROR_DB, contacts_db_get_current_version(&version));
}
