// The contacts service on a generated database (100,000 persons unless
// CONTACTS_BENCH_PERSONS says otherwise). Each figure is measured beside a
// hand-written bare-SQLite floor for the same work, interleaved in the same
// loop so that the load of the machine weighs on both alike. Times are the
// thread's CPU time (the machine is shared; wall-clock ratios are given as
// x_floor_wall): counters give the floor's time (floor_us), the ratio
// (x_floor), and the statements each ran (statements, floor_statements).
#include "BenchSideBySide.h"
#include "ContactsBenchData.h"
#include "SqliteDatabase.h"

#include <Ecore.h>
#include <benchmark/benchmark.h>
#include <contacts.h>

#include <spawn.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The parent's environment, handed unchanged to the writer process that startWriter spawns.
extern char** environ;

namespace {

// Set once in main before any benchmark runs; its path and bigPersonId are what every floor and
// service call in this file read.
ct::bench::BenchDatabase g_db;

// Fourteen child tables, one floor statement each; with the person and contacts statements they
// make PersonFloor's 16.
const char* kChildTables[] = { "names", "images", "companies", "notes", "numbers", "emails", "events", "messengers",
	"addresses", "urls", "nicknames", "relationships", "group_relations", "profiles" };

using ct::bench::SideBySide;

// Reads one person as a detail view would. It fetches the person record, then the ids of its
// contacts through a query projected to the id alone, then each contact in full. It returns how
// many numbers, e-mails, addresses, events, names and images those contacts hold, so the work has
// a result that is reported and cannot be dropped.
int loadPersonThroughService()
{
	contacts_record_h person = nullptr;
	contacts_db_get_record(_contacts_person._uri, g_db.bigPersonId, &person);
	contacts_query_h query = nullptr;
	contacts_filter_h filter = nullptr;
	contacts_query_create(_contacts_contact._uri, &query);
	contacts_filter_create(_contacts_contact._uri, &filter);
	contacts_filter_add_int(filter, _contacts_contact.person_id, CONTACTS_MATCH_EQUAL, g_db.bigPersonId);
	contacts_query_set_filter(query, filter);
	unsigned ids[] = { _contacts_contact.id };
	// Projecting to the id keeps the list query light; each full contact is fetched one by one
	// below.
	contacts_query_set_projection(query, ids, 1);
	contacts_list_h list = nullptr;
	contacts_db_get_records_with_query(query, 0, 0, &list);
	int count = 0, children = 0;
	contacts_list_get_count(list, &count);
	for (int i = 0; i < count; ++i) {
		contacts_record_h r = nullptr;
		// The record belongs to the list and is not destroyed here; destroying the list with true
		// below frees it.
		contacts_list_get_current_record_p(list, &r);
		int id = 0;
		contacts_record_get_int(r, _contacts_contact.id, &id);
		contacts_record_h contact = nullptr;
		contacts_db_get_record(_contacts_contact._uri, id, &contact);
		for (unsigned prop : { _contacts_contact.number, _contacts_contact.email, _contacts_contact.address,
				 _contacts_contact.event, _contacts_contact.name, _contacts_contact.image }) {
			int n = 0;
			contacts_record_get_child_record_count(contact, prop, &n);
			children += n;
		}
		contacts_record_destroy(contact, true);
		// Advances the list's cursor; without it every pass would read the first contact again.
		contacts_list_next(list);
	}
	contacts_list_destroy(list, true);
	contacts_filter_destroy(filter);
	contacts_query_destroy(query);
	contacts_record_destroy(person, true);
	return children;
}

// The floor reads the person, its contacts, and each child table once for
// all of the person's contacts: 16 statements.
struct PersonFloor {
	ct::db::Database db;
	ct::db::Statement person, contacts;
	std::vector<ct::db::Statement> children;

	// Opens its own read-only connection and prepares every statement once, so load only resets,
	// binds and steps.
	PersonFloor()
	{
		db.open(g_db.dbPath, ct::db::OpenMode::ReadOnly);
		person = db.prepare("SELECT * FROM persons WHERE id = ?");
		contacts = db.prepare("SELECT * FROM contacts WHERE person_id = ? ORDER BY id");
		// Each child statement reaches the contacts through a subquery on person_id, so one
		// statement covers all of a person's contacts at once.
		for (const char* t : kChildTables)
			children.push_back(db.prepare((std::string("SELECT * FROM ") + t
				+ " WHERE contact_id IN (SELECT id FROM contacts WHERE person_id = ?) AND owner = 0 "
				  "ORDER BY contact_id, id").c_str()));
	}

