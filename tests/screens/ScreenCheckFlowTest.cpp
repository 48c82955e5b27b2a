// Every screen of the host and every popup its flows open, looked over as a
// reviewer would (ScreenCheck) in English and German, at the toolkit's
// scale 1.0 and at 1.3 (large text), and at 1.5 for text that no longer
// fits (cut, overflowing or overlapping). A picture of each goes to
// <build>/out/screens/ for review. Each is also listened to as a screen
// reader reads it, through the toolkit's accessibility tree: every control
// named (in German too), every check's state heard, the tree read in the
// order the screen is drawn.
#include "../flows/FormFlow.h"
#include "../flows/PersonStore.h"
#include "ScreenCheck.h"

#include "CanvasPng.h"
#include "CanvasTexts.h"
#include "CtAccess.h"
#include "CtAccessReader.h"
#include "DataDir.h"
#include "SqliteDatabase.h"

#include <Ecore_Evas.h>
#include <Elementary.h>
#include <contacts.h>
#include <vconf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace ct::test {
namespace {

struct Look {
	const char* tag;
	const char* locale;
	double scale;
	bool fitOnly = false; // only text that is cut, overflows or overlaps counts
};

const Look kLooks[] = {
	{"en", "en_US.UTF-8", 1.0},
	{"de", "de_DE.UTF-8", 1.0},
	{"en-large", "en_US.UTF-8", 1.3},
	{"de-large", "de_DE.UTF-8", 1.3},
	{"en-xl", "en_US.UTF-8", 1.5, true},
	{"de-xl", "de_DE.UTF-8", 1.5, true},
};

// Calls `visit` on `obj` and every object under it.
void walk(Evas_Object* obj, const std::function<void(Evas_Object*)>& visit)
{
	visit(obj);
	if (ct::platform::isLeaf(obj))
		return;
	Eina_List* members = evas_object_smart_members_get(obj);
	void* member = nullptr;
	EINA_LIST_FREE(members, member)
		walk(static_cast<Evas_Object*>(member), visit);
}

// The focused entry's cursor blinks; a picture taken at a chance moment has
// it or not. Each cursor of a focused entry is started over, shown, as a
// person sees it most of the time.
void showCursorsSteadily(Evas_Object* win)
{
	walk(win, [](Evas_Object* obj) {
		const char* group = nullptr;
		if (ct::platform::typeName(obj) == "edje")
			edje_object_file_get(obj, nullptr, &group);
		if (!group || strncmp(group, "elm/entry/cursor/", strlen("elm/entry/cursor/")) != 0)
			return;
		Evas_Object* entry = evas_object_smart_parent_get(obj);
		while (entry && ct::platform::typeName(entry) != "elm_entry")
			entry = evas_object_smart_parent_get(entry);
		if (entry && elm_object_focus_get(entry)) {
			edje_object_signal_emit(obj, "elm,action,show,cursor", "elm");
			edje_object_message_signal_process(obj);
		}
	});
}

// A list's scroll bar is as long as the list's guess at the height of the
// rows it has not measured yet, which the toolkit refines in slices of idle
// time as long as the machine allows: two runs draw it a few pixels apart.
// The pictures leave the bars out while they are taken (the check itself
// looks at the screen with them).
class ScrollBarsLeftOut {
public:
	explicit ScrollBarsLeftOut(Evas_Object* win)
	{
		Evas* canvas = evas_object_evas_get(win);
		for (Evas_Object* top = evas_object_bottom_get(canvas); top; top = evas_object_above_get(top)) {
			walk(top, [this](Evas_Object* obj) {
				std::string type = ct::platform::typeName(obj);
				if (type != "elm_genlist" && type != "elm_gengrid" && type != "elm_scroller" && type != "elm_list")
					return;
				Elm_Scroller_Policy h = ELM_SCROLLER_POLICY_AUTO, v = ELM_SCROLLER_POLICY_AUTO;
				elm_scroller_policy_get(obj, &h, &v);
				m_scrollers.push_back({obj, h, v});
				elm_scroller_policy_set(obj, ELM_SCROLLER_POLICY_OFF, ELM_SCROLLER_POLICY_OFF);
			});
		}
		// The lists hide their bars as they lay out, by a signal to their
		// theme: both now, before the picture.
		evas_smart_objects_calculate(canvas);
		edje_message_signal_process();
	}
	~ScrollBarsLeftOut()
	{
		for (auto& [scroller, h, v] : m_scrollers)
			elm_scroller_policy_set(scroller, h, v);
	}
	ScrollBarsLeftOut(const ScrollBarsLeftOut&) = delete;
	ScrollBarsLeftOut& operator=(const ScrollBarsLeftOut&) = delete;

private:
	std::vector<std::tuple<Evas_Object*, Elm_Scroller_Policy, Elm_Scroller_Policy>> m_scrollers;
};

class ScreenFlow;

struct Visit {
	const char* name;
	std::function<void(ScreenFlow&)> open;
	const char* shows = nullptr; // the text (an id) that tells the visit has arrived
};

// Findings still to mend: on the visit named (or on any, "*"), of the rule,
// on an object whose description holds `what`.
struct Known {
	const char* visit;
	const char* rule;
	const char* what;
};

// A finding that cannot be mended at once goes here, e.g.
// {"edit", "title", "elm.text.title"}. The SIM form's rows: entries lower
// than a finger, and the counter and clear mark on the focused row's tint.
const std::vector<Known> kStillToMend = {
	{"sim-form", "target", "elm/entry/base-single"},
	{"sim-form", "contrast", "input.sim"},
	{"sim-form", "contrast", "editfield_clear"},
};

class ScreenFlow : public FormFlow, public testing::WithParamInterface<std::tuple<int, int>> {
public:
	void SetUp() override
	{
		m_locale = look().locale;
		m_scale = look().scale;
		FormFlow::SetUp();
	}

