// Every screen of the library, headless in the host's 360x640 window over
// the generated 100,000-person store: process CPU time from the factory call
// to the end of the screen's first drawn frame, against a yardstick of plain
// rows (BenchPlainRowsView: a genlist, or a box of labels for a screen
// without a list) as many as that frame shows. All screens and yardsticks
// are measured in one run, interleaved round by round, and the medians are
// printed as a table with their ratio ($CONTACTS_BENCH_ROUNDS rounds, 40
// unless it says otherwise; $CONTACTS_BENCH_SCREENS names the screens to
// measure by their keys, "detail,share", when not all). A person with a note
// of a megabyte is shown beside one with a short note.
//
// Each screen is measured in a process of its own, one after the other (the
// program runs itself once per screen), so that what one screen left in the
// toolkit's caches does not speed up or slow down the next.
#include "BenchFigures.h"
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchPlainRowsView.h"
#include "BenchScreen.h"
#include "BenchScreenData.h"
#include "ContactsBenchData.h"
#include "ContactsDetails.h"
#include "CtDetailView.h"
#include "CtInputView.h"
#include "CtInputViewControl.h"
#include "CtLightTheme.h"
#include "CtMyProfileDetailView.h"
#include "CtMyProfileInputView.h"
#include "CtProfileSettingKeys.h"
#include "CtProfileSharingView.h"
#include "CtShareContactView.h"
#include "CtView.h"

#include <Elementary.h>
#include <app_preference.h>
#include <benchmark/benchmark.h>
#include <contacts.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ct::bench::BenchPlainRowsView;
using ct::bench::BenchScreen;
using ct::bench::median;

ct::bench::BenchDatabase g_db;
int g_fiftyFieldContactId = 0;
int g_shortNotePersonId = 0;
int g_longNotePersonId = 0;

struct ScreenCase {
	ScreenCase(const char* key, const char* name, std::function<app_assist::WView*()> make, BenchScreen::ListOf listOf)
		: key(key), name(name), make(std::move(make)), listOf(std::move(listOf))
	{
	}

	const char* key;  // counter names
	const char* name; // table rows
	std::function<app_assist::WView*()> make;
	BenchScreen::ListOf listOf; // empty: the screen has no list
	unsigned rows = 0;          // what its first frame shows
	std::vector<double> cpu, plainCpu, wall;
	unsigned plainRows = 0;
};

template <class View>
BenchScreen::ListOf genlistOf()
{
	return [](app_assist::WView* view) -> Evas_Object* {
		auto* screen = dynamic_cast<View*>(view);
		return screen ? screen->getGenlist() : nullptr;
	};
}

Evas_Object* formGenlist(app_assist::WView* view)
{
	auto* form = dynamic_cast<CtInputView*>(view);
	auto* control = form ? dynamic_cast<CtInputViewControl*>(form->getInputControl()) : nullptr;
	return control ? control->getGenlist() : nullptr;
}

app_assist::WView* editForm()
{
	contacts_record_h record = nullptr;
	contacts_db_get_record(_contacts_contact._uri, g_fiftyFieldContactId, &record);
	return createCtInputView(record, nullptr);
}

std::vector<ScreenCase> screenCases()
{
	int person = g_db.bigPersonId;
	return {
		{"create", "create form", [] { return createCtInputView(nullptr, nullptr); }, formGenlist},
		{"edit", "edit form, 50-field contact", editForm, formGenlist},
		{"profile_editor", "my-profile editor, rich profile", [] { return createCtMyProfileInputView(nullptr, nullptr); },
			genlistOf<CtMyProfileInputView>()},
		{"profile", "my-profile screen, rich profile", [] { return createCtMyProfileDetailView(); },
			genlistOf<CtMyProfileDetailView>()},
		{"share", "share-fields, person of 10 contacts", [person] { return createCtShareContactView(person, nullptr); },
			genlistOf<CtShareContactView>()},
		{"detail", "detail screen, same person", [person] { return createCtDetailView(person, nullptr); },
			genlistOf<CtDetailView>()},
		{"wizard", "wizard step 1", [] { return createCtProfileWizardView(); }, {}},
		{"sharing", "profile sharing", [] { return new CtProfileSharingView(); }, genlistOf<CtProfileSharingView>()},
		{"note_short", "detail screen, 60-byte note", [] { return createCtDetailView(g_shortNotePersonId, nullptr); },
			genlistOf<CtDetailView>()},
		{"note_1mb", "detail screen, 1 MB note", [] { return createCtDetailView(g_longNotePersonId, nullptr); },
			genlistOf<CtDetailView>()},
	};
}