	// Runs the 16 statements for bigPersonId. It returns only the child rows: the person and
	// contacts rows are read but not counted.
	int load()
	{
		int rows = 0;
		for (ct::db::Statement* st : { &person, &contacts }) {
			// A statement stepped to its end must be reset before it is bound and run again.
			st->reset();
			st->bind(1, g_db.bigPersonId);
			while (st->step() == SQLITE_ROW)
				readRow(*st);
		}
		for (auto& st : children) {
			st.reset();
			st.bind(1, g_db.bigPersonId);
			while (st.step() == SQLITE_ROW) {
				readRow(st);
				++rows;
			}
		}
		return rows;
	}

	// Asks for every column as text and hands the pointer to DoNotOptimize, so each value is
	// converted and read rather than left out because nothing uses it.
	static void readRow(ct::db::Statement& st)
	{
		for (int c = 0; c < sqlite3_column_count(st.handle()); ++c)
			benchmark::DoNotOptimize(st.columnTextPtr(c));
	}
};

// Each iteration runs the service and the floor in turn through SideBySide. The counters keep the
// last run's counts, which are the same every run because both sides only read.
void BM_LoadPerson(benchmark::State& state)
{
	PersonFloor floor;
	int children = 0, floorRows = 0;
	{
		// The pairing lives in its own block, which ends before the counters below are set.
		SideBySide pair(state);
		for (auto _ : state)
			pair.run([&] { children = loadPersonThroughService(); }, [&] { floorRows = floor.load(); });
	}
	state.counters["children"] = children;
	state.counters["floor_rows"] = floorRows;
}

// Bare SQLite's answer to the same search: the trigram index, then sorting.
struct SearchFloor {
	ct::db::Database db;
	ct::db::Statement st;

	SearchFloor()
	{
		db.open(g_db.dbPath, ct::db::OpenMode::ReadOnly);
		// The full-text matches are joined back to persons, sorted by display name and cut to ten,
		// the same shape as the service query.
		st = db.prepare("SELECT * FROM persons WHERE id IN (SELECT rowid FROM persons_fts WHERE "
			"persons_fts MATCH ?) ORDER BY display_name LIMIT 10");
	}