	const Look& look() const { return kLooks[std::get<1>(GetParam())]; }
	const Visit& visit() const;

	void openHostScreen(const char* name, const char* person = nullptr)
	{
		int id = person ? store::personNamed(person) : 0;
		ASSERT_TRUE(!person || id > 0) << person;
		ASSERT_TRUE(openScreen(name, id)) << name;
	}
	void openPersonNamed(const char* name) { ASSERT_TRUE(openPerson(name)) << seenText(); }
	void tapId(const char* id) { ASSERT_TRUE(hands().tapText(tr(id))) << tr(id) << "\n" << seenText(); }
	void waitId(const char* id) { ASSERT_TRUE(hands().waitFor(tr(id))) << tr(id) << "\n" << seenText(); }
	void waitGone(const char* text) { ASSERT_TRUE(hands().waitUntilGone(text)) << text << "\n" << seenText(); }
	void more(const char* id) { ASSERT_TRUE(chooseFromMore(id)) << tr(id) << "\n" << seenText(); }
	void newContact() { openNewContact(tr("IDS_PB_OPT_DEVICE")); }
	void newSimContact() { openNewContact(tr("IDS_PB_OPT_SIM_CARD")); }
	void typeName(const std::string& name) { typeInto(tr("IDS_PB_BODY_NAME"), name); }
	void pressBack() { hands().pressBack(); }
	// Not hidden at all above or below, though it may be cut at its side.
	void expectDrawnFullHeight(const char* text)
	{
		auto found = screen().find(text);
		Evas_Coord h = 0;
		if (found)
			evas_object_geometry_get(found->object, nullptr, nullptr, nullptr, &h);
		EXPECT_TRUE(found && found->h >= h) << text << " is hidden in part\n" << seenText();
	}
	void scrollTo(const char* text, TextMatch match = TextMatch::Contains)
	{
		ASSERT_TRUE(hands().scrollTo(text, match)) << text << "\n" << seenText();
	}
	// The bin with three persons in it, its list drawn.
	void openFullBin()
	{
		for (const char* name : {"Anna Müller", "Lukas Novák", "Chloé Dubois"})
			ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, store::personNamed(name))) << name;
		// The bin shows when each was deleted: at one moment in every run,
		// so that two runs draw the same picture.
		ct::db::Database db;
		ASSERT_EQ(SQLITE_OK, db.open(ct::platform::dataPath("contacts.db")));
		ASSERT_EQ(SQLITE_OK, db.exec("UPDATE deleted_persons SET deleted_time = 1796083200"));
		openHostScreen("recently-deleted");
		ASSERT_TRUE(hands().waitFor("Chloé Dubois")) << seenText();
	}
	void openMoreMenu()
	{
		// The button is where it stays once the screen has slid in.
		settle();
		std::optional<Box> button = moreButton();
		ASSERT_TRUE(button) << seenText();
		hands().tap(button->centreX(), button->centreY());
	}
	void longPress(const std::string& text) { ASSERT_TRUE(hands().longPressText(text)) << seenText(); }
	void openTypeList(const char* typeId, const std::string& value)
	{
		// The form is still laying out its rows (a field fitted to its text
		// moves those under it): a tap then lands on another row's type.
		scrollTo(value.c_str(), TextMatch::Exact);
		settle();
		FormFlow::openTypeList(tr(typeId), value);
	}
	// Pumps until the window draws the same picture twice in a row, so a
	// popup that fades in or a screen that slides has come to rest.
	void settle()
	{
		// A toast goes by itself: the picture is of the screen without it.
		hands().pump().until([this] {
			std::vector<CtAccessNode> heard = CtAccessReader::read(window());
			return std::none_of(heard.begin(), heard.end(), [](const CtAccessNode& n) { return n.roleName == "notification"; });
		}, 10);
		Ecore_Evas* ee = ecore_evas_ecore_evas_get(evas_object_evas_get(window()));
		int w = 0, h = 0;
		ecore_evas_geometry_get(ee, nullptr, nullptr, &w, &h);
		std::string last;
		for (int round = 0; round < 50; ++round) {
			hands().pump().untilIdle();
			const auto* px = static_cast<const char*>(ecore_evas_buffer_pixels_get(ee));
			std::string now(px, px + size_t(w) * h * 4);
			if (now == last)
				return;
			last = std::move(now);
		}
	}
	// A person taps the first check, radio or switch a screen reader finds:
	// the reader must then hear its other state.
	void checkStateIsHeard(const std::vector<CtAccessNode>& heard)
	{
		auto it = std::find_if(heard.begin(), heard.end(),
			[](const CtAccessNode& n) {
				return n.checkable && n.actionable && n.enabled && !(n.checked && n.roleName == "radio button");
			});
		if (it == heard.end())
			return;
		CtAccessNode tapped = *it;
		// Where a finger reaches it: in the part not cut off.
		int cx = tapped.seenX + tapped.seenW / 2, cy = tapped.seenY + tapped.seenH / 2;
		hands().tap(cx, cy);
		auto flipped = [&] {
			for (const CtAccessNode& n : CtAccessReader::read(window())) {
				if (n.role == tapped.role && n.x == tapped.x && n.y == tapped.y)
					return n.checked != tapped.checked;
			}
			return false;
		};
		EXPECT_TRUE(hands().pump().until(flipped, 10)) << "tapped, still heard as " << tapped.line() << "\n"
			<< CtAccessReader::readAloud(window());
	}
	void save(const std::string& name)
	{
		const char* bin = getenv("CONTACTS_TEST_BIN_DIR");
		std::string dir = std::string(bin ? bin : ".") + "/out/screens";
		std::error_code ec;
		std::filesystem::create_directories(dir, ec);
		showCursorsSteadily(window());
		ScrollBarsLeftOut barsLeftOut(window());
		ct::platform::saveCanvasPng(window(), dir + "/" + name + ".png");
	}
};

