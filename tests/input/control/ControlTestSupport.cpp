#include "ControlTestSupport.h"

#include "CtInputViewAddressItem.h"
#include "CtInputViewBasicInfoItem.h"
#include "CtInputViewEventItem.h"
#include "CtInputViewGroupsItem.h"
#include "CtInputViewImportantFieldsItem.h"
#include "CtInputViewNumberItem.h"
#include "CtInputViewRelationItem.h"
#include "CtInputViewRingtoneItem.h"

#include <vconf.h>

#include <clocale>
#include <typeinfo>

namespace ct::test {

namespace {

// Compares exact dynamic types, so a subclass of a listed item type comes back as "other", not as
// its base's name. The important-fields row is named "buttons".
std::string kindOf(CtInputViewGenlistItem* row)
{
	const std::pair<const std::type_info&, const char*> kinds[] = {
		{ typeid(CtInputViewBasicInfoItem), "basic" }, { typeid(CtInputViewNumberItem), "number" },
		{ typeid(CtInputViewAddressItem), "address" }, { typeid(CtInputViewEventItem), "event" },
		{ typeid(CtInputViewRelationItem), "relationship" }, { typeid(CtInputViewRingtoneItem), "ringtone" },
		{ typeid(CtInputViewGroupsItem), "groups" }, { typeid(CtInputViewImportantFieldsItem), "buttons" },
	};
	for (const auto& kind : kinds)
		if (typeid(*row) == kind.first)
			return kind.second;
	return "other";
}

} // namespace

void InputControlTest::SetUp()
{
	InputStoreTest::SetUp();
	// The string setlocale returns may be overwritten by later setlocale calls, so it is copied
	// here and restored in TearDown.
	m_previousLocale = setlocale(LC_ALL, nullptr);
	CtView::changeLanguage("en_US.UTF-8");
	// Every test starts from the same preference, power-mode and country values, whatever an
	// earlier test such as the KR shots left behind.
	preference_set_boolean("hide_storage_popup", true);
	vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0);
	vconf_set_str("db/csc/country_iso", "GB");
	appcontrol::clearLaunches();
	m_screen = std::make_unique<ScreenHarness>(360, 640);
}

void InputControlTest::TearDown()
{
	m_screen.reset();
	m_registrations.clear();
	m_received.clear();
	setlocale(LC_ALL, m_previousLocale.c_str());
	InputStoreTest::TearDown();
}

CtInputViewControl* InputControlTest::open(int contactId, CtLaunchRequest* request, bool settle)
{
	// A positive id loads that contact; zero or a negative id gives a null record, which opens a
	// blank new-contact form.
	contacts_record_h record = contactId > 0 ? readContact(contactId) : nullptr;
	m_view = request ? new CtInputView(record, request) : new CtInputView(record);
	// The weak pointer lets control() and close() tell whether the view has already destroyed
	// itself, for example after Save or Back.
	m_viewAlive = m_view->getWeakPtr();
	if (settle) {
		EXPECT_TRUE(m_screen->push(m_view));
		// A new contact's form puts the focus on the name entry (keypad up) a
		// moment after it is shown; the tests start once that has happened.
		if (contactId <= 0 && m_screen->pumpUntil([this] { return m_screen->isKeypadShown(); }, 1.0)) {
			control()->hideInputPanel();
			m_screen->lowerKeypad();
		}
	} else
		m_screen->naviframe()->push(m_view);
	return control();
}

CtInputViewControl* InputControlTest::control() const
{
	// Returns null before open(), after close(), or once the view is gone; the dynamic_cast also
	// gives null when the input control is of another type.
	if (!m_view || m_viewAlive.expired())
		return nullptr;
	return dynamic_cast<CtInputViewControl*>(m_view->getInputControl());
}

void InputControlTest::close()
{
	if (m_view && !m_viewAlive.expired())
		m_view->destroy();
	m_view = nullptr;
	// Pumping lets the deletion and the naviframe's pop finish before the next open().
	m_screen->pumpUntilIdle();
}

std::vector<std::string> InputControlTest::kinds() const
{
	std::vector<std::string> out;
	for (CtInputViewGenlistItem* row : ScreenHarness::rowsOf<CtInputViewGenlistItem>(genlist()))
		out.push_back(kindOf(row));
	return out;
}

