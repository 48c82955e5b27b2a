// The user's own profile screen, headless: from the factory call to the
// first rendered frame that shows its rows, for a profile with a picture,
// a status and eleven fields, against a bare genlist of as many rows pushed
// the same way in the same run.
#include "BenchDataFolder.h"
#include "BenchFirstFrame.h"
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchPicture.h"
#include "BenchScreen.h"
#include "ContactsBenchData.h"
#include "ContactsDetails.h"
#include "CtMyProfileDetailView.h"

#include <Elementary.h>
#include <benchmark/benchmark.h>
#include <contacts.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using ct::bench::addChildRecord;
using ct::bench::addChildText;
using ct::bench::BenchScreen;

// The picture row and eleven field rows.
constexpr unsigned kRows = 12;

std::string g_dataDir;

std::string writePicture(Evas* canvas)
{
	std::string path = g_dataDir + "/me.png";
	ct::bench::writePicture(canvas, path, 320, [](int i) -> uint32_t { return i < 320 * 160 ? 0xFF3C78B4 : 0xFFE8A33C; });
	return path;
}

// A picture, a status, its own number and two more, two e-mails, an address,
// a note, an event, a relationship, a web site and a messenger.
void storeProfile(const std::string& picture)
{
	contacts_record_h profile = nullptr;
	contacts_record_create(_contacts_my_profile._uri, &profile);
	addChildText(profile, _contacts_my_profile.name, _contacts_name._uri, _contacts_name.first, "Benchmark");
	contacts_record_set_str(profile, _contacts_my_profile_ex.status, "Measuring");
	contacts_record_h image = addChildRecord(profile, _contacts_my_profile.image, _contacts_image._uri);
	contacts_record_set_str(image, _contacts_image.path, picture.c_str());
	contacts_record_set_int(image, _contacts_image_ex.order, 1);
	for (const char* number : {"010-1111-0000", "010-2222-0000", "010-3333-0000"}) {
		contacts_record_h child = addChildRecord(profile, _contacts_my_profile.number, _contacts_number._uri);
		contacts_record_set_str(child, _contacts_number.number, number);
		contacts_record_set_bool(child, _contacts_number.is_default, strcmp(number, "010-1111-0000") == 0);
	}
	for (const char* email : {"me@example.com", "work@example.com"})
		addChildText(profile, _contacts_my_profile.email, _contacts_email._uri, _contacts_email.email, email);
	addChildText(profile, _contacts_my_profile.address, _contacts_address._uri, _contacts_address.street, "1 Main St");
	addChildText(profile, _contacts_my_profile.note, _contacts_note._uri, _contacts_note.note, "Measured often");
	contacts_record_h event = addChildRecord(profile, _contacts_my_profile.event, _contacts_event._uri);
	contacts_record_set_int(event, _contacts_event.date, 19900315);
	contacts_record_set_int(event, _contacts_event.type, CONTACTS_EVENT_TYPE_BIRTH);
	addChildText(profile, _contacts_my_profile.relationship, _contacts_relationship._uri, _contacts_relationship.name, "Kim");
	addChildText(profile, _contacts_my_profile.url, _contacts_url._uri, _contacts_url.url, "example.org");
	addChildText(profile, _contacts_my_profile.messenger, _contacts_messenger._uri, _contacts_messenger.im_id, "me.chat");
	int id = 0;
	if (contacts_db_insert_record(profile, &id) != CONTACTS_ERROR_NONE)
		fprintf(stderr, "cannot store the profile\n");
	contacts_record_destroy(profile, true);
}

Evas_Object* genlistOf(app_assist::WView* view)
{
	auto* profile = dynamic_cast<CtMyProfileDetailView*>(view);
	return profile ? profile->getGenlist() : view->getEvasObj();
}

void BM_MyProfileDetailViewFirstFrame(benchmark::State& state)
{
	BenchScreen screen(360, 640);
	storeProfile(writePicture(screen.canvas()));
	ct::bench::pumpFor(0.7); // the store's change notice, before anything listens
	ct::bench::measureFirstFrameAgainstBare(state, screen, [] { return createCtMyProfileDetailView(); }, genlistOf,
		kRows, "profile");
}
BENCHMARK(BM_MyProfileDetailViewFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
	setenv("CONTACTS_LOG_LEVEL", "error", 0);
	ct::bench::BenchDataFolder folder("my-profile-view-bench");
	if (folder.path().empty())
		return 1;
	g_dataDir = folder.path();
	return ct::bench::runHeadlessBenchmarks(argc, argv);
}