std::function<void(ScreenFlow&)> host(const char* screen, const char* person = nullptr)
{
	return [=](ScreenFlow& f) { f.openHostScreen(screen, person); };
}

const Visit kVisits[] = {
	{"list", [](ScreenFlow&) {}},
	{"detail", host("detail", "Lukas Novák")},
	{"create", host("create"), "IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB"},
	// An address in full, wrapped between its words, not cut.
	{"detail-address", [](ScreenFlow& f) { f.openHostScreen("detail", "Anna Müller"); f.settle(); f.scrollTo("Germany"); }},
	{"emergency-contact", host("emergency-contact")},
	// At its top, though her address's entry keeps a cursor the list shows.
	{"edit", [](ScreenFlow& f) { f.openHostScreen("edit", "Anna Müller"); f.settle(); f.expectDrawnFullHeight("Anna Müller"); }},
	{"my-profile", host("my-profile")},
	{"profile-sharing", host("profile-sharing")},
	{"my-profile-edit", host("my-profile-edit")},
	// Over her detail screen, which is gone once the picture has come in.
	{"pictures", [](ScreenFlow& f) { f.openHostScreen("pictures", "Isabella Rossi"); f.waitGone("Isabella Rossi"); }},
	{"mark-as-default", host("mark-as-default", "Emma Johansson")},
	{"more-menu", host("more-menu", "Lukas Novák")},
	{"wizard", host("wizard")},
	{"recently-deleted", host("recently-deleted")},
	{"share-fields", host("share-fields", "Anna Müller")},
	{"recently-deleted-more", [](ScreenFlow& f) { f.openFullBin(); f.openMoreMenu(); }, "IDS_PB_OPT_RESTORE_ALL"},
	{"recently-deleted-delete-all", [](ScreenFlow& f) { f.openFullBin(); f.more("IDS_PB_OPT_DELETE_ALL"); },
		"IDS_PB_BUTTON_DELETE_ABB4"},
	// Popups, opened as a person opens them.
	{"storage-question", [](ScreenFlow& f) { f.tapId("IDS_PB_BUTTON_CREATE_ABB2"); }, "IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB"},
	{"form-more-list", [](ScreenFlow& f) { f.newContact(); f.tapId("IDS_PB_BUTTON_MORE"); }, "IDS_PB_OPT_ADD_FIELD"},
	{"date-popup", [](ScreenFlow& f) {
		 f.newContact();
		 f.tapId("IDS_PB_BUTTON_MORE");
		 f.tapId("IDS_PB_OPT_EVENT_HEG_BIRTHDAY_ABB");
	 }, "IDS_ST_BODY_SET_DATE"},
	// The card's counter under the name is read with the field.
	{"sim-form", [](ScreenFlow& f) { f.newSimContact(); f.typeName("Zo"); }},
	{"type-list", [](ScreenFlow& f) {
		 f.openHostScreen("edit", "Anna Müller");
		 f.openTypeList("IDS_PB_OPT_HOME_ABB2", "+49 30 8765432");
	 }},
	{"discard-question", [](ScreenFlow& f) { f.newContact(); f.typeName("Zoë Adler"); f.pressBack(); },
		"IDS_PB_HEADER_DISCARD_CHANGES_ABB"},
	{"copy-popup", [](ScreenFlow& f) { f.openPersonNamed("Chloé Dubois"); f.longPress("+33 1 42 68 53 00"); },
		"IDS_PB_OPT_VIEW_COPY"},
	{"share-as", [](ScreenFlow& f) { f.openPersonNamed("Chloé Dubois"); f.more("IDS_PB_OPT_SHARE"); }, "IDS_PB_OPT_TEXT"},
};

