// Deleting persons as the detail screen does (the person view) and as an
// editor does when it removes a person's last contact (the contact view), one
// write each, on a store of 3,000 persons with a picture file each; a fifth of
// them are three linked contacts. Times are the thread's CPU time (the
// machine is shared); wall_us gives the wall-clock time.
#include "BenchDataFolder.h"

#include <benchmark/benchmark.h>
#include <contacts.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// With two more contacts for every fifth person, the store holds 4,200 contacts in all.
constexpr int kPersons = 3000;
constexpr int kPictureBytes = 16 * 1024;

// The calling thread's CPU time in seconds, the clock the benchmarks report.
double threadCpuSeconds()
{
	timespec ts {};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
	return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// Creates a child record of uri, attaches it under property, and returns it so its fields can be
// set afterwards.
contacts_record_h addChild(contacts_record_h parent, unsigned property, const char* uri)
{
	contacts_record_h child = nullptr;
	contacts_record_create(uri, &child);
	contacts_record_add_child_record(parent, property, child);
	return child;
}

void addText(contacts_record_h parent, unsigned property, const char* uri, unsigned textProperty, const std::string& text)
{
	contacts_record_set_str(addChild(parent, property, uri), textProperty, text.c_str());
}

// Writes a 16 KB file of one repeated letter, 'a' plus n mod 26 (n 27 gives 'b'), named after n,
// and returns its path for the image record.
std::string writePicture(const std::string& folder, int n)
{
	std::string path = folder + "/contact_" + std::to_string(n) + ".jpg";
	std::ofstream out(path, std::ios::binary);
	std::string bytes(kPictureBytes, static_cast<char>('a' + n % 26));
	out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
	return path;
}

// One contact of every common field kind; its id.
int insertContact(int n, int group, const std::string& pictures)
{
	contacts_record_h c = nullptr;
	contacts_record_create(_contacts_contact._uri, &c);
	contacts_record_h name = addChild(c, _contacts_contact.name, _contacts_name._uri);
	contacts_record_set_str(name, _contacts_name.first, ("Person" + std::to_string(n)).c_str());
	contacts_record_set_str(name, _contacts_name.last, "Delete");
	// Two numbers per contact, unique across contacts: n 3 gives +49301000006 and +49301000007.
	for (int i = 0; i < 2; ++i)
		addText(c, _contacts_contact.number, _contacts_number._uri, _contacts_number.number,
			"+4930" + std::to_string(1000000 + n * 2 + i));
	addText(c, _contacts_contact.email, _contacts_email._uri, _contacts_email.email, "p" + std::to_string(n) + "@example.org");
	addText(c, _contacts_contact.address, _contacts_address._uri, _contacts_address.street, std::to_string(n) + " Main St");
	addText(c, _contacts_contact.note, _contacts_note._uri, _contacts_note.note, "met at the fair " + std::to_string(n));
	addText(c, _contacts_contact.company, _contacts_company._uri, _contacts_company.name, "Acme");
	contacts_record_h event = addChild(c, _contacts_contact.event, _contacts_event._uri);
	// The day cycles with n: n 30 gives 19800103.
	contacts_record_set_int(event, _contacts_event.date, 19800101 + n % 28);
	contacts_record_set_int(event, _contacts_event.type, CONTACTS_EVENT_TYPE_BIRTH);
	addText(c, _contacts_contact.image, _contacts_image._uri, _contacts_image.path, writePicture(pictures, n));
	contacts_record_h relation = addChild(c, _contacts_contact.group_relation, _contacts_group_relation._uri);
	contacts_record_set_int(relation, _contacts_group_relation.group_id, group);
	int id = 0;
	contacts_db_insert_record(c, &id);
	contacts_record_destroy(c, true);
	return id;
}

struct Store {
	std::vector<int> persons;        // deleted through the person view, in this order
	std::vector<int> singleContacts; // contacts that are their person's only one
};

// Filled once in main before the benchmarks. The two cursors below index its lists and persist
// across repetitions, so each repetition deletes ids the earlier ones left.
Store g_store;
size_t g_nextPerson = 0;
size_t g_nextContact = 0;

// Every contact joins one "Friends" group, and pictures go to the images folder of
// CONTACTS_DATA_DIR. n numbers the contacts across all persons.
Store fill()
{
	Store store;
	std::string pictures = std::string(getenv("CONTACTS_DATA_DIR")) + "/images";
	std::filesystem::create_directories(pictures);
	contacts_record_h g = nullptr;
	contacts_record_create(_contacts_group._uri, &g);
	contacts_record_set_str(g, _contacts_group.name, "Friends");
	int group = 0;
	contacts_db_insert_record(g, &group);
	contacts_record_destroy(g, true);
	int n = 0;
	// Even p give 1,500 persons, and odd multiples of five (5, 15, …) give 300 more. So 1,800
	// persons go to the person list, and the other 1,200 are one-contact persons listed by their
	// contact.
	for (int p = 0; p < kPersons; ++p) {
		int contact = insertContact(n++, group, pictures);
		contacts_record_h r = nullptr;
		// The insert yields a contact id; the person made for that contact is read back through
		// the simple-contact view.
		contacts_db_get_record(_contacts_simple_contact._uri, contact, &r);
		int person = 0;
		contacts_record_get_int(r, _contacts_simple_contact.person_id, &person);
		contacts_record_destroy(r, true);
		if (p % 5 == 0) {
			for (int i = 0; i < 2; ++i) {
				int other = insertContact(n++, group, pictures);
				contacts_db_get_record(_contacts_simple_contact._uri, other, &r);
				int otherPerson = 0;
				contacts_record_get_int(r, _contacts_simple_contact.person_id, &otherPerson);
				contacts_record_destroy(r, true);
				// Links the new contact's person into p's, so every fifth person ends with three
				// contacts.
				contacts_person_link_person(person, otherPerson);
			}
		}
		// Alternate: even persons are deleted whole, odd single ones by their contact.
		if (p % 2 == 0 || p % 5 == 0)
			store.persons.push_back(person);
		else
			store.singleContacts.push_back(contact);
	}
	return store;
}

// Times one delete per iteration; the benchmark's time is CPU time.
template <typename Delete>
void timeDeletes(benchmark::State& state, const std::vector<int>& ids, size_t& next, Delete del)
{
	double wall = 0;
	int failures = 0;
	for (auto _ : state) {
		if (next >= ids.size()) {
			state.SkipWithError("the store has run out of persons to delete");
			break;
		}
		int id = ids[next++];
		auto start = std::chrono::steady_clock::now();
		double cpu = threadCpuSeconds();
		failures += del(id) != CONTACTS_ERROR_NONE;
		state.SetIterationTime(threadCpuSeconds() - cpu);
		wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	}
	// Mean wall-clock microseconds per delete.
	state.counters["wall_us"] = wall / static_cast<double>(state.iterations()) * 1e6;
	state.counters["failures"] = failures;
}

void BM_DeletePerson(benchmark::State& state)
{
	timeDeletes(state, g_store.persons, g_nextPerson,
		[](int id) { return contacts_db_delete_record(_contacts_person._uri, id); });
}

// Every id listed here is its person's only contact.
void BM_DeleteLastContact(benchmark::State& state)
{
	timeDeletes(state, g_store.singleContacts, g_nextContact,
		[](int id) { return contacts_db_delete_record(_contacts_contact._uri, id); });
}

} // namespace

// 5 repetitions of 200 take 1,000 of each kind of the store's 1,800 and 1,200.
BENCHMARK(BM_DeletePerson)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_DeleteLastContact)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

int main(int argc, char** argv)
{
	// The folder object lives through all of main, so the store stays for the whole run. fill runs
	// before benchmark::Initialize.
	ct::bench::BenchDataFolder folder("person-delete-bench");
	if (folder.path().empty() || contacts_connect() != CONTACTS_ERROR_NONE) {
		fprintf(stderr, "cannot open a contacts store\n");
		return 1;
	}
	g_store = fill();
	fprintf(stderr, "persons: %d (%zu to delete whole, %zu by their last contact)\n", kPersons,
		g_store.persons.size(), g_store.singleContacts.size());
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	contacts_disconnect();
	return 0;
}
