// What a person's tap sets off, headless in the host's 360x640 window over
// the generated 100,000-person store, driven by the tests' pointer driver:
// from the tap to the end of the last frame that changed the window, in
// wall-clock time (what the person waits) and process CPU time. Medians of
// $CONTACTS_BENCH_ROUNDS rounds (15 unless it says otherwise) of each:
// - open the edit form of a 50-field contact from its detail screen;
// - Done in that form after a change, back on the detail screen;
// - open profile sharing from the profile screen the first time, the
//   stand-in sign-up application answering at once;
// - the wizard's last step opening the profile editor;
// - Done in the profile editor after a change, back on the profile screen.
#include "AppControlRouter.h"
#include "BenchFigures.h"
#include "BenchFrameWatch.h"
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchScreen.h"
#include "BenchScreenData.h"
#include "ContactsBenchData.h"
#include "ContactsDetails.h"
#include "CtEsuAgentMgr.h"
#include "CtLightTheme.h"
#include "CtProfileSettingKeys.h"
#include "CtView.h"
#include "PointerDriver.h"

#include <Elementary.h>
#include <app_preference.h>
#include <benchmark/benchmark.h>
#include <contacts.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using ct::bench::BenchFrameWatch;
using ct::bench::BenchScreen;
using ct::bench::median;
using ct::test::PointerDriver;

ct::bench::BenchDatabase g_db;
int g_fiftyFieldPersonId = 0;

struct Figures {
	std::vector<double> wall, cpu;
	int frames = 0;
};

// The window, the hands on it and the watch of its frames.
class Stage {
public:
	Stage() : m_screen(360, 640), m_hands(m_screen.window()), m_watch(m_screen.window()) {}

	BenchScreen& screen() { return m_screen; }
	PointerDriver& hands() { return m_hands; }

	void push(app_assist::WView* view)
	{
		m_screen.naviframe()->push(view);
		m_hands.pump().untilIdle();
	}
	// Taps the seen text `text` and times what follows; false when it is not seen.
	bool timeTapOn(const std::string& text, Figures& figures)
	{
		auto target = __find(text);
		if (!target)
			return false;
		m_watch.start();
		m_hands.tap(target->centreX(), target->centreY());
		BenchFrameWatch::Settled settled = m_watch.settle();
		figures.wall.push_back(settled.wall);
		figures.cpu.push_back(settled.cpu);
		figures.frames = settled.frames;
		return settled.wall >= 0;
	}
	bool tapOn(const std::string& text)
	{
		auto target = __find(text);
		if (target)
			m_hands.tap(target->centreX(), target->centreY());
		return target.has_value();
	}
	void popAll()
	{
		while (app_assist::WView* top = m_screen.naviframe()->getTopView()) {
			top->destroy();
			m_hands.pump().untilIdle();
		}
	}

private:
	std::optional<ct::test::DrawnText> __find(const std::string& text)
	{
		auto found = m_hands.screen().find(text);
		if (!found)
			found = m_hands.screen().find(text, ct::test::TextMatch::Contains);
		if (!found) {
			fprintf(stderr, "'%s' is not seen; seen:\n", text.c_str());
			for (const std::string& seen : m_hands.screen().seenTexts())
				fprintf(stderr, "  %s\n", seen.c_str());
		}
		return found;
	}

	BenchScreen m_screen;
	PointerDriver m_hands;
	BenchFrameWatch m_watch;
};

// Detail screen, more, Edit; a number changed and Done.
bool editFormRound(Stage& stage, Figures& open, Figures& done, int round)
{
	stage.push(createCtDetailView(g_fiftyFieldPersonId, nullptr));
	stage.hands().pressMore();
	if (!stage.timeTapOn("Edit", open))
		return false;
	if (!stage.tapOn("Ada"))
		return false;
	stage.hands().pressKey("End");
	stage.hands().type(round % 2 ? "a" : "b");
	bool saved = stage.timeTapOn("Done", done);
	stage.popAll();
	return saved;
}

// The profile screen, more, Profile sharing, not signed up yet.
bool profileSharingRound(Stage& stage, Figures& open)
{
	preference_set_int(CT_PREF_EASY_SIGNUP_STATUS, 0);
	stage.push(createCtMyProfileDetailView());
	stage.hands().pressMore();
	bool opened = stage.timeTapOn("Profile sharing", open);
	stage.popAll();
	return opened;
}

