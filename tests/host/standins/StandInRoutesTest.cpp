// The host's stand-in applications answer the requests the library sends,
// through the same router route: each case sends a request made as the
// library makes it, acts on the stand-in's screen as a person would, and
// checks the reply (or what the screen shows).
#include "../../data/detail/ScreenStoreTest.h"

#include "ContactsAppControlLauncher.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "CtView.h"
#include "DataDir.h"
#include "DemoAppControlHandlers.h"
#include "DemoLook.h"
#include "DemoPictures.h"
#include "GenlistHostView.h"
#include "PointerDriver.h"
#include "ScreenHarness.h"
#include "StandInCameraView.h"
#include "StandInGroupPickerView.h"
#include "StandInMapsView.h"
#include "StandInPictureFile.h"
#include "StandInShareView.h"
#include "StandInView.h"

#include <fstream>

namespace ct::test {
namespace {

using demo::StandInView;

// The fields are filled by replyCb. `arrived` becomes true once any reply came back. `result`
// keeps FAILED until a reply overwrites it. `texts` holds only those of replyCb's keys that were
// present in the reply.
struct Captured {
	bool arrived = false;
	app_control_result_e result = APP_CONTROL_RESULT_FAILED;
	std::map<std::string, std::string> texts;   // arrays: their first element
};

// For each key, the reply is read as a single string first and as an array only if that fails. An
// array keeps its first element wrapped in brackets: a selected array {"/a.png"} is stored as
// "[/a.png]", which is the form the cases expect.
void replyCb(app_control_h, app_control_h reply, app_control_result_e result, void* data)
{
	auto* captured = static_cast<Captured*>(data);
	captured->arrived = true;
	captured->result = result;
	// Only these six keys are read; any other extra in a reply is ignored, so an empty expected
	// map means none of them came back.
	for (const char* key : {APP_CONTROL_DATA_SELECTED, APP_CONTROL_DATA_ID, "path", "result", "position", "group_id_list"}) {
		char* text = nullptr;
		char** array = nullptr;
		int length = 0;
		if (app_control_get_extra_data(reply, key, &text) == APP_CONTROL_ERROR_NONE && text)
			captured->texts[key] = text;
		else if (app_control_get_extra_data_array(reply, key, &array, &length) == APP_CONTROL_ERROR_NONE && length > 0)
			captured->texts[key] = std::string("[") + array[0] + "]";
		// free(nullptr) does nothing, so this runs whichever read succeeded. When the string read
		// succeeded, `length` stays 0 and no array element is freed.
		free(text);
		for (int i = 0; i < length; ++i)
			free(array[i]);
		free(array);
	}
}

// A request as the library makes it: application id or operation, URI, extras.
struct Request {
	const char* appId = nullptr;
	const char* operation = nullptr;
	std::string uri;
	std::vector<std::pair<std::string, std::string>> extras;
};

// The app id, operation and URI are each set only when given. Every request gets group launch
// mode. The caller owns the handle and must destroy it, as send does right after launching.
app_control_h makeRequest(const Request& r)
{
	app_control_h request = nullptr;
	app_control_create(&request);
	if (r.appId)
		app_control_set_app_id(request, r.appId);
	if (r.operation)
		app_control_set_operation(request, r.operation);
	if (!r.uri.empty())
		app_control_set_uri(request, r.uri.c_str());
	for (const auto& extra : r.extras)
		app_control_add_extra_data(request, extra.first.c_str(), extra.second.c_str());
	app_control_set_launch_mode(request, APP_CONTROL_LAUNCH_MODE_GROUP);
	return request;
}

// The centre pixel of a picture file as 0xAARRGGBB (0 when unreadable), and its size.
uint32_t centrePixel(Evas_Object* win, const std::string& path, int* w = nullptr, int* h = nullptr)
{
	// The picture is loaded into a throwaway image object on the window's canvas and read without
	// write access. An unreadable file gives no data, so the pixel is 0 and the size is 0x0.
	Evas_Object* image = evas_object_image_add(evas_object_evas_get(win));
	evas_object_image_file_set(image, path.c_str(), nullptr);
	int width = 0, height = 0;
	evas_object_image_size_get(image, &width, &height);
	auto* data = static_cast<const uint32_t*>(evas_object_image_data_get(image, EINA_FALSE));
	// The stride is in bytes, so stride/4 is the number of pixels per row. For a 480x480 picture
	// with stride 1920, the index is 240*480+240.
	uint32_t pixel = data ? data[(height / 2) * (evas_object_image_stride_get(image) / 4) + width / 2] : 0;
	evas_object_del(image);
	if (w)
		*w = width;
	if (h)
		*h = height;
	return pixel;
}

class StandInRoutesTest : public ScreenStoreTest {
protected:
	// Every case runs on a 360x640 screen.
	StandInRoutesTest() : ScreenStoreTest(360, 640) {}
	void SetUp() override
	{
		CtView::changeLanguage("en_US.UTF-8");
		demo::DemoLook::apply();
		ScreenStoreTest::SetUp();
		m_pictures = demo::DemoPictures::ensure();
		m_hands = std::make_unique<PointerDriver>(m_screen->win());
		m_handlers = std::make_unique<demo::DemoAppControlHandlers>(m_screen->naviframe(),
				demo::DemoAppControlHandlers::Folders::defaults());
		m_screen->push(new GenlistHostView()); // the screen that sent the requests
		// The sending screen's object is the owner passed with every launch request.
		m_owner = m_screen->topView()->getEvasObj();
		// Counts every finished naviframe transition, pushes and pops alike. send and backToSender
		// compare this count against a copy taken before they act.
		evas_object_smart_callback_add(m_screen->naviframe()->getEvasObj(), "transition,finished", transitionCb,
				&m_transitions);
		// Cleared so that notices().back() in the share test is a notice raised within that test.
		ScreenHarness::clearNotices();
	}
	void TearDown() override
	{
		// The handlers and the pointer driver are released first, the reverse of their creation,
		// before the base fixture tears down.
		m_handlers.reset();
		m_hands.reset();
		ScreenStoreTest::TearDown();
	}

