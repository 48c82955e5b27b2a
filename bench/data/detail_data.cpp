// The detail data on the generated 100,000-person database: loading a person
// of 10 linked contacts with over 100 child records beside the bare-SQLite
// floor of the same rows (BenchSideBySide), and the cost of a change
// notification about a contact that is not the shown person's.
#include "BenchSideBySide.h"
#include "ContactsBenchData.h"
#include "CtDetailData.h"
#include "SqliteDatabase.h"

#include <Ecore.h>
#include <benchmark/benchmark.h>
#include <contacts.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

ct::bench::BenchDatabase g_db;

class CountingListener : public ICtChangeListener {
public:
	void onDbChanged(const char*) override { ++calls; }
	void onCompleteGetContacts() override {}
	void onConditionChagned() override {}
	int calls = 0;
};

// Notes when the person view's change callbacks reach it.
struct Probe {
	Clock::time_point at;
	bool hit = false;
	static void cb(const char*, void* data)
	{
		Probe* probe = static_cast<Probe*>(data);
		probe->at = Clock::now();
		probe->hit = true;
	}
};

// What the detail data reads, with as few statements as bare SQLite needs:
// the person, its contacts, every child of all of them in one statement,
// and the names of their groups.
struct DetailDataFloor {
	ct::db::Database db;
	ct::db::Statement person, contacts, children, groups;

	DetailDataFloor()
	{
		db.open(g_db.dbPath, ct::db::OpenMode::ReadOnly);
		person = db.prepare("SELECT * FROM persons WHERE id = ?");
		contacts = db.prepare("SELECT * FROM contacts WHERE person_id = ? ORDER BY id");
		children = db.prepare(allChildrenSql().c_str());
		groups = db.prepare("SELECT g.name, g.system_id FROM contacts c JOIN group_relations r ON r.contact_id = c.id "
			"AND r.owner = 0 JOIN groups g ON g.id = r.group_id WHERE c.person_id = ?1");
	}

	// One UNION ALL over the child tables, each padded to the widest and
	// joined to the person's contacts.
	std::string allChildrenSql()
	{
		const char* tables[] = { "names", "numbers", "emails", "addresses", "messengers", "urls", "relationships",
			"events", "notes", "images_v", "nicknames", "companies", "group_relations_v", "profiles",
			"vcard_properties" };
		std::vector<std::vector<std::string>> columns;
		size_t width = 0;
		for (const char* table : tables) {
			ct::db::Statement info = db.prepare(("PRAGMA table_info(" + std::string(table) + ")").c_str());
			columns.emplace_back();
			while (info.step() == SQLITE_ROW)
				columns.back().push_back("\"" + info.columnText(1) + "\"");
			width = std::max(width, columns.back().size());
		}
		std::string sql;
		for (size_t t = 0; t < columns.size(); ++t) {
			sql += sql.empty() ? "SELECT " : " UNION ALL SELECT ";
			sql += std::to_string(t);
			for (size_t c = 0; c < width; ++c)
				sql += ", " + (c < columns[t].size() ? "t." + columns[t][c] : std::string("NULL"));
			sql += std::string(" FROM contacts c JOIN ") + tables[t]
				+ " t ON t.contact_id = c.id AND t.owner = 0 WHERE c.person_id = ?1";
		}
		return sql;
	}

	int load()
	{
		int rows = 0;
		for (ct::db::Statement* st : { &person, &contacts, &children, &groups })
			rows += readAll(*st);
		return rows;
	}

	static int readAll(ct::db::Statement& st)
	{
		st.reset();
		st.bind(1, g_db.bigPersonId);
		int rows = 0;
		for (; st.step() == SQLITE_ROW; ++rows) {
			sqlite3_stmt* row = st.handle();
			for (int c = 0; c < sqlite3_column_count(row); ++c) {
				if (sqlite3_column_type(row, c) == SQLITE_TEXT)
					benchmark::DoNotOptimize(st.columnTextPtr(c));
				else
					benchmark::DoNotOptimize(st.columnInt64(c));
			}
		}
		return rows;
	}
};

void BM_ConstructDetailData_BigPerson(benchmark::State& state)
{
	DetailDataFloor floor;
	size_t numbers = 0;
	{
		ct::bench::SideBySide pair(state);
		for (auto _ : state) {
			pair.run([&] {
				CtDetailData data(g_db.bigPersonId);
				numbers = eina_list_count(data.getNumberList());
				benchmark::DoNotOptimize(numbers);
			}, [&] { benchmark::DoNotOptimize(floor.load()); });
		}
	}
	state.counters["contacts"] = 0;
	CtDetailData data(g_db.bigPersonId);
	state.counters["contacts"] = eina_list_count(data.getContactsList());
	size_t children = 0;
	for (Eina_List* list : {data.getNumberList(), data.getEmailList(), data.getAddressList(), data.getMessengerList(),
		     data.getUrlList(), data.getRelationshipList(), data.getEventList(), data.getNoteList(),
		     data.getNameList(), data.getImageList()})
		children += eina_list_count(list);
	state.counters["children"] = children;
}

// Time from the callback registered before the detail data's to the one
// registered after it: the detail data's own handling of the change.
void BM_UnrelatedContactChange(benchmark::State& state)
{
	Probe before, after;
	contacts_db_add_changed_cb(_contacts_person._uri, Probe::cb, &before);
	CountingListener listener;
	CtDetailData data(g_db.bigPersonId);
	data.attachListener(&listener);
	contacts_db_add_changed_cb(_contacts_person._uri, Probe::cb, &after);
	int unrelated = ct::bench::firstContactId(g_db.bigPersonId, CONTACTS_MATCH_NOT_EQUAL);
	int round = 0;
	for (auto _ : state) {
		before.hit = after.hit = false;
		ct::bench::touchContact(unrelated, ++round);
		double start = ecore_time_get();
		while (!after.hit && ecore_time_get() - start < 5)
			ecore_main_loop_iterate();
		state.SetIterationTime(std::chrono::duration<double>(after.at - before.at).count());
	}
	contacts_db_remove_changed_cb(_contacts_person._uri, Probe::cb, &after);
	contacts_db_remove_changed_cb(_contacts_person._uri, Probe::cb, &before);
	state.counters["notified"] = listener.calls;
	if (listener.calls)
		state.SkipWithError("an unrelated contact change notified the listener");
}

} // namespace

BENCHMARK(BM_ConstructDetailData_BigPerson)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(301);
BENCHMARK(BM_UnrelatedContactChange)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50)->Repetitions(5)
	->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
	setenv("CONTACTS_LOG_LEVEL", "error", 0);
	const char* env = getenv("CONTACTS_BENCH_PERSONS");
	int persons = env ? atoi(env) : 100000;
	g_db = ct::bench::ensureDatabase(persons > 0 ? persons : 100000);
	ecore_init();
	if (contacts_connect() != CONTACTS_ERROR_NONE) {
		fprintf(stderr, "cannot open %s\n", g_db.dbPath.c_str());
		return 1;
	}
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	contacts_disconnect();
	ecore_shutdown();
	std::error_code ec;
	std::filesystem::remove_all(g_db.dataDir, ec);
	return 0;
}