	// Binds the phrase, steps to the end and returns the row count, at most 10.
	int search(const std::string& phrase)
	{
		st.reset();
		st.bind(1, phrase);
		int count = 0;
		while (st.step() == SQLITE_ROW)
			++count;
		return count;
	}
};

// Searches persons whose display name contains text, sorted ascending, and returns how many came
// back, at most 10.
int searchThroughService(const char* text)
{
	contacts_query_h query = nullptr;
	contacts_filter_h filter = nullptr;
	contacts_query_create(_contacts_person._uri, &query);
	contacts_filter_create(_contacts_person._uri, &filter);
	contacts_filter_add_str(filter, _contacts_person.display_name, CONTACTS_MATCH_CONTAINS, text);
	contacts_query_set_filter(query, filter);
	contacts_query_set_sort(query, _contacts_person.display_name, true);
	contacts_list_h list = nullptr;
	// Offset 0 and limit 10, matching the floor's LIMIT 10.
	contacts_db_get_records_with_query(query, 0, 10, &list);
	int count = 0;
	contacts_list_get_count(list, &count);
	contacts_list_destroy(list, true);
	contacts_filter_destroy(filter);
	contacts_query_destroy(query);
	return count;
}

// Pairs one search text's service query with the floor's; found and floor_found let the two
// results be set side by side.
void searchContains(benchmark::State& state, const char* text)
{
	SearchFloor floor;
	// The double quotes make the text one phrase for MATCH. The space in "na Smi" then stays part
	// of the searched string instead of splitting it into two terms. For example, ann becomes
	// "ann" with its quotes.
	std::string phrase = std::string("\"") + text + "\"";
	int found = 0, floorFound = 0;
	{
		SideBySide pair(state);
		for (auto _ : state)
			pair.run([&] { found = searchThroughService(text); }, [&] { floorFound = floor.search(phrase); });
	}
	state.counters["found"] = found;
	state.counters["floor_found"] = floorFound;
}

// Texts whose matches are many and sort early, few, none, many but sorting
// late (after most Latin names), and Cyrillic.
void BM_SearchContains_Common(benchmark::State& s) { searchContains(s, "ann"); }
void BM_SearchContains_Rare(benchmark::State& s) { searchContains(s, "na Smi"); }
void BM_SearchContains_None(benchmark::State& s) { searchContains(s, "qxz"); }
void BM_SearchContains_LateZoe(benchmark::State& s) { searchContains(s, "Zoë"); }
void BM_SearchContains_LateAnn(benchmark::State& s) { searchContains(s, "Анн"); }
void BM_SearchContains_Cyrillic(benchmark::State& s) { searchContains(s, "етр"); }

// Has no floor and no SideBySide, because two characters are fewer than one trigram. It sets no
// iteration time of its own.
void BM_SearchContains_ShortNoIndex(benchmark::State& state)
{
	for (auto _ : state)
		state.counters["found"] = searchThroughService("an");
}

// Builds an unsaved contact of 20 children: one name, ten numbers, five e-mails and four URLs. The
// first name "Bench" plus i tells the records apart. The caller inserts it and destroys it with
// true.
contacts_record_h contactWith20Children(int i)
{
	contacts_record_h c = nullptr;
	contacts_record_create(_contacts_contact._uri, &c);
	// Creates a child of the given kind, attaches it to c, and returns it so the caller can fill
	// its field after attaching.
	auto add = [&](unsigned prop, const char* uri) {
		contacts_record_h child = nullptr;
		contacts_record_create(uri, &child);
		contacts_record_add_child_record(c, prop, child);
		return child;
	};
	contacts_record_h name = add(_contacts_contact.name, _contacts_name._uri);
	contacts_record_set_str(name, _contacts_name.first, ("Bench" + std::to_string(i)).c_str());
	for (int n = 0; n < 10; ++n)
		contacts_record_set_str(add(_contacts_contact.number, _contacts_number._uri), _contacts_number.number, "+1 555 0100");
	for (int n = 0; n < 5; ++n)
		contacts_record_set_str(add(_contacts_contact.email, _contacts_email._uri), _contacts_email.email, "a@b.c");
	for (int n = 0; n < 4; ++n)
		contacts_record_set_str(add(_contacts_contact.url, _contacts_url._uri), _contacts_url.url, "http://x");
	return c;
}

// The floor writes what any store of this schema must for such a contact:
// a version, the person, the contact, 20 children, the change row and the
// change key of the views, in one transaction: 27 statements.
struct InsertFloor {
	ct::db::Database db;
	ct::db::Statement version, person, contact, name, number, email, url, change, viewVersion;

	// Opened for writing on the generated database, so the floor's inserts land in the same file
	// as the service's.
	InsertFloor()
	{
		db.open(g_db.dbPath);
		// Bumps the stored version and returns the new value, which the person, the contact, the
		// change row and the view key all take.
		version = db.prepare("UPDATE meta SET value = value + 1 WHERE key = 'version' RETURNING value");
		person = db.prepare("INSERT INTO persons(display_name, display_name_index, link_count, addressbook_ids, "
			"has_phonenumber, has_email, changed_ver) VALUES (?, 'B', 1, '0', 1, 1, ?)");
		contact = db.prepare("INSERT INTO contacts(person_id, display_name, has_phonenumber, has_email, changed_ver) "
			"VALUES (?, ?, 1, 1, ?)");
		name = db.prepare("INSERT INTO names(contact_id, first) VALUES (?, ?)");
		number = db.prepare("INSERT INTO numbers(contact_id, number, cleaned_number, normalized_number) VALUES (?, ?, ?, ?)");
		email = db.prepare("INSERT INTO emails(contact_id, email) VALUES (?, ?)");
		url = db.prepare("INSERT INTO urls(contact_id, url) VALUES (?, ?)");
		change = db.prepare("INSERT INTO contact_changes(contact_id, address_book_id, type, version) VALUES (?, 0, 0, ?)");
		viewVersion = db.prepare("INSERT OR REPLACE INTO view_versions(uri, version) VALUES ('bench', ?)");
	}

