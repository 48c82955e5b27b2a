// The profile editor, headless, on a rich stored profile (five pictures,
// five numbers, e-mails, addresses, websites, messengers, events and a note):
// from the factory call to the first drawn frame, and Done on a changed
// profile until the screen has left (the profile written back).
#include "BenchDataFolder.h"
#include "BenchFigures.h"
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchScreen.h"
#include "ContactsBenchData.h"
#include "ContactsDetails.h"
#include "CtInputViewBasicInfoItem.h"
#include "CtMyProfileInputView.h"

#include <Elementary.h>
#include <benchmark/benchmark.h>
#include <contacts.h>

#include <string>

namespace {

using ct::bench::addChildRecord;
using ct::bench::addChildText;
using ct::bench::BenchScreen;
using ct::bench::Clock;
using ct::bench::pumpFor;
using ct::bench::pumpUntil;
using ct::bench::seconds;

// Five of each kind—numbers, e-mails, addresses, web sites, messengers, events and pictures—makes
// 35 child records, besides the name and the note.
constexpr int kChildren = 5;

void storeRichProfile(const std::string& pictureDir)
{
	contacts_record_h profile = nullptr;
	contacts_record_create(_contacts_my_profile._uri, &profile);
	addChildText(profile, _contacts_my_profile.name, _contacts_name._uri, _contacts_name.first, "Maximiliana");
	for (int i = 1; i <= kChildren; ++i) {
		std::string n = std::to_string(i);
		addChildText(profile, _contacts_my_profile.number, _contacts_number._uri, _contacts_number.number, "010555000" + n);
		addChildText(profile, _contacts_my_profile.email, _contacts_email._uri, _contacts_email.email, "me" + n + "@example.org");
		addChildText(profile, _contacts_my_profile.address, _contacts_address._uri, _contacts_address.street, n + " Long Street");
		addChildText(profile, _contacts_my_profile.url, _contacts_url._uri, _contacts_url.url, "https://example.org/" + n);
		addChildText(profile, _contacts_my_profile.messenger, _contacts_messenger._uri, _contacts_messenger.im_id, "im" + n);
		contacts_record_h event = addChildRecord(profile, _contacts_my_profile.event, _contacts_event._uri);
		// i runs from 1, so the dates are 19800101 to 19800105.
		contacts_record_set_int(event, _contacts_event.date, 19800100 + i);
		contacts_record_h image = addChildRecord(profile, _contacts_my_profile.image, _contacts_image._uri);
		// The paths name files in pictureDir that nothing here creates, so the editor gets five
		// image records whose files are absent.
		contacts_record_set_str(image, _contacts_image.path, (pictureDir + "/missing" + n + ".png").c_str());
		contacts_record_set_int(image, _contacts_image_ex.order, i);
	}
	addChildText(profile, _contacts_my_profile.note, _contacts_note._uri, _contacts_note.note, "A note");
	// Passing nullptr skips reading back the new id.
	contacts_db_insert_record(profile, nullptr);
	contacts_record_destroy(profile, true);
}

void BM_MyProfileEditorFirstFrame_RichProfile(benchmark::State& state)
{
	BenchScreen screen(360, 640);
	int rows = 0;
	for (auto _ : state) {
		// The callback gets the made view and reads its genlist's item count. Only the last
		// round's count reaches the rows counter.
		state.SetIterationTime(screen.timeToNextFrame([] { return createCtMyProfileInputView(nullptr, nullptr); },
			[&rows](app_assist::WView* view) {
				rows = static_cast<int>(elm_genlist_items_count(static_cast<CtMyProfileInputView*>(view)->getGenlist()));
			}));
	}
	state.counters["rows"] = rows;
}
BENCHMARK(BM_MyProfileEditorFirstFrame_RichProfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MyProfileEditorSave_RichProfile(benchmark::State& state)
{
	BenchScreen screen(360, 640);
	int saved = 0;
	for (auto _ : state) {
		// Making, pushing and editing the view are left out of the time. Inserting "x" into the
		// name field makes the profile a changed one, so that Done has something to write.
		state.PauseTiming();
		auto* view = static_cast<CtMyProfileInputView*>(createCtMyProfileInputView(nullptr, nullptr));
		screen.naviframe()->push(view);
		pumpFor(0.1);
		Elm_Object_Item* basic = view->getFirstItem(CtMyProfileInputView::MYPROFILE_INPUT_BASIC_INFO);
		// The basic-info row's item data is the app_assist genlist item; it is cast down to reach
		// the name entry.
		auto* row = dynamic_cast<CtInputViewBasicInfoItem*>(
			static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(basic)));
		elm_entry_entry_insert(row->getFieldEntry(CtInputViewBasicInfoItem::NAME), "x");
		pumpFor(0.02);
		// Done counts as finished once the naviframe holds fewer views than this, which means the
		// editor has left.
		int before = screen.naviframe()->getViewCount();
		state.ResumeTiming();
		Clock::time_point start = Clock::now();
		evas_object_smart_callback_call(view->getDoneButton(), "clicked", nullptr);
		pumpUntil([&] { return screen.naviframe()->getViewCount() < before; }, 5.0);
		// The time is set even if the 5 s wait ran out; saves counts rounds, not confirmed writes.
		state.SetIterationTime(seconds(start, Clock::now()));
		++saved;
	}
	state.counters["saves"] = saved;
}
BENCHMARK(BM_MyProfileEditorSave_RichProfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
	ct::bench::BenchDataFolder folder("bench-myprofile");
	if (folder.path().empty())
		return 1;
	// The lambda holds folder by reference, which stays valid because folder lives in main's scope
	// until the benchmarks return.
	return ct::bench::runHeadlessBenchmarks(argc, argv, [&folder] { storeRichProfile(folder.path()); });
}