// The wizard's three steps, the last opening the profile editor.
bool wizardRound(Stage& stage, Figures& open)
{
	stage.push(createCtProfileWizardView());
	bool opened = stage.tapOn("Next") && stage.tapOn("Next") && stage.timeTapOn("Next", open);
	stage.popAll();
	return opened;
}

// The profile screen, more, Edit; the name changed and Done.
bool profileEditorRound(Stage& stage, Figures& done, int round)
{
	stage.push(createCtMyProfileDetailView());
	stage.hands().pressMore();
	if (!stage.tapOn("Edit") || !stage.tapOn("Maximiliana"))
		return false;
	stage.hands().pressKey("End");
	stage.hands().type(round % 2 ? "a" : "b");
	bool saved = stage.timeTapOn("Done", done);
	stage.popAll();
	return saved;
}

int roundsWanted()
{
	const char* env = getenv("CONTACTS_BENCH_ROUNDS");
	int rounds = env ? atoi(env) : 15;
	return rounds > 0 ? rounds : 15;
}

void printTable(const std::vector<std::pair<const char*, Figures*>>& rows, int rounds)
{
	printf("\nFrom the tap to the last changed frame, medians of %d rounds, %d persons in the store\n", rounds,
		g_db.persons);
	printf("| transition | wall | CPU | changed frames |\n|---|---|---|---|\n");
	for (const auto& [name, figures] : rows)
		printf("| %s | %.0f ms | %.0f ms | %d |\n", name, median(figures->wall) * 1e3, median(figures->cpu) * 1e3,
			figures->frames);
	fflush(stdout);
}

void BM_Transitions(benchmark::State& state)
{
	Stage stage;
	int contactId = ct::bench::storeFiftyFieldContact();
	g_fiftyFieldPersonId = ct::bench::personOfContact(contactId);
	ct::bench::storeRichProfile(stage.screen().canvas(), g_db.dataDir);
	ct::bench::pumpFor(0.7);
	// The sign-up application of the device, answering at once.
	ct::appcontrol::Registration signUp = ct::appcontrol::registerAppHandler(CtEsuAgentMgr::kSignUpAppId,
		[](app_control_h, const ct::appcontrol::Reply& reply) { return reply(nullptr, APP_CONTROL_RESULT_SUCCEEDED); });
	Figures openEdit, doneEdit, openSharing, openEditor, doneEditor;
	int rounds = roundsWanted();
	for (auto _ : state) {
		// The first round loads themes and fonts: not counted.
		for (int round = -1; round < rounds; ++round) {
			Figures warm;
			bool ok = editFormRound(stage, round < 0 ? warm : openEdit, round < 0 ? warm : doneEdit, round)
				&& profileSharingRound(stage, round < 0 ? warm : openSharing)
				&& wizardRound(stage, round < 0 ? warm : openEditor)
				&& profileEditorRound(stage, round < 0 ? warm : doneEditor, round);
			if (!ok) {
				state.SkipWithError("a transition could not be made");
				stage.popAll();
				return;
			}
		}
	}
	std::vector<std::pair<const char*, Figures*>> rows = { { "open edit form, 50-field contact", &openEdit },
		{ "Done in the edit form", &doneEdit }, { "open profile sharing, first time", &openSharing },
		{ "wizard -> create profile", &openEditor }, { "Done in the profile editor", &doneEditor } };
	const char* keys[] = { "open_edit", "done_edit", "open_sharing", "wizard_editor", "done_editor" };
	for (size_t i = 0; i < rows.size(); ++i)
		state.counters[std::string(keys[i]) + "_ms"] = median(rows[i].second->wall) * 1e3;
	printTable(rows, rounds);
}
BENCHMARK(BM_Transitions)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

// As the host: English, its light look, a device that offers profile
// sharing; the form's question where to store a new contact answered once.
void prepareLikeTheHost()
{
	CtView::changeLanguage("en_US.UTF-8");
	CtLightTheme::apply();
	preference_set_boolean("hide_storage_popup", true);
}

} // namespace

int main(int argc, char** argv)
{
	setenv("CONTACTS_LOG_LEVEL", "error", 0);
	setenv("CONTACTS_FEATURES", "13", 0);
	setenv("ECORE_NO_SYSTEM_MODULES", "1", 0);
	setenv("EINA_LOG_LEVEL", "0", 0);
	g_db = ct::bench::ensureDatabase(100000);
	return ct::bench::runHeadlessBenchmarks(argc, argv, prepareLikeTheHost);
}