	// Writes the same contact shape as contactWith20Children in one transaction. The display name
	// "Bare" plus i keeps each insert's rows distinct.
	void insert(int i)
	{
		std::string display = "Bare" + std::to_string(i);
		ct::db::Transaction tx(db);
		version.reset();
		version.step();
		int v = version.columnInt(0);
		// The first step produced the one RETURNING row; this second step finishes the statement.
		version.step();
		person.reset();
		person.bind(1, display).bind(2, v).run();
		// The new person's rowid links the contact, as the contact's rowid below links every child
		// row.
		int64_t personId = db.lastInsertRowId();
		contact.reset();
		contact.bind(1, personId).bind(2, display).bind(3, v).run();
		int64_t contactId = db.lastInsertRowId();
		name.reset();
		name.bind(1, contactId).bind(2, display).run();
		for (int n = 0; n < 10; ++n) {
			number.reset();
			number.bind(1, contactId).bind(2, "+1 555 0100").bind(3, "15550100").bind(4, "15550100").run();
		}
		for (int n = 0; n < 5; ++n) {
			email.reset();
			email.bind(1, contactId).bind(2, "a@b.c").run();
		}
		for (int n = 0; n < 4; ++n) {
			url.reset();
			url.bind(1, contactId).bind(2, "http://x").run();
		}
		change.reset();
		change.bind(1, contactId).bind(2, v).run();
		viewVersion.reset();
		viewVersion.bind(1, v).run();
		tx.commit();
	}
};

// Each iteration builds a fresh record outside the pair, so both sides time only the writing. i
// grows, so every insert gets its own name. Both sides write the same database, which grows
// through the run.
void BM_InsertContact20(benchmark::State& state)
{
	InsertFloor floor;
	int i = 0;
	SideBySide pair(state);
	for (auto _ : state) {
		contacts_record_h c = contactWith20Children(i);
		pair.run([&] { contacts_db_insert_record(c, nullptr); }, [&] { floor.insert(i); });
		contacts_record_destroy(c, true);
		++i;
	}
}

// Times only contacts_db_insert_record: building and destroying each record happen with the timer
// paused. A single iteration does all 10,000 inserts.
void BM_Insert10000Contacts_Service(benchmark::State& state)
{
	for (auto _ : state) {
		for (int i = 0; i < 10000; ++i) {
			state.PauseTiming();
			contacts_record_h c = contactWith20Children(i);
			state.ResumeTiming();
			contacts_db_insert_record(c, nullptr);
			state.PauseTiming();
			contacts_record_destroy(c, true);
			state.ResumeTiming();
		}
	}
}

// Set by the change callback: hit says it ran, and at holds ecore_time_get at that moment. The
// writer process prints on the same clock, so the two can be subtracted.
struct Flag {
	bool hit = false;
	double at = 0;
	// Has the change callback's signature; data is the Flag given at registration.
	static void cb(const char*, void* data)
	{
		auto* self = static_cast<Flag*>(data);
		self->hit = true;
		self->at = ecore_time_get();
	}
};

// When this is the first argument, main runs as the writer instead of running the benchmarks.
const char* kWriterArgument = "--insert-one-contact";

// In a process of its own (this program started again): inserts a contact
// and prints the monotonic time right after the commit.
int insertOneContactAndReport()
{
	// Returns 1 with nothing printed when it cannot connect. The parent then reads no time and
	// counts the iteration as 2 s.
	if (contacts_connect() != CONTACTS_ERROR_NONE)
		return 1;
	contacts_record_h c = contactWith20Children(0);
	int err = contacts_db_insert_record(c, nullptr);
	// Read right after the insert returns, so the latency runs from the commit to the callback.
	double committed = ecore_time_get();
	printf("%.9f\n", committed);
	contacts_record_destroy(c, true);
	contacts_disconnect();
	return err == CONTACTS_ERROR_NONE ? 0 : 1;
}

// Starts the writer; *out receives its output's read end.
pid_t startWriter(int* out)
{
	int fds[2];
	if (pipe(fds) != 0)
		return -1;
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	// In the child, the pipe's write end becomes stdout, where the writer prints its time; the
	// read end is closed there.
	posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
	posix_spawn_file_actions_addclose(&actions, fds[0]);
	// posix_spawn takes non-const char* arguments, so the path and the flag are copied into
	// writable arrays. Running "/proc/self/exe" starts this same program again.
	char self[] = "/proc/self/exe";
	char arg[64];
	snprintf(arg, sizeof(arg), "%s", kWriterArgument);
	char* argv[] = { self, arg, nullptr };
	pid_t pid = -1;
	if (posix_spawn(&pid, self, &actions, nullptr, argv, environ) != 0)
		pid = -1;
	posix_spawn_file_actions_destroy(&actions);
	// The parent drops its write end, so read sees end of file once the writer exits, even if it
	// printed nothing.
	close(fds[1]);
	*out = fds[0];
	return pid;
}

// Does one read of at most 63 bytes into a zeroed buffer, so the text stays terminated. It closes
// fd either way and returns 0 when nothing was read, as when the writer could not connect.
double readCommitTime(int fd)
{
	char buf[64] = {};
	ssize_t n = read(fd, buf, sizeof(buf) - 1);
	close(fd);
	return n > 0 ? atof(buf) : 0;
}

// Timer callback that ends ecore_main_loop_begin; CANCEL makes the timer fire only once.
Eina_Bool quitLoopCb(void*)
{
	ecore_main_loop_quit();
	return ECORE_CALLBACK_CANCEL;
}

// Blocks in the main loop (no busy waiting) until the callback ran or 2 s
// passed.
Eina_Bool expireCb(void* data)
{
	*static_cast<bool*>(data) = true;
	return ECORE_CALLBACK_CANCEL;
}

// Each pass of ecore_main_loop_iterate_may_block(1) sleeps until an event or timer is due. The
// guard is deleted only if it has not fired, because a timer that returned ECORE_CALLBACK_CANCEL
// no longer exists.
void waitForCallback(Flag& flag)
{
	bool expired = false;
	Ecore_Timer* guard = ecore_timer_add(2.0, expireCb, &expired);
	while (!flag.hit && !expired)
		ecore_main_loop_iterate_may_block(1);
	if (!expired)
		ecore_timer_del(guard);
}

double percentile(std::vector<double> values, double p)
{
	if (values.empty())
		return 0;
	std::sort(values.begin(), values.end());
	size_t at = static_cast<size_t>(p * (values.size() - 1) + 0.5);
	return values[std::min(at, values.size() - 1)];
}

// Inserts in this process, then runs the main loop one pass at a time until the callback has run,
// capped at 100 passes. max_loop_iterations keeps the worst iteration's pass count; reaching 100
// means the cap was hit.
void BM_ChangeCallback_SameProcess(benchmark::State& state)
{
	Flag flag;
	contacts_db_add_changed_cb(_contacts_person._uri, Flag::cb, &flag);
	int maxIterations = 0;
	for (auto _ : state) {
		flag.hit = false;
		contacts_record_h c = contactWith20Children(0);
		contacts_db_insert_record(c, nullptr);
		contacts_record_destroy(c, true);
		int iterations = 0;
		while (!flag.hit && iterations < 100) {
			ecore_main_loop_iterate();
			++iterations;
		}
		maxIterations = std::max(maxIterations, iterations);
	}
	state.counters["max_loop_iterations"] = maxIterations;
	contacts_db_remove_changed_cb(_contacts_person._uri, Flag::cb, &flag);
}

// From the commit in another process to the callback here; the process start
// is not counted.
void BM_ChangeCallback_OtherProcess(benchmark::State& state)
{
	Flag flag;
	contacts_db_add_changed_cb(_contacts_person._uri, Flag::cb, &flag);
	std::vector<double> latencies;
	for (auto _ : state) {
		flag.hit = false;
		int out = -1;
		// The spawn is not counted, because the latency starts from the commit time the writer
		// prints.
		pid_t child = startWriter(&out);
		if (child < 0) {
			state.SkipWithError("cannot start the writer");
			break;
		}
		// Waits first and reads the pipe after, since the read blocks until the writer prints or
		// exits.
		waitForCallback(flag);
		double committed = readCommitTime(out);
		int status = 0;
		waitpid(child, &status, 0);
		// A missing callback or commit time counts as 2 s, the guard's limit. A negative
		// difference is clamped to 0.
		double latency = flag.hit && committed > 0 ? std::max(0.0, flag.at - committed) : 2.0;
		latencies.push_back(latency);
		// Under UseManualTime, this latency rather than the loop's own duration is the iteration's
		// time.
		state.SetIterationTime(latency);
	}
	state.counters["p50_ms"] = percentile(latencies, 0.5) * 1e3;
	state.counters["p99_ms"] = percentile(latencies, 0.99) * 1e3;
	state.counters["max_ms"] = percentile(latencies, 1.0) * 1e3;
	contacts_db_remove_changed_cb(_contacts_person._uri, Flag::cb, &flag);
}

// Runs each time the loop leaves idle to handle something; RENEW keeps it registered for the whole
// run.
Eina_Bool countWakeUpCb(void* data)
{
	++*static_cast<int*>(data);
	return ECORE_CALLBACK_RENEW;
}

// How often the main loop wakes while a change callback is registered and
// nothing changes (the timer that ends each second counts as one).
void BM_IdleWakeUps(benchmark::State& state)
{
	Flag flag;
	contacts_db_add_changed_cb(_contacts_person._uri, Flag::cb, &flag);
	// Let the checks that follow earlier writes finish first.
	ecore_timer_add(0.3, quitLoopCb, nullptr);
	ecore_main_loop_begin();
	int wakeUps = 0;
	// Added only after the warm-up loop has ended, so that loop's wake-ups are not counted.
	Ecore_Idle_Exiter* exiter = ecore_idle_exiter_add(countWakeUpCb, &wakeUps);
	for (auto _ : state) {
		// Each iteration runs the loop for one second, until this timer quits it.
		ecore_timer_add(1.0, quitLoopCb, nullptr);
		ecore_main_loop_begin();
	}
	ecore_idle_exiter_del(exiter);
	// With 2 iterations, for example, 6 wake-ups give 3 per second.
	state.counters["wakeups_per_s"] = static_cast<double>(wakeUps) / state.iterations();
	contacts_db_remove_changed_cb(_contacts_person._uri, Flag::cb, &flag);
}

// Each pass makes 1,000 inserts. versions is how far the database version moved; changes is how
// many entries get_changes_by_version lists since the version read before the inserts, so the two
// can be compared.
void BM_ThousandWrites_NoVersionLost(benchmark::State& state)
{
	for (auto _ : state) {
		int before = 0, after = 0;
		contacts_db_get_current_version(&before);
		for (int i = 0; i < 1000; ++i) {
			contacts_record_h c = contactWith20Children(i);
			contacts_db_insert_record(c, nullptr);
			contacts_record_destroy(c, true);
		}
		contacts_db_get_current_version(&after);
		contacts_list_h changes = nullptr;
		int current = 0, count = 0;
		contacts_db_get_changes_by_version(_contacts_contact_updated_info._uri, -1, before, &changes, &current);
		contacts_list_get_count(changes, &count);
		contacts_list_destroy(changes, true);
		state.counters["versions"] = after - before;
		state.counters["changes"] = count;
	}
}

} // namespace

