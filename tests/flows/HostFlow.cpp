/*
 * Base fixture that starts the demo contacts app for each test and helps tests find, tap and read
 * what its window shows. SetUp prepares the environment, a temporary data directory, cleared
 * notices, language and scale, and only then starts the app and attaches the pointer driver to its
 * window. TearDown releases these in reverse order and restores the default scale and language.
 * Button lookups walk the whole canvas with shownButtons, keep only those a tap at their centre
 * would hit, and filter them by position against a drawn text.
 */
#include "HostFlow.h"

#include "CanvasPng.h"
#include "ContactsCommon.h"
#include "CtView.h"
#include "EflEnvironment.h"

#include "NotificationLog.h"
#include "ScreenCheck.h"

#include <Elementary.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

namespace ct::test {

namespace {

// Runs during static initialisation, once per test binary. SetUp refers to it so the variable is
// kept.
const bool kEflRegistered = EflEnvironment::registerOnce();
// The host window's title bar, above every screen's own content.
constexpr int kTitleBarHeight = 60;

// Every shown button of the window's canvas, with its geometry.
// A button widget, or a drawn icon that acts as one (read as a button).
bool isButton(Evas_Object* obj)
{
	const char* type = evas_object_type_get(obj);
	// A widget of type elm_button counts as a button, and so does anything ScreenCheck reads as
	// one.
	return (type && strcasecmp(type, "elm_button") == 0) || ScreenCheck::readsAsButton(obj);
}

std::vector<std::pair<Evas_Object*, Box>> shownButtons(Evas_Object* win)
{
	std::vector<std::pair<Evas_Object*, Box>> buttons;
	// A std::function is used so the lambda can call itself for nested smart members.
	std::function<void(Evas_Object*)> visit = [&](Evas_Object* obj) {
		if (isButton(obj) && evas_object_visible_get(obj)) {
			Box box;
			evas_object_geometry_get(obj, &box.x, &box.y, &box.w, &box.h);
			buttons.emplace_back(obj, box);
		}
		Eina_List* members = evas_object_smart_members_get(obj);
		void* member;
		// EINA_LIST_FREE frees the member list as it goes. Members are visited whether or not
		// their parent is a button.
		EINA_LIST_FREE(members, member)
		visit(static_cast<Evas_Object*>(member));
	};
	Evas* canvas = evas_object_evas_get(win);
	// The canvas's top-level objects are walked from the bottom of the stack upward, so the result
	// follows stacking order.
	for (Evas_Object* top = evas_object_bottom_get(canvas); top; top = evas_object_above_get(top))
		visit(top);
	return buttons;
}

// Whether a tap at the box's centre reaches `button` or the layout it sits in.
bool reachable(Evas_Object* win, Evas_Object* button, const Box& box)
{
	Evas_Object* layout = evas_object_smart_parent_get(button);
	// The hit object and each of its smart parents are checked in turn. A hit on the button's own
	// parent layout also counts, for buttons drawn inside a layout.
	for (Evas_Object* o = ct::platform::objectAt(win, box.centreX(), box.centreY()); o; o = evas_object_smart_parent_get(o)) {
		if (o == button || o == layout)
			return true;
	}
	return false;
}

} // namespace

void HostFlow::SetUp()
{
	(void)kEflRegistered;
	// The demo device offers profile sharing, as the host's main does.
	setenv("CONTACTS_FEATURES", "13", 1);
	m_data = std::make_unique<TempDataDir>();
	ct::notification::clearPostedMessages();
	CtView::changeLanguage(m_locale.c_str());
	elm_config_scale_set(m_scale);
	m_app = std::make_unique<demo::DemoApp>(demo::DemoOptions{});
	// The driver is created only after the app has started, because it needs the app's window.
	ASSERT_TRUE(m_app->start());
	m_hands = std::make_unique<PointerDriver>(m_app->window());
	m_hands->pump().untilIdle();
}

void HostFlow::TearDown()
{
	// The driver goes first, then the app, then the data directory: the reverse of their creation.
	m_hands.reset();
	m_app.reset();
	m_data.reset();
	elm_config_scale_set(1.0);
	CtView::changeLanguage("en_US.UTF-8");
}

std::string HostFlow::tr(const char* id)
{
	return ContactsCommon::translate(id);
}

void HostFlow::shot(const std::string& name)
{
	const char* bin = getenv("CONTACTS_TEST_BIN_DIR");
	// Shots are written under CONTACTS_TEST_BIN_DIR, or under the working directory when it is
	// unset. The error_code overload means a failure to create the directory does not throw.
	std::string dir = std::string(bin ? bin : ".") + "/out/flows";
	std::error_code ec;
	std::filesystem::create_directories(dir, ec);
	ct::platform::saveCanvasPng(m_app->window(), dir + "/" + name + ".png");
}

std::string HostFlow::seenText()
{
	std::string all;
	for (const DrawnText& t : screen().seen())
		all += "  [" + std::to_string(t.x) + "," + std::to_string(t.y) + " " + std::to_string(t.w) + "x" + std::to_string(t.h) + "] " + t.text + "\n";
	return all;
}

bool HostFlow::openPerson(const std::string& name)
{
	if (!hands().tapText(name))
		return false;
	// The list's own title goes with it; the person's name stays as the title.
	if (!hands().waitUntilGone(tr("IDS_PB_BUTTON_CREATE_ABB2")) || !hands().waitFor(name))
		return false;
	hands().pump().untilIdle();
	return true;
}

std::optional<Box> HostFlow::moreButton()
{
	for (const auto& [button, box] : shownButtons(m_app->window())) {
		const char* style = elm_object_style_get(button);
		// Only a button with the naviframe "more" style that a tap would actually reach is
		// returned, and the first one found wins.
		if (style && strcmp(style, "naviframe/more/default") == 0 && reachable(m_app->window(), button, box))
			return box;
	}
	return std::nullopt;
}

bool HostFlow::chooseFromMore(const char* textId)
{
	std::optional<Box> more;
	// The lambda stores the box it finds, so the tap below uses the box from the successful check.
	if (!hands().pump().until([&] { return (more = moreButton()).has_value(); }))
		return false;
	hands().tap(more->centreX(), more->centreY());
	return hands().waitFor(tr(textId)) && hands().tapText(tr(textId));
}

std::vector<Box> HostFlow::buttonsBeside(const std::string& text)
{
	std::vector<Box> beside;
	std::optional<DrawnText> found = screen().find(text);
	if (!found)
		return beside;
	for (const auto& [button, box] : shownButtons(m_app->window())) {
		// The button's centre must lie within the text's height widened by half the button's
		// height. For example, a text at y = 200 with h = 40 and a 60 px button accept centres
		// from 170 to 270.
		bool sameRow = box.centreY() >= found->y - box.h / 2 && box.centreY() <= found->y + found->h + box.h / 2;
		if (sameRow && box.x >= found->x + found->w && reachable(m_app->window(), button, box))
			beside.push_back(box);
	}
	// The buttons are returned from left to right.
	std::sort(beside.begin(), beside.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
	return beside;
}

bool HostFlow::tapLast(const std::string& text)
{
	std::optional<DrawnText> last;
	for (const DrawnText& t : screen().seen()) {
		if (t.text == text)
			last = t;
	}
	if (last)
		hands().tap(last->centreX(), last->centreY());
	return last.has_value();
}

std::vector<Box> HostFlow::buttonsAbove(const std::string& text)
{
	std::vector<Box> above;
	std::optional<DrawnText> found = screen().find(text);
	if (!found)
		return above;
	for (const auto& [button, box] : shownButtons(m_app->window())) {
		bool belowTitleBar = box.y >= kTitleBarHeight;
		// Buttons in the 60 px title bar are skipped, and a button must end at or above the text's
		// top.
		if (belowTitleBar && box.y + box.h <= found->y && reachable(m_app->window(), button, box))
			above.push_back(box);
	}
	// The buttons are returned top to bottom, with ties broken left to right.
	std::sort(above.begin(), above.end(), [](const Box& a, const Box& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
	return above;
}

std::vector<std::string> HostFlow::notices()
{
	return ct::notification::postedMessages();
}

std::string HostFlow::clipboardText()
{
	// Static: a paste that answers late still finds it.
	static struct Paste {
		std::string text;
		bool done = false;
	} paste;
	paste = {};
	auto received = [](void* data, Evas_Object*, Elm_Selection_Data* selection) -> Eina_Bool {
		auto* p = static_cast<Paste*>(data);
		if (selection && selection->data)
			p->text.assign(static_cast<const char*>(selection->data), strnlen(static_cast<const char*>(selection->data), selection->len));
		p->done = true;
		return EINA_TRUE;
	};
	if (elm_cnp_selection_get(m_app->window(), ELM_SEL_TYPE_CLIPBOARD, ELM_SEL_FORMAT_TEXT, received, &paste))
		hands().pump().until([&] { return paste.done; }, 2.0);
	return paste.text;
}

} // namespace ct::test