const Visit& ScreenFlow::visit() const
{
	return kVisits[std::get<0>(GetParam())];
}

// English words of the names the screens give their controls: none of them
// may be heard on a German screen.
const char* const kEnglishNames[] = {"Call ", "Message ", "Favourite", "More options", "Back", "Picture of",
	"Delete ", "characters left", "Opens a list"};

bool inside(const CtAccessNode& outer, const CtAccessNode& inner)
{
	const int slack = 4;
	return inner.x >= outer.x - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
		inner.y >= outer.y - slack && inner.y + inner.h <= outer.y + outer.h + slack;
}

// What a screen reader user would miss: controls without a name, names
// left in English on a German screen, and a reading order (the tree's)
// other than the order things are drawn in.
std::string accessFaults(const std::vector<CtAccessNode>& heard, bool german)
{
	std::string faults;
	for (const CtAccessNode& n : heard) {
		if (n.actionable && n.name.empty())
			faults += "no name: " + n.line() + "\n";
		if (n.name.find("IDS_") != std::string::npos || n.description.find("IDS_") != std::string::npos)
			faults += "untranslated: " + n.line() + "\n";
		for (const char* english : kEnglishNames) {
			if (german && (n.name.find(english) != std::string::npos || n.description.find(english) != std::string::npos))
				faults += "English on a German screen: " + n.line() + "\n";
		}
	}
	// A field's label and then the field named by it say the same twice.
	for (size_t i = 1; i < heard.size(); ++i) {
		const CtAccessNode& label = heard[i - 1];
		const CtAccessNode& field = heard[i];
		if (!label.actionable && field.actionable && !label.name.empty() && label.name == field.name)
			faults += "read twice: " + label.line() + " and then " + field.line() + "\n";
	}
	// An open popup is announced first, wherever it is drawn; a toast is
	// announced as it comes, not where it stands.
	std::vector<CtAccessNode> toasts, read;
	for (const CtAccessNode& n : heard)
		if (n.roleName == "notification")
			toasts.push_back(n);
	for (size_t i = !heard.empty() && heard[0].modal ? 1 : 0; i < heard.size(); ++i) {
		const CtAccessNode& n = heard[i];
		if (std::none_of(toasts.begin(), toasts.end(), [&](const CtAccessNode& t) { return inside(t, n); }))
			read.push_back(n);
	}
	// Drawn as a person sees it: a row the list cuts at its edge is where
	// its visible part is.
	std::vector<CtAccessNode> seen = read;
	for (CtAccessNode& n : seen) {
		if (n.seenW > 0 && n.seenH > 0)
			n.x = n.seenX, n.y = n.seenY, n.w = n.seenW, n.h = n.seenH;
	}
	std::vector<CtAccessNode> drawn = CtAccessReader::drawnOrder(seen);
	for (size_t i = 0; i < read.size(); ++i) {
		if (read[i].object != drawn[i].object) {
			faults += "read out of order: " + read[i].line() + " where " + drawn[i].line() + " is drawn\n";
			break;
		}
	}
	return faults;
}

