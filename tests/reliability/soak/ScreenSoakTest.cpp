// Opening and closing each screen many times in one process: memory stays
// flat after a warm-up, and nothing the screens register on the main loop
// or in the stores is left behind.
#include "../../data/myprofile/MyProfileTestStore.h"
#include "../SoakScreens.h"
#include "../WriterProcess.h"
#include "GenlistHostView.h"
#include "HandleCensus.h"
#include "ScreenHarness.h"

#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>

namespace ct::test {
namespace {

constexpr long kMostGrowthBytes = 1024 * 1024;

// A person with a row of every kind the detail screen builds from stored data.
int addRichPerson()
{
	contacts_record_h contact = newContact(0, "Soak");
	addNumber(contact, "+15550100", CONTACTS_NUMBER_TYPE_CELL);
	addNumber(contact, "+15550101", CONTACTS_NUMBER_TYPE_HOME | CONTACTS_NUMBER_TYPE_VOICE);
	addEmail(contact, "soak@example.com");
	addText(contact, _contacts_contact.address, _contacts_address._uri, _contacts_address.street, "1 Long Road");
	addText(contact, _contacts_contact.note, _contacts_note._uri, _contacts_note.note, "A note");
	addText(contact, _contacts_contact.url, _contacts_url._uri, _contacts_url.url, "https://example.com");
	addText(contact, _contacts_contact.messenger, _contacts_messenger._uri, _contacts_messenger.im_id, "soak-im");
	addText(contact, _contacts_contact.relationship, _contacts_relationship._uri, _contacts_relationship.name, "Kin");
	contacts_record_h event = addChild(contact, _contacts_contact.event, _contacts_event._uri);
	contacts_record_set_int(event, _contacts_event.date, 19900214);
	contacts_record_set_int(event, _contacts_event.type, CONTACTS_EVENT_TYPE_BIRTH);
	int first = store(contact);
	int second = store(newContact(0, "Linked"));
	return linkContacts({ first, second });
}

// Page transitions jump to their end: the soak is about what stays behind,
// not about animations.
void stillPages(Evas_Object* obj)
{
	if (strcmp(evas_object_type_get(obj), "edje") == 0)
		edje_object_animation_set(obj, EINA_FALSE);
	Eina_List* members = evas_object_smart_members_get(obj);
	void* member;
	EINA_LIST_FREE(members, member)
	stillPages(static_cast<Evas_Object*>(member));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The resident memory and the heap in use after `cycles`, against the start:
// a cache levels off, a leak keeps climbing.
void printCurvePoint(int cycles, long residentBefore)
{
	printf("  after %4d cycles: resident %+6ld kB, heap in use %zu kB (the store's %lld kB)\n", cycles,
		(HandleCensus::residentBytes() - residentBefore) / 1024, mallinfo2().uordblks / 1024,
		static_cast<long long>(sqlite3_memory_used() / 1024));
	fflush(stdout);
}

// Failures so far in this test: each screen is judged on its own, so one
// screen's failure does not cut the cycles of the screens after it.
int failuresSoFar()
{
	const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
	int failures = 0;
	for (int i = 0; i < result->total_part_count(); ++i)
		failures += result->GetTestPartResult(i).failed();
	return failures;
}

class ScreenSoakTest : public ScreensTest {
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(ScreensTest::SetUp());
		m_inputs.personId = addRichPerson();
		contacts_record_h profile = newProfile("Me");
		addProfileNumber(profile, "+15550150", true);
		storeProfile(profile);
		m_gal = { nullptr, nullptr, "Gal Person", "+15550199", "+15550198", nullptr, "gal@example.com", "Gal Inc" };
		m_inputs.galData = &m_gal;
	}

	ScreenInputs m_inputs;
	CtGalSearchData m_gal{};
};

TEST_F(ScreenSoakTest, OpeningAndClosingEveryScreenKeepsMemoryAndHandlesFlat)
{
	const int warmUp = rounds(3, 50);
	// CONTACTS_SOAK_SCREEN=<factory or "host person list"> soaks one screen;
	// CONTACTS_SOAK_CYCLES sets the cycles (to follow the curve further).
	const char* cyclesWanted = getenv("CONTACTS_SOAK_CYCLES");
	const int cycles = cyclesWanted ? std::max(1, atoi(cyclesWanted)) : rounds(8, 1000);
	const char* only = getenv("CONTACTS_SOAK_SCREEN");
	for (const OpenableScreen& soaked : openableScreens(m_inputs)) {
		if (only && soaked.name != only)
			continue;
		SCOPED_TRACE(soaked.name);
		const int failuresBefore = failuresSoFar();
		auto failing = [&] { return failuresSoFar() > failuresBefore; };
		ScreenHarness screen;
		// The screen under the one being soaked, so that popping it is an ordinary pop.
		ASSERT_TRUE(screen.push(new GenlistHostView()));
		int transitions = 0;
		evas_object_smart_callback_add(screen.naviframe()->getEvasObj(), "transition,finished",
			[](void* count, Evas_Object*, void*) { ++*static_cast<int*>(count); }, &transitions);
		// A page is popped once its push has finished, as a person's back
		// press would be; the toolkit ignores a pop during the push.
		auto cycle = [&](double holdSeconds) {
			int before = transitions;
			EXPECT_TRUE(screen.naviframe()->push(soaked.make()));
			stillPages(screen.naviframe()->getEvasObj());
			screen.pumpUntilIdle();
			screen.pumpFor(holdSeconds);
			EXPECT_TRUE(screen.pumpUntil([&] { return transitions > before; }));
			EXPECT_EQ(2, screen.viewCount());
			stillPages(screen.naviframe()->getEvasObj());
			EXPECT_TRUE(screen.naviframe()->pop());
			stillPages(screen.naviframe()->getEvasObj());
			EXPECT_TRUE(screen.pumpUntil([&] { return transitions > before + 1 && screen.viewCount() == 1; }));
			// Handles are counted once the loop has run what the pop left queued.
			screen.pumpUntilIdle();
			// The toolkit frees deleted objects' memory in its loop's idle time,
			// which a person's pace gives it between two screens; pumping never
			// does, and the queue (up to 32 MB) would count as growth.
			eina_freeq_clear(eina_freeq_main_get());
		};
		// The first warm-up cycle stays open long enough for the work a screen
		// does after a delay (the storage question, pages built later), so
		// the caches that work fills are full before anything is counted.
		for (int i = 0; i < warmUp && !failing(); ++i)
			cycle(i == 0 ? 1.5 : 0.0);
		const std::map<std::string, long> before = HandleCensus::now();
		const long residentBefore = HandleCensus::residentBytes();
		long mostResident = residentBefore;
		std::map<std::string, long> most = before;
		for (int i = 0; i < cycles && !failing(); ++i) {
			cycle(0.0);
			for (const auto& [kind, count] : HandleCensus::now())
				most[kind] = std::max(most[kind], count);
			if (i % 10 == 9 || i == cycles - 1)
				mostResident = std::max(mostResident, HandleCensus::residentBytes());
			if (longMode() && i % 100 == 99)
				printCurvePoint(i + 1, residentBefore);
		}
		const std::map<std::string, long> after = HandleCensus::now();
		printf("%s: %d cycles after %d; resident %.1f MB, most growth %ld kB; handles before: %s after: %s\n",
			soaked.name.c_str(), cycles, warmUp, residentBefore / 1048576.0, (mostResident - residentBefore) / 1024,
			testing::PrintToString(before).c_str(), testing::PrintToString(after).c_str());
		EXPECT_EQ(before, after);
		EXPECT_EQ(before, most) << "a count grew while the screen was closed";
		// Memory is judged in the long mode only: a few cycles are too few to
		// tell a slow leak from caches still filling. The sanitizer's
		// quarantine holds freed memory back on purpose; its leak check at exit
		// stands in for this figure there.
		if (longMode() && !kSanitized) {
			EXPECT_LE(mostResident - residentBefore, kMostGrowthBytes);
		}
	}
}

} // namespace
} // namespace ct::test