CtInputViewGenlistItem* InputControlTest::rowAt(const std::string& kind, int index) const
{
	// The index counts only rows of the asked kind: with rows basic, number, number,
	// rowAt("number", 1) gives the second number row. A negative index never reaches zero, so it
	// returns null.
	for (CtInputViewGenlistItem* row : ScreenHarness::rowsOf<CtInputViewGenlistItem>(genlist()))
		if (kindOf(row) == kind && index-- == 0)
			return row;
	return nullptr;
}

Elm_Object_Item* InputControlTest::itemAt(const std::string& kind, int index) const
{
	return rowAt(kind, index) ? rowAt(kind, index)->getElmObjectItem() : nullptr;
}

Evas_Object* InputControlTest::addButton(int button) const
{
	auto* row = dynamic_cast<CtInputViewImportantFieldsItem*>(rowAt("buttons"));
	// The int is cast straight to the item's Button enum, with 3 giving the more button as
	// openMorePopup uses it.
	return row ? row->getButton(static_cast<CtInputViewImportantFieldsItem::Button>(button)) : nullptr;
}

void InputControlTest::openMorePopup()
{
	// Entries of new rows take the focus when first shown; while the keypad
	// is up the popup waits for it to go down, so the tap is made with the
	// keypad down (as the tap itself would do) and the keypad is lowered
	// again when an entry took the focus meanwhile.
	for (int tries = 0; tries < 3 && !popupList(); ++tries) {
		control()->hideInputPanel();
		m_screen->lowerKeypad();
		if (!popupList())
			ScreenHarness::click(addButton(3));
		m_screen->pumpUntilIdle();
	}
	ASSERT_NE(nullptr, popupList());
}

Evas_Object* InputControlTest::popupList() const
{
	// The first visible genlist that is not the form's own is taken as the popup's list.
	for (Evas_Object* list : m_screen->findWidgets("Elm_Genlist"))
		if (list != genlist() && evas_object_visible_get(list))
			return list;
	return nullptr;
}

std::vector<std::pair<std::string, bool>> InputControlTest::popupRows() const
{
	std::vector<std::pair<std::string, bool>> rows;
	for (Elm_Object_Item* item : ScreenHarness::genlistItems(popupList()))
		rows.emplace_back(ScreenHarness::itemText(item, "elm.text.main.left"), elm_object_item_disabled_get(item));
	return rows;
}

bool InputControlTest::choosePopupRow(const std::string& label)
{
	for (Elm_Object_Item* item : ScreenHarness::genlistItems(popupList())) {
		// A row matches on either its one-line or its two-line main text part.
		if (ScreenHarness::itemText(item, "elm.text.main.left") == label
				|| ScreenHarness::itemText(item, "elm.text.main.left.top") == label) {
			ScreenHarness::selectItem(item);
			m_screen->pumpUntilIdle();
			return true;
		}
	}
	// On a miss, records a failure with the popup's row count and returns false, so callers that
	// ASSERT on the result stop there.
	ADD_FAILURE() << "no \"" << label << "\" among the popup's " << popupRows().size() << " rows";
	return false;
}

void InputControlTest::standIn(const std::string& appId)
{
	// The handler answers nothing itself. It keeps the reply callback under the app id and returns
	// 0, so answer() can reply later.
	m_registrations.push_back(appcontrol::registerAppHandler(appId,
			[this, appId](app_control_h, const appcontrol::Reply& reply) {
				m_received[appId].push_back(reply);
				return 0;
			}));
}

void InputControlTest::answer(const std::string& appId, const std::map<std::string, std::string>& extras,
		const std::vector<std::string>& arrays, app_control_result_e result)
{
	ASSERT_FALSE(m_received[appId].empty()) << appId << " got no request";
	app_control_h reply = nullptr;
	app_control_create(&reply);
	for (const auto& extra : extras) {
		// A key named in `arrays` is sent as a one-element array, and any other key as a single
		// value.
		if (std::find(arrays.begin(), arrays.end(), extra.first) != arrays.end()) {
			const char* values[] = { extra.second.c_str() };
			app_control_add_extra_data_array(reply, extra.first.c_str(), values, 1);
		} else {
			app_control_add_extra_data(reply, extra.first.c_str(), extra.second.c_str());
		}
	}
	// Only the newest request to this app is answered. The reply handle is destroyed as soon as
	// the callback returns.
	m_received[appId].back()(reply, result);
	app_control_destroy(reply);
	m_screen->pumpUntilIdle();
}

} // namespace ct::test