// Rows of the table that some finding matched, and how many cases ran: a
// row nothing matches once every case ran is mended and leaves the table.
std::set<size_t> g_usedRows;
size_t g_casesRun = 0;

bool isKnown(const std::string& visit, const ScreenFinding& f)
{
	for (size_t i = 0; i < kStillToMend.size(); ++i) {
		const Known& k = kStillToMend[i];
		if ((strcmp(k.visit, "*") == 0 || visit == k.visit) && f.rule == k.rule &&
			f.what.find(k.what) != std::string::npos) {
			g_usedRows.insert(i);
			return true;
		}
	}
	return false;
}

TEST_P(ScreenFlow, EveryScreenReadsAndTapsWell)
{
	SCOPED_TRACE(std::string(visit().name) + " " + look().tag);
	visit().open(*this);
	if (!HasFatalFailure() && visit().shows)
		waitId(visit().shows);
	if (HasFatalFailure())
		return;
	settle();
	std::string name = std::string(visit().name) + "-" + look().tag;
	save(name);
	if (getenv("SCREENCHECK_DUMP"))
		std::cout << seenText();
	std::vector<ScreenFinding> unknown, known;
	for (const ScreenFinding& f : ScreenCheck::run(window())) {
		if (!look().fitOnly || f.rule == "cut" || f.rule == "overflow" || f.rule == "overlap")
			(isKnown(visit().name, f) ? known : unknown).push_back(f);
	}
	++g_casesRun;
	EXPECT_TRUE(unknown.empty()) << name << ":\n" << ScreenCheck::describe(unknown);
	if (!known.empty())
		std::cout << "[still to mend] " << name << ":\n" << ScreenCheck::describe(known);

	std::vector<CtAccessNode> heard = CtAccessReader::read(window());
	if (getenv("SCREENCHECK_DUMP"))
		std::cout << CtAccessReader::readAloud(window());
	EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const CtAccessNode& n) { return n.actionable; }))
		<< name << ": a screen reader finds nothing to act on\n" << CtAccessReader::readAloud(window());
	std::string faults = accessFaults(heard, std::string(look().locale).rfind("de", 0) == 0);
	EXPECT_TRUE(faults.empty()) << name << ":\n" << faults << "read aloud:\n" << CtAccessReader::readAloud(window());
	if (std::string(visit().name) == "sim-form") {
		// The counter, as a screen reader hears it with its field.
		char counter[128];
		snprintf(counter, sizeof counter, tr("IDS_PB_ACCESS_PD_OF_PD_CHARACTERS_LEFT").c_str(), 12, 14);
		EXPECT_TRUE(std::any_of(heard.begin(), heard.end(),
			[&](const CtAccessNode& n) { return n.value == "Zo" && n.description == counter; }))
			<< "no field read with \"" << counter << "\"\n" << CtAccessReader::readAloud(window());
	}
	if (std::string(visit().name) == "date-popup") {
		std::string month = tr("IDS_PB_ACCESS_MONTH");
		EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [&](const CtAccessNode& n) {
			return n.name == month && n.value.size() > 3 && n.value.find_first_of("0123456789") == std::string::npos;
		})) << "the month is not read by its name\n" << CtAccessReader::readAloud(window());
	}
	if (look().scale == 1.0 && std::string(look().tag) == "en")
		checkStateIsHeard(heard);
}