std::vector<ScreenCase> screenCasesWanted()
{
	std::vector<ScreenCase> cases = screenCases();
	const char* wanted = getenv("CONTACTS_BENCH_SCREENS");
	if (!wanted || !*wanted)
		return cases;
	std::string list = std::string(",") + wanted + ",";
	std::vector<ScreenCase> chosen;
	for (ScreenCase& c : cases)
		if (list.find(std::string(",") + c.key + ",") != std::string::npos)
			chosen.push_back(std::move(c));
	return chosen;
}

app_assist::WView* plainRows(const ScreenCase& c)
{
	auto shape = c.listOf ? BenchPlainRowsView::Shape::List : BenchPlainRowsView::Shape::Box;
	return new BenchPlainRowsView(shape, c.rows);
}

BenchScreen::ListOf plainListOf(const ScreenCase& c)
{
	if (!c.listOf)
		return {};
	return [](app_assist::WView* view) { return static_cast<BenchPlainRowsView*>(view)->getGenlist(); };
}

// The first frames of a screen load its themes and fonts: not counted.
// Its first frame is the one that shows what it shows once settled.
bool warmUp(BenchScreen& screen, ScreenCase& c)
{
	c.rows = screen.settledRows(c.make, c.listOf);
	BenchScreen::FirstFrame shown = screen.firstFrame(c.make, c.listOf, c.rows);
	BenchScreen::FirstFrame plain = screen.firstFrame([&c] { return plainRows(c); }, plainListOf(c), c.rows);
	c.plainRows = plain.rows;
	return c.rows > 0 && shown.cpu >= 0 && plain.cpu >= 0;
}

// Screen and yardstick take turns at going first.
bool measureRound(BenchScreen& screen, ScreenCase& c, int round)
{
	BenchScreen::FirstFrame shown, plain;
	for (int turn = 0; turn < 2; ++turn) {
		if ((turn + round) % 2 == 0)
			shown = screen.firstFrame(c.make, c.listOf, c.rows);
		else
			plain = screen.firstFrame([&c] { return plainRows(c); }, plainListOf(c), c.rows);
	}
	if (shown.cpu < 0 || plain.cpu < 0)
		return false;
	c.cpu.push_back(shown.cpu);
	c.wall.push_back(shown.wall);
	c.plainCpu.push_back(plain.cpu);
	return true;
}

void printTable(const std::vector<ScreenCase>& cases, int rounds)
{
	printf("\nCPU to first frame, medians of %d interleaved rounds, %d persons in the store\n", rounds, g_db.persons);
	printf("| screen | rows shown | CPU to first frame | plain rows | ratio | wall |\n");
	printf("|---|---|---|---|---|---|\n");
	for (const ScreenCase& c : cases) {
		double cpu = median(c.cpu) * 1e3, plain = median(c.plainCpu) * 1e3;
		printf("| %s | %u | %.1f ms | %.1f ms | %.2f | %.1f ms |\n", c.name, c.rows, cpu, plain,
			plain > 0 ? cpu / plain : 0.0, median(c.wall) * 1e3);
	}
	fflush(stdout);
}

int roundsWanted()
{
	const char* env = getenv("CONTACTS_BENCH_ROUNDS");
	int rounds = env ? atoi(env) : 40;
	return rounds > 0 ? rounds : 40;
}