	static void transitionCb(void* data, Evas_Object*, void*) { ++*static_cast<int*>(data); }

	// Sends as the library does and pumps until the stand-in has slid in.
	void send(const Request& r, Captured* captured, bool opensScreen = true)
	{
		// Taken before launching, so only a transition caused by this request ends the wait.
		int transitions = m_transitions;
		app_control_h request = makeRequest(r);
		EXPECT_TRUE(ContactsAppControlLauncher::getInstance()->sendLaunchRequest(request, captured ? replyCb : nullptr,
				captured, m_owner));
		app_control_destroy(request);
		// Sends that open no screen (opensScreen false) skip the wait for a transition and only
		// pump until idle.
		if (opensScreen) {
			EXPECT_TRUE(m_screen->pumpUntil([&] { return m_transitions > transitions; }));
		}
		m_screen->pumpUntilIdle();
	}
	template <class View = StandInView>
	View* top() const { return dynamic_cast<View*>(m_screen->topView()); }
	// A finger on the text of a row or a button of the stand-in.
	void tap(const std::string& text) const { EXPECT_TRUE(m_hands->tapText(text)) << text; }
	bool shows(const std::string& text) const { return m_hands->screen().shows(text); }
	// Until the stand-in is gone and its closing drawn: a push during a pop's
	// transition is not what a person can do.
	bool backToSender(int transitionsBefore) const
	{
		// Both conditions are needed: the view count can drop to one before the pop's transition
		// has finished.
		return m_screen->pumpUntil([&] { return m_screen->viewCount() == 1 && m_transitions > transitionsBefore; });
	}
	static std::string ringtone(const char* name)
	{
		// For example, ringtone("Soft chime") gives the resource folder followed by
		// "/ringtones/Soft chime.wav".
		return ContactsCommon::getResourceDir() + "/ringtones/" + name + ".wav";
	}