// A person who hears the screen and acts through a screen reader.
class ReaderFlow : public FormFlow {
protected:
	std::optional<CtAccessNode> heardNamed(const std::string& name)
	{
		for (const CtAccessNode& n : CtAccessReader::read(window()))
			if (n.name == name)
				return n;
		return std::nullopt;
	}
	// A double tap on the first object read as `name`.
	bool activate(const std::string& name)
	{
		std::optional<CtAccessNode> n = heardNamed(name);
		EXPECT_TRUE(n) << "no " << name << "\n" << readAloud();
		return n && CtAccessReader::activate(*n);
	}
	// How many objects are read as `name`.
	int heardCount(const std::string& name)
	{
		std::vector<CtAccessNode> heard = CtAccessReader::read(window());
		return int(std::count_if(heard.begin(), heard.end(), [&](const CtAccessNode& n) { return n.name == name; }));
	}
	bool waitToHear(const std::string& name, bool heard = true)
	{
		return hands().pump().until([&] { return (heardCount(name) > 0) == heard; }, 10);
	}
	std::string pictureOf(const std::string& person)
	{
		std::string text = tr("IDS_PB_ACCESS_PICTURE_OF_PS");
		return text.replace(text.find("%s"), 2, person);
	}
	std::string readAloud() { return CtAccessReader::readAloud(window()); }
};

class GermanReaderFlow : public ReaderFlow {
protected:
	void SetUp() override
	{
		m_locale = "de_DE.UTF-8";
		ReaderFlow::SetUp();
	}
};

// What a screen reader user does with a double tap: the controls it names
// act, also where a finger taps a part of a row's picture instead.
TEST_F(ReaderFlow, AScreenReaderActsOnTheControlsItNames)
{
	const std::string number = "+33 1 42 68 53 00";
	ASSERT_TRUE(openPerson("Chloé Dubois")) << seenText();
	EXPECT_TRUE(activate("Call " + number));
	EXPECT_TRUE(hands().waitFor("Call: tel:" + number)) << seenText();
	EXPECT_TRUE(activate("Message " + number));
	EXPECT_TRUE(hands().waitFor("Message: " + number)) << seenText();

	// Power saving greys the rows it turns off: they are still read, as disabled.
	ASSERT_EQ(VCONF_OK, vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 2));
	auto greyedRowHeard = [&] {
		for (const CtAccessNode& n : CtAccessReader::read(window()))
			if (n.roleName == "list item" && !n.enabled)
				return true;
		return false;
	};
	EXPECT_TRUE(hands().pump().until(greyedRowHeard, 10)) << readAloud();
	vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0);

	hands().pressBack();
	openNewContact(tr("IDS_PB_OPT_DEVICE"));
	// A delete button says what it deletes as it is typed.
	typeInto(tr("IDS_PB_BODY_PHONE_NUMBER_ABB"), "+44 7700 900777");
	std::string deleteName = "Delete " + tr("IDS_PB_BODY_PHONE_NUMBER_ABB") + " +44 7700 900777";
	EXPECT_TRUE(waitToHear(deleteName)) << readAloud();
	EXPECT_TRUE(activate(tr("IDS_PB_ACCESS_CLEAR_TEXT")));
	EXPECT_TRUE(waitToHear(deleteName, false)) << readAloud();
	EXPECT_TRUE(activate(tr("IDS_PB_ACCESS_ADD_PICTURE")));
	EXPECT_TRUE(hands().waitFor(tr("IDS_PB_OPT_FROM_GALLERY_ABB2"))) << seenText();
	hands().pressBack();
	// The number's type, drawn until used, opens its list.
	EXPECT_TRUE(hands().waitUntilGone(tr("IDS_PB_OPT_FROM_GALLERY_ABB2"))) << seenText();
	EXPECT_TRUE(activate(tr("IDS_PB_OPT_MOBILE")));
	EXPECT_TRUE(hands().waitFor(tr("IDS_PB_OPT_WORK"))) << seenText();
}