void BM_ScreenFirstFrames(benchmark::State& state)
{
	BenchScreen screen(360, 640);
	g_fiftyFieldContactId = ct::bench::storeFiftyFieldContact();
	ct::bench::storeRichProfile(screen.canvas(), g_db.dataDir);
	g_shortNotePersonId = ct::bench::storeNotePerson("Nora", 60);
	g_longNotePersonId = ct::bench::storeNotePerson("Noor", 1024 * 1024);
	ct::bench::pumpFor(0.7); // the store's change notices, before anything listens
	std::vector<ScreenCase> cases = screenCasesWanted();
	int rounds = roundsWanted();
	for (auto _ : state) {
		for (ScreenCase& c : cases) {
			if (!warmUp(screen, c)) {
				state.SkipWithError((std::string(c.name) + " drew no first frame").c_str());
				return;
			}
		}
		for (int round = 0; round < rounds; ++round) {
			for (ScreenCase& c : cases) {
				if (!measureRound(screen, c, round)) {
					state.SkipWithError((std::string(c.name) + " drew no first frame").c_str());
					return;
				}
			}
		}
	}
	for (const ScreenCase& c : cases) {
		state.counters[std::string(c.key) + "_ms"] = median(c.cpu) * 1e3;
		state.counters[std::string(c.key) + "_ratio"] = median(c.cpu) / median(c.plainCpu);
	}
	printTable(cases, rounds);
}
BENCHMARK(BM_ScreenFirstFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

// As the host: English, its light look, a device that offers profile
// sharing, signed up with sharing on; the form's question where to store a
// new contact answered once.
void prepareLikeTheHost()
{
	CtView::changeLanguage("en_US.UTF-8");
	CtLightTheme::apply();
	preference_set_boolean("hide_storage_popup", true);
	preference_set_int(CT_PREF_EASY_SIGNUP_STATUS, 1);
	preference_set_boolean(CT_PREF_PROFILE_SHARING_STATUS, true);
}

const char* const kOneScreenEnv = "CONTACTS_BENCH_ONE_SCREEN";

// Runs this program once per screen and prints their rows as one table.
int measureEachInItsOwnProcess(const std::vector<std::string>& keys, int argc, char** argv)
{
	char self[4096] = {};
	ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
	if (length <= 0)
		return 1;
	std::string command = std::string("'") + self + "'";
	for (int i = 1; i < argc; ++i)
		command += std::string(" '") + argv[i] + "'";
	std::vector<std::string> rows;
	setenv(kOneScreenEnv, "1", 1);
	for (const std::string& key : keys) {
		setenv("CONTACTS_BENCH_SCREENS", key.c_str(), 1);
		FILE* child = popen(command.c_str(), "r");
		if (!child)
			return 1;
		char line[1024];
		while (fgets(line, sizeof line, child)) {
			std::string text(line);
			if (text.rfind("| ", 0) == 0 && text.rfind("| screen ", 0) != 0)
				rows.push_back(text);
		}
		if (pclose(child) != 0)
			fprintf(stderr, "the run of %s failed\n", key.c_str());
	}
	printf("\nCPU to first frame, medians of %d interleaved rounds, each screen in its own process\n", roundsWanted());
	printf("| screen | rows shown | CPU to first frame | plain rows | ratio | wall |\n");
	printf("|---|---|---|---|---|---|\n");
	for (const std::string& row : rows)
		fputs(row.c_str(), stdout);
	return 0;
}

} // namespace

int main(int argc, char** argv)
{
	setenv("CONTACTS_LOG_LEVEL", "error", 0);
	setenv("CONTACTS_FEATURES", "13", 0);
	setenv("ECORE_NO_SYSTEM_MODULES", "1", 0);
	setenv("EINA_LOG_LEVEL", "0", 0);
	if (!getenv(kOneScreenEnv)) {
		std::vector<std::string> keys;
		for (const ScreenCase& c : screenCasesWanted())
			keys.push_back(c.key);
		if (keys.size() > 1)
			return measureEachInItsOwnProcess(keys, argc, argv);
	}
	g_db = ct::bench::ensureDatabase(100000);
	return ct::bench::runHeadlessBenchmarks(argc, argv, prepareLikeTheHost);
}