	std::vector<std::string> m_pictures;
	std::unique_ptr<PointerDriver> m_hands;
	std::unique_ptr<demo::DemoAppControlHandlers> m_handlers;
	Evas_Object* m_owner = nullptr;
	int m_transitions = 0;
};

TEST_F(StandInRoutesTest, EachPickerAnswersTheLibrarysRequestWithWhatWasChosenOrACancel)
{
	const std::string linda = std::to_string(addSimplePerson("Linda"));
	int family = addGroup(0, "Family");
	int work = addGroup(0, "Work");
	std::string picture = m_pictures.at(0);
	std::string crop = ct::platform::dataPath("stand-ins/crops/portrait-1-crop.png");
	// Removed so the first crop lands on exactly this path; the following crop of the same picture
	// then gets the "-2" name.
	std::filesystem::remove(crop);
	const Request gallery{GALLERY_APP_ID, APP_CONTROL_OPERATION_PICK, "",
		{{"hide-personal", "true"}, {"launch-type", "select-setas"}, {"View Mode", "SETAS"}, {"Resolution", "720x720"}}};
	const Request ringtones{RINGTONE_PICKER_APP_ID, nullptr, "",
		{{"default", "default show"}, {"path", "/usr/share/sounds/ringtones"}, {"marked_mode", "default"}}};
	auto groups = [](const std::string& selected) {
		// Builds a list-application request of type "36" whose pre-selected groups are given as an
		// encoded id list; the malformed case passes "abcde".
		return Request{CONTACTS_LIST_APP_ID, nullptr, "",
			{{"type", "36"}, {"selected_group_id_list", selected}, {"addressbook_name", "addressbook/phone"}}};
	};
	// The search text arrives escaped, with "&amp;" in place of the ampersand.
	const Request maps{MAPS_APP_ID, nullptr, "", {{"searchByName", "Main St &amp; 5th"}}};
	auto typeAddress = [this](const char* text) { elm_object_text_set(top<demo::StandInMapsView>()->getEntry(), text); };

	struct Case { const char* name; Request request; std::function<void()> act; app_control_result_e result; std::map<std::string, std::string> texts; };
	// Order matters. "crop-again" relies on the file from "crop" already existing. Its expected
	// path drops ".png" (4 characters) and appends "-2.png": "portrait-1-crop.png" becomes
	// "portrait-1-crop-2.png".
	const Case cases[] = {
		{"gallery-back", gallery, [this] { m_screen->sendBackKey(); }, APP_CONTROL_RESULT_CANCELED, {}},
		{"camera", {nullptr, APP_CONTROL_OPERATION_CREATE_CONTENT, "", {{"CALLER", "contacts"}}},
			[this] { tap("Turn"); tap("Shutter"); }, APP_CONTROL_RESULT_SUCCEEDED,
			{{APP_CONTROL_DATA_SELECTED, "[" + m_pictures.at(1) + "]"}}},
		{"preset-styles", {IMAGE_EDITOR_APP_ID, nullptr, "", {{"type", "individual"}}},
			[this] { tap("Mint"); tap("Done"); }, APP_CONTROL_RESULT_SUCCEEDED,
			{{"path", ct::platform::dataPath("stand-ins/styles/portrait-1-Mint.png")}}},
		{"crop", {IMAGE_VIEWER_APP_ID, nullptr, "", {{"Path", picture}, {"View Mode", "SETAS"}, {"Resolution", "480x480"}}},
			[this] { tap("Set"); }, APP_CONTROL_RESULT_SUCCEEDED, {{APP_CONTROL_DATA_SELECTED, "[" + crop + "]"}}},
		{"crop-again", {IMAGE_VIEWER_APP_ID, nullptr, "", {{"Path", picture}, {"Resolution", "480x480"}}},
			[this] { tap("Set"); }, APP_CONTROL_RESULT_SUCCEEDED,
			{{APP_CONTROL_DATA_SELECTED, "[" + crop.substr(0, crop.size() - 4) + "-2.png]"}}},
		{"crop-no-picture", {IMAGE_VIEWER_APP_ID, nullptr, "", {{"Path", "/nowhere/x.png"}}},
			[this] { EXPECT_FALSE(shows("Set")); tap("Cancel"); }, APP_CONTROL_RESULT_CANCELED, {}},
		{"ringtones", ringtones, [this] { tap("Soft chime"); }, APP_CONTROL_RESULT_SUCCEEDED,
			{{"result", ringtone("Soft chime")}, {"position", "0"}}},
		{"groups", groups(demo::StandInGroupPickerView::encodeIds({work})), [this] { tap("Family"); tap("Done"); },
			APP_CONTROL_RESULT_SUCCEEDED, {{"group_id_list", demo::StandInGroupPickerView::encodeIds({family, work})}}},
		{"groups-malformed-list", groups("abcde"), [this] { tap("Cancel"); }, APP_CONTROL_RESULT_CANCELED, {}},
		{"maps", maps, [&] { typeAddress("12 Elm Road"); tap("Done"); }, APP_CONTROL_RESULT_SUCCEEDED,
			{{APP_CONTROL_DATA_SELECTED, "12 Elm Road"}}},
		{"maps-geo-pick", {nullptr, APP_CONTROL_OPERATION_PICK, "geo:0,0?q=\"Berlin%20Mitte\"", {}},
			[this] { tap("Done"); }, APP_CONTROL_RESULT_SUCCEEDED, {{APP_CONTROL_DATA_SELECTED, "Berlin Mitte"}}},
		// The library's own picker, reached through the list application, says when it was left without a choice.
		{"contact-picker", {CONTACTS_LIST_APP_ID, nullptr, "", {{"type", "131"}, {"ct_selected_person_id", linda},
			{"ct_max", "9"}, {"person_linked_count", "1"}}}, [this] { m_screen->sendBackKey(); }, APP_CONTROL_RESULT_CANCELED, {}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Captured captured;
		send(c.request, &captured);
		// An ASSERT here ends the whole test, since later cases expect to start from the sender
		// alone.
		ASSERT_EQ(2, m_screen->viewCount()) << "no stand-in opened";
		int before = m_transitions;
		c.act();
		// The reply must arrive before the screen is checked; the two are awaited separately.
		EXPECT_TRUE(m_screen->pumpUntil([&] { return captured.arrived; }));
		EXPECT_TRUE(backToSender(before)) << "the stand-in closed";
		EXPECT_EQ(c.result, captured.result);
		EXPECT_EQ(c.texts, captured.texts);
	}

	// The crop is square at the asked size.
	int w = 0, h = 0;
	// `crop` is the file from the first crop case, asked for at 480x480. Its centre pixel must
	// match the source picture's centre pixel.
	EXPECT_EQ(centrePixel(m_screen->win(), m_pictures.at(0)), centrePixel(m_screen->win(), crop, &w, &h));
	EXPECT_EQ(std::make_pair(480, 480), std::make_pair(w, h));

	// Power saving ends a picker the way the library does: by terminating what it launched.
	send(ringtones, nullptr);
	int before = m_transitions;
	ContactsAppControlLauncher::getInstance()->terminate();
	EXPECT_TRUE(backToSender(before));
}

TEST_F(StandInRoutesTest, TheShareTargetShowsAVcardOrATextAndSavesTheVcard)
{
	int person = addSimplePerson("Zoë");
	// Sharing a stored person by id must show that person as a vCard.
	send({nullptr, APP_CONTROL_OPERATION_SHARE, "", {{APP_CONTROL_DATA_ID, std::to_string(person)},
		{APP_CONTROL_DATA_TYPE, "person"}}}, nullptr);
	auto* share = top<demo::StandInShareView>();
	ASSERT_NE(nullptr, share);
	// find() returning 0 means the text starts with the vCard header.
	EXPECT_EQ(0u, share->getShared().find("BEGIN:VCARD"));
	EXPECT_NE(std::string::npos, share->getShared().find("Zoë"));
	// Copied before "Save" is tapped, so the file can be compared byte for byte with what was
	// shown.
	std::string shared = share->getShared(), path = share->getSavePath();
	tap("Save");
	std::ifstream saved(path, std::ios::binary);
	EXPECT_EQ(shared, std::string(std::istreambuf_iterator<char>(saved), {}));
	// No ".part" file may be left beside the saved file.
	EXPECT_FALSE(std::filesystem::exists(path + ".part"));
	EXPECT_EQ("Saved to " + path, ScreenHarness::notices().back());
	int before = m_transitions;
	tap("Close");
	EXPECT_TRUE(backToSender(before));

	// Plain text is shown verbatim, markup-like "<b>" included. An id with no person (999999) and
	// one that is not a number ("1x") both show nothing.
	const std::pair<Request, std::string> texts[] = {
		{{nullptr, APP_CONTROL_OPERATION_SHARE_TEXT, "", {{APP_CONTROL_DATA_TEXT, "Zoë\n+49 30 1234 <b>"}}}, "Zoë\n+49 30 1234 <b>"},
		{{nullptr, APP_CONTROL_OPERATION_SHARE, "", {{APP_CONTROL_DATA_ID, "999999"}, {APP_CONTROL_DATA_TYPE, "person"}}}, ""},
		{{nullptr, APP_CONTROL_OPERATION_SHARE, "", {{APP_CONTROL_DATA_ID, "1x"}, {APP_CONTROL_DATA_TYPE, "person"}}}, ""},
	};
	for (const auto& [request, expected] : texts) {
		send(request, nullptr);
		ASSERT_NE(nullptr, top<demo::StandInShareView>());
		EXPECT_EQ(expected, top<demo::StandInShareView>()->getShared());
		// The save button appears only for a vCard, so none of these texts offers it.
		EXPECT_FALSE(shows("Save")) << "only a vCard is saved";
		before = m_transitions;
		tap("Close");
		EXPECT_TRUE(backToSender(before));
	}
}

} // namespace
} // namespace ct::test