// A field is read once, by its name, with what it holds; the picture beside
// the name is named after the name as it is typed.
TEST_F(ReaderFlow, TheFormReadsAFieldOnceAndNamesThePictureAsTheNameIsTyped)
{
	openEdit("Anna Müller");
	const std::string name = tr("IDS_PB_BODY_NAME");
	ASSERT_TRUE(waitToHear(name)) << readAloud();
	EXPECT_EQ(1, heardCount(name)) << readAloud();
	EXPECT_EQ("Anna Müller", heardNamed(name)->value) << readAloud();
	EXPECT_TRUE(waitToHear(pictureOf("Anna Müller"))) << readAloud();

	typeInto("Anna Müller", "-Schmidt");
	EXPECT_TRUE(waitToHear(pictureOf("Anna Müller-Schmidt"))) << readAloud();
	EXPECT_TRUE(activate(tr("IDS_PB_ACCESS_CLEAR_TEXT")));
	EXPECT_TRUE(waitToHear(tr("IDS_PB_ACCESS_PICTURE"))) << readAloud();

	// The name in its parts (they open with the focus in the first): its
	// label is not read on its own.
	EXPECT_TRUE(activate(tr("IDS_PB_ACCESS_SHOW_MORE_NAME_FIELDS")));
	const std::string first = tr("IDS_PB_BODY_TITLE_M_NAMEPREFIX");
	ASSERT_TRUE(hands().waitFor(first)) << seenText();
	EXPECT_TRUE(hands().pump().until([&] { return ctAccessGetName(screen().focusedEntry()) == first; }, 10))
		<< ctAccessGetName(screen().focusedEntry());
	typeInto(first, "Zoë");
	EXPECT_TRUE(waitToHear(pictureOf("Zoë"))) << readAloud();
	auto firstNameHeard = [&] {
		std::optional<CtAccessNode> field = heardNamed(first);
		return field && field->line() == "entry: " + first + ", \"Zoë\"";
	};
	EXPECT_TRUE(hands().pump().until(firstNameHeard, 10)) << readAloud();
	EXPECT_EQ(1, heardCount(first)) << readAloud();
}

// The copy popup's entry is chosen by a screen reader too. Copying a row's
// value changes nothing on the screen: a message says so, which a screen
// reader announces, in the language shown.
TEST_F(GermanReaderFlow, ACopyFromTheReaderIsAnnounced)
{
	ASSERT_TRUE(openPerson("Chloé Dubois")) << seenText();
	ASSERT_TRUE(hands().longPressText("+33 1 42 68 53 00")) << seenText();
	ASSERT_TRUE(waitToHear(tr("IDS_PB_OPT_VIEW_COPY"))) << readAloud();
	EXPECT_EQ(1, heardCount(tr("IDS_PB_OPT_VIEW_COPY"))) << readAloud();
	EXPECT_EQ("menu item", heardNamed(tr("IDS_PB_OPT_VIEW_COPY"))->roleName) << readAloud();
	ASSERT_TRUE(activate(tr("IDS_PB_OPT_VIEW_COPY"))) << readAloud();
	EXPECT_TRUE(hands().waitUntilGone(tr("IDS_PB_OPT_VIEW_COPY"))) << seenText();
	const std::string copied = tr("IDS_PB_TPOP_COPIED_TO_CLIPBOARD");
	EXPECT_TRUE(hands().waitFor(copied)) << seenText();
	auto announced = [&] {
		std::optional<CtAccessNode> toast = heardNamed(copied);
		return toast && toast->roleName == "notification";
	};
	EXPECT_TRUE(hands().pump().until(announced, 10)) << readAloud();
	EXPECT_EQ("+33 1 42 68 53 00", clipboardText());
}

class MendedRows : public testing::Environment {
public:
	void TearDown() override
	{
		if (g_casesRun != std::size(kVisits) * std::size(kLooks))
			return;
		for (size_t i = 0; i < kStillToMend.size(); ++i) {
			const Known& k = kStillToMend[i];
			EXPECT_TRUE(g_usedRows.count(i)) << "mended, take this row off the table: {\"" << k.visit << "\", \"" << k.rule
				<< "\", \"" << k.what << "\"}";
		}
	}
};

const testing::Environment* const kMendedRows = testing::AddGlobalTestEnvironment(new MendedRows);

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFlow,
	testing::Combine(testing::Range(0, int(std::size(kVisits))), testing::Range(0, int(std::size(kLooks)))),
	[](const testing::TestParamInfo<std::tuple<int, int>>& info) {
		std::string name = std::string(kVisits[std::get<0>(info.param)].name) + "_" + kLooks[std::get<1>(info.param)].tag;
		for (char& c : name)
			if (!isalnum(static_cast<unsigned char>(c)))
				c = '_';
		return name;
	});

} // namespace
} // namespace ct::test