// Registers a paired benchmark with manual time in microseconds and five repetitions, reported
// only as aggregates.
#define CT_MEDIAN(b) \
	BENCHMARK(b)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)
CT_MEDIAN(BM_LoadPerson);
CT_MEDIAN(BM_SearchContains_Common);
CT_MEDIAN(BM_SearchContains_Rare);
CT_MEDIAN(BM_SearchContains_None);
CT_MEDIAN(BM_SearchContains_LateZoe);
CT_MEDIAN(BM_SearchContains_LateAnn);
CT_MEDIAN(BM_SearchContains_Cyrillic);
// Same reporting as the paired ones but without manual time, because this benchmark sets no
// iteration time.
BENCHMARK(BM_SearchContains_ShortNoIndex)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
CT_MEDIAN(BM_InsertContact20);
// Fixed counts below: one pass of 10,000 inserts, 50 same-process callbacks, 100 spawned writers,
// two one-second idle periods and one pass of 1,000 writes.
BENCHMARK(BM_Insert10000Contacts_Service)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ChangeCallback_SameProcess)->Iterations(50);
BENCHMARK(BM_ChangeCallback_OtherProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_IdleWakeUps)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_ThousandWrites_NoVersionLost)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
	// The system modules only try to reach D-Bus and log about it.
	setenv("ECORE_NO_SYSTEM_MODULES", "1", 0);
	// This check comes before the database is generated, so a spawned writer only inserts one
	// contact and reports.
	if (argc > 1 && strcmp(argv[1], kWriterArgument) == 0) {
		ecore_init();
		int rc = insertOneContactAndReport();
		ecore_shutdown();
		return rc;
	}
	const char* env = getenv("CONTACTS_BENCH_PERSONS");
	// An unset variable gives 100000. A value atoi reads as zero or less, such as "abc", also
	// falls back to 100000.
	int persons = env ? atoi(env) : 100000;
	g_db = ct::bench::ensureDatabase(persons > 0 ? persons : 100000);
	ecore_init();
	// Resident memory is read before connecting and after a first count, so the difference is what
	// opening the service added.
	long before = ct::bench::residentBytes();
	if (contacts_connect() != CONTACTS_ERROR_NONE) {
		fprintf(stderr, "cannot open %s\n", g_db.dbPath.c_str());
		return 1;
	}
	int count = 0;
	contacts_db_get_count(_contacts_person._uri, &count);
	long after = ct::bench::residentBytes();
	fprintf(stderr, "persons: %d, resident memory added by opening: %.1f MB\n", count, (after - before) / 1048576.0);
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	contacts_disconnect();
	ecore_shutdown();
	return 0;
}
