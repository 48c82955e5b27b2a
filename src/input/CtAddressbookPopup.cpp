/*
 * Shows a popup listing the address books a contact can be saved to, each with a radio and an
 * icon, and reports the chosen book's id through the result callback. __addPopupItems reads every
 * book and filters out some of them. It puts SIM1 before SIM2 and appends one row per book. It
 * runs when the content is built and again on each SIM change. Each row owns a heap Row that the
 * list's delete callback frees. All radios share one group object stored on the genlist under
 * kRadioGroupKey.
 */
#include "CtAddressbookPopup.h"

#include "ClippedSmartData.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonAddressbookUtil.h"
#include "CtCommonWidgetUtil.h"
#include "CtSimMgr.h"
#include "CtThemeMgr.h"

#include <contacts.h>
#include <vconf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kRadioGroupKey = "radioGroup";
const char* const kImageEdj = "contacts/image_layout.edj";
const char* const kListEdj = "contacts/list.edj";
const char* const kItemsEdj = "contacts/contacts.edj";
// Row heights in unscaled units, used by __fitHeight. The list shows at most five two-line heights
// before it scrolls.
const int kOneLineHeight = 56;
const int kTwoLineHeight = 72;
const int kMaxVisibleHeight = 5 * 72;
// Preferred popup width, narrowed to fit the window less kWindowMargin on each side.
const int kWidth = 312;
const int kWindowMargin = 24;

// Indexed by the SIM icon setting. simIconName falls back to the slot's own index for values out
// of range.
const char* const kSimIcons[] = { "logs_icon_sim_1_62.png", "logs_icon_sim_2_62.png", "logs_icon_sim_phone_62.png",
	"logs_icon_sim_message_62.png", "logs_icon_sim_data_62.png", "logs_icon_sim_internet_62.png",
	"logs_icon_sim_home_62.png", "logs_icon_sim_office_62.png", "logs_icon_sim_heart_62.png" };
const int kSimIconCount = sizeof(kSimIcons) / sizeof(kSimIcons[0]);

enum class Storage { Device, Sim, Sim1, Sim2, Account };

// Reads an int key, and retries as a bool when the key has that type. Any failure reads as 0, so
// an unreadable power state counts as off.
int readInt(const char* key)
{
	int value = 0;
	int err = vconf_get_int(key, &value);
	if (err == VCONF_ERROR_WRONG_TYPE)
		err = vconf_get_bool(key, &value);
	if (err != VCONF_OK)
		return 0;
	return value;
}

std::string readText(const char* key)
{
	// The string from vconf_get_str is freed here; a missing key gives an empty string.
	char* text = vconf_get_str(key);
	std::string result = text ? text : "";
	free(text);
	return result;
}

// SIM provider names are matched before the device check, so a SIM book with id 0 still counts as
// a SIM.
Storage storageOf(int addressbookId, const char* providerName)
{
	if (!strcmp(providerName, CONTACTS_SIM1_PROVIDER_NAME))
		return Storage::Sim1;
	if (!strcmp(providerName, CONTACTS_SIM2_PROVIDER_NAME))
		return Storage::Sim2;
	if (!strcmp(providerName, CONTACTS_SIM_PROVIDER_NAME))
		return Storage::Sim;
	// The phone's own book is book 0 whatever its provider is called.
	if (addressbookId == 0 || !strcmp(providerName, ContactsCommon::translate("IDS_PB_OPT_DEVICE")))
		return Storage::Device;
	return Storage::Account;
}

const char* simIconName(Storage storage)
{
	// Sim1 reads the slot 0 setting and anything else reads slot 1. A negative index, or one of 9
	// or more, falls back to the slot number, so Sim1 then gets the first icon.
	int slot = storage == Storage::Sim1 ? 0 : 1;
	int icon = readInt(slot == 0 ? VCONFKEY_SETAPPL_SIM1_ICON : VCONFKEY_SETAPPL_SIM2_ICON);
	if (icon < 0 || icon >= kSimIconCount)
		icon = slot;
	return kSimIcons[icon];
}

} // namespace

// Per-row data given to the genlist as item data. It owns both names and releases them with
// free().
struct CtAddressbookPopup::Row {
	CtAddressbookPopup* popup = nullptr;
	int addressbookId = 0;
	char* providerName = nullptr;
	char* userName = nullptr;
	int radioIndex = 0;
	Storage storage = Storage::Account;

	~Row()
	{
		free(providerName);
		free(userName);
	}
};

CtAddressbookPopup::CtAddressbookPopup(int inputType, int selectedId)
	: m_selectedId(selectedId), m_inputType(inputType)
{
}

CtAddressbookPopup::~CtAddressbookPopup() = default;

const char* CtAddressbookPopup::getClassName()
{
	return "CtAddressbookPopup";
}

void CtAddressbookPopup::setOnResultCb(std::function<void(int)> onResult)
{
	m_onResult = std::move(onResult);
}

Evas_Object* CtAddressbookPopup::onCreate(Evas_Object* parent, void* param)
{
	WENTER();
	// Attached before the content is built so onSimChanged can rebuild the list; onDestroy
	// detaches it.
	CtSimMgr::getInstance()->attach(this);
	setOnAddProperties([](Evas_Object* popup) { elm_popup_orient_set(popup, ELM_POPUP_ORIENT_CENTER); });
	setContent([this](Evas_Object* popupParent) { return __createContent(popupParent); });
	return WPopup::onCreate(parent, param);
}

void CtAddressbookPopup::onDestroy()
{
	CtSimMgr::getInstance()->detach(this);
	// Clearing m_genlist makes any later __updateGenlist return early.
	m_genlist = nullptr;
}

void CtAddressbookPopup::onSimChanged()
{
	WHIT();
	__updateGenlist();
}

Evas_Object* CtAddressbookPopup::__createContent(Evas_Object* parent)
{
	for (const char* name : { kItemsEdj, kListEdj }) {
		std::string edj;
		if (ContactsCommon::getAppEdjePath(name, edj, true))
			CtThemeMgr::getInstance()->addExtensionTheme(edj.c_str());
	}
	// Fills in m_genlist, which __addPopupItems needs, so this must come first.
	Evas_Object* box = ctCommonCreatePopupList(parent, &m_genlist);
	elm_genlist_mode_set(m_genlist, ELM_LIST_SCROLL);
	ctAccessReadAsDrawn(m_genlist);
	__addPopupItems();
	return box;
}

void CtAddressbookPopup::__updateGenlist()
{
	WPRET_M(!m_genlist, "no list yet");
	// Clearing the list frees every old Row through __rowDelCb before the new rows are made.
	elm_genlist_clear(m_genlist);
	__addPopupItems();
}

void CtAddressbookPopup::__addPopupItems()
{
	contacts_list_h books = nullptr;
	int err = contacts_db_get_all_records(_contacts_address_book._uri, 0, 0, &books);
	// If the books cannot be read, the list stays empty and its height is not refitted.
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_all_records", err);
		return;
	}
	Evas_Object* group = static_cast<Evas_Object*>(evas_object_data_get(m_genlist, kRadioGroupKey));
	// The radio group is made once per genlist and kept across rebuilds. It is reset to -1 so that
	// no radio shows as checked until a row matches m_selectedId.
	if (!group) {
		group = elm_radio_add(m_genlist);
		elm_object_style_set(group, "default");
		evas_object_data_set(m_genlist, kRadioGroupKey, group);
	}
	elm_radio_state_value_set(group, -1);
	elm_radio_value_set(group, -1);

	// Power saving and the SIM power states are read on every build, so a rebuild after a SIM
	// change sees the new state.
	bool powerSaving = readInt(VCONFKEY_SETAPPL_PSMODE) != 0;
	m_isSim1Powered = readInt(VCONFKEY_TELEPHONY_SIM_POWER_STATE1) != 0;
	m_isSim2Powered = readInt(VCONFKEY_TELEPHONY_SIM_POWER_STATE2) != 0;

	std::vector<Row*> rows;
	int count = 0;
	contacts_list_get_count(books, &count);
	// The loop increment moves the cursor, so it also moves on when a record cannot be read.
	for (int i = 0; i < count; ++i, contacts_list_next(books)) {
		contacts_record_h book = nullptr;
		if (contacts_list_get_current_record_p(books, &book) != CONTACTS_ERROR_NONE)
			continue;
		int id = -1, mode = 0;
		contacts_record_get_int(book, _contacts_address_book.id, &id);
		contacts_record_get_int(book, _contacts_address_book.mode, &mode);
		auto* row = new Row;
		row->popup = this;
		row->addressbookId = id;
		ctCommonGetProviderNameByAddressbookId(id, &row->providerName, &row->userName);
		// A book whose provider name cannot be found gets no row.
		if (!row->providerName) {
			WERROR("%d addressbook name is NULL", id);
			delete row;
			continue;
		}
		row->storage = storageOf(id, row->providerName);
		bool shown = true;
		switch (row->storage) {
		// Slot SIM books need a powered card and are also hidden for input type 41. Account books
		// are hidden in power saving or when bit 1 of their mode is set. Device and plain Sim
		// books are always kept.
		case Storage::Sim1: shown = m_isSim1Powered && m_inputType != 41; break;
		case Storage::Sim2: shown = m_isSim2Powered && m_inputType != 41; break;
		case Storage::Account: shown = !powerSaving && !(mode & 1); break;
		default: break;
		}
		if (!shown) {
			delete row;
			continue;
		}
		rows.push_back(row);
	}
	// Passing true frees the records as well. The rows keep only the id and their own copies of
	// the names.
	contacts_list_destroy(books, true);

	auto sim1 = std::find_if(rows.begin(), rows.end(), [](Row* r) { return r->storage == Storage::Sim1; });
	auto sim2 = std::find_if(rows.begin(), rows.end(), [](Row* r) { return r->storage == Storage::Sim2; });
	// Only the two slot SIM rows trade places; for example, [Device, SIM2, Account, SIM1] becomes
	// [Device, SIM1, Account, SIM2].
	if (sim1 != rows.end() && sim2 != rows.end() && sim2 < sim1)
		std::iter_swap(sim1, sim2);
	for (size_t i = 0; i < rows.size(); ++i) {
		// Radio values follow the final order after the swap, starting from 0.
		rows[i]->radioIndex = static_cast<int>(i);
		// Device and plain Sim rows take one line; slot SIMs and accounts take two.
		bool twoLines = rows[i]->storage == Storage::Sim1 || rows[i]->storage == Storage::Sim2
			|| rows[i]->storage == Storage::Account;
		__appendRow(rows[i], twoLines);
	}
	__fitHeight();
}

void CtAddressbookPopup::__appendRow(Row* row, bool twoLines)
{
	// The two item classes are made once for the whole process and reused by every popup and
	// rebuild.
	static Elm_Genlist_Item_Class* classes[2] = { nullptr, nullptr };
	Elm_Genlist_Item_Class*& itc = classes[twoLines ? 1 : 0];
	if (!itc) {
		itc = elm_genlist_item_class_new();
		itc->item_style = twoLines ? "2line.top" : "1line";
		itc->func.text_get = __textGetCb;
		itc->func.content_get = __contentGetCb;
		itc->func.del = __rowDelCb;
	}
	// Checks the radio of the book given as selected when its row is appended.
	if (row->addressbookId == m_selectedId) {
		auto* group = static_cast<Evas_Object*>(evas_object_data_get(m_genlist, kRadioGroupKey));
		elm_radio_value_set(group, row->radioIndex);
	}
	Elm_Object_Item* item = elm_genlist_item_append(m_genlist, itc, row, nullptr, ELM_GENLIST_ITEM_NONE,
		__itemSelectedCb, row);
	if (!item)
		delete row;
	// The row's radio carries its name and state: the row itself is not read twice.
	ctAccessPassOver(item);
}

void CtAddressbookPopup::__fitHeight()
{
	int height = 0;
	for (Elm_Object_Item* it = elm_genlist_first_item_get(m_genlist); it; it = elm_genlist_item_next_get(it)) {
		const Elm_Genlist_Item_Class* itc = elm_genlist_item_item_class_get(it);
		// Adds 56 for each one-line row and 72 for any other row, then caps the sum at 360. For
		// example, Device plus two slot SIMs gives 56+72+72 = 200.
		height += itc && !strcmp(itc->item_style, "1line") ? kOneLineHeight : kTwoLineHeight;
	}
	height = std::min(height, kMaxVisibleHeight);
	// As wide as the window less its margins, so storage names and the
	// buttons under them are not shortened.
	int windowWidth = 0;
	evas_object_geometry_get(elm_object_top_widget_get(m_genlist), nullptr, nullptr, &windowWidth, nullptr);
	// For example, a window 300 wide gives min(312, 252) = 252. A very narrow window gives 0,
	// never a negative width.
	int width = std::max(0, std::min(kWidth, windowWidth - 2 * kWindowMargin));
	// The minimum size is set on the genlist's parent widget, and the height is scaled.
	evas_object_size_hint_min_set(elm_object_parent_widget_get(m_genlist), width,
		static_cast<int>(height * ctCommonGetScale()));
}

char* CtAddressbookPopup::__textGetCb(void* data, Evas_Object*, const char* part)
{
	auto* row = static_cast<Row*>(data);
	std::string text;
	// Slot SIMs show a generic "SIM card" title with their own name below. Other rows show the
	// provider name, and Device shows its localized label.
	bool slotSim = row->storage == Storage::Sim1 || row->storage == Storage::Sim2;
	if (!strcmp(part, "elm.text.main.left")) {
		text = row->storage == Storage::Device ? ContactsCommon::translate("IDS_PB_OPT_DEVICE") : row->providerName;
	} else if (!strcmp(part, "elm.text.main.left.top")) {
		text = slotSim ? ContactsCommon::translate("IDS_PB_OPT_SIM_CARD") : row->providerName;
	} else if (!strcmp(part, "elm.text.sub.left.bottom")) {
		std::string simName;
		if (slotSim)
			simName = readText(row->storage == Storage::Sim1 ? VCONFKEY_SETAPPL_SIM1_NAME : VCONFKEY_SETAPPL_SIM2_NAME);
		// An empty SIM name setting falls back to the book's user name, then to an empty text.
		text = !simName.empty() ? simName : (row->userName ? row->userName : "");
	}
	// An empty text returns null so the part stays blank. Otherwise the caller gets a strdup'd
	// copy of the markup.
	return text.empty() ? nullptr : strdup(ctCommonUtf8ToMarkup(text.c_str()).c_str());
}

// The radio's name: the texts the row shows, as plain text.
std::string CtAddressbookPopup::__rowName(void* data, Evas_Object* obj)
{
	auto plain = [data, obj](const char* part) {
		char* markup = __textGetCb(data, obj, part);
		char* text = markup ? ctCommonMarkupToUtf8(markup) : nullptr;
		std::string out = text ? text : "";
		free(text);
		free(markup);
		return out;
	};
	// A row of two lines shows the top and bottom texts, one of one line its main text.
	std::string name = plain("elm.text.main.left.top");
	// The bottom text is added only when it differs from the top one, for example "SIM card,
	// Work".
	if (name.empty())
		return plain("elm.text.main.left");
	std::string below = plain("elm.text.sub.left.bottom");
	return below.empty() || below == name ? name : name + ", " + below;
}

Evas_Object* CtAddressbookPopup::__contentGetCb(void* data, Evas_Object* obj, const char* part)
{
	Evas_Object* content = __createRowContent(data, obj, part);
	// The list may drop a row's content before it ever joins the popup.
	ct::platform::ClippedSmartData::reclaimOnDelete(content);
	return content;
}

Evas_Object* CtAddressbookPopup::__createRowContent(void* data, Evas_Object* obj, const char* part)
{
	auto* row = static_cast<Row*>(data);
	if (!strcmp(part, "elm.icon.2")) {
		Evas_Object* layout = ctCommonCreateLayout(obj, kListEdj, "list/C/type.2");
		if (!layout)
			return nullptr;
		Evas_Object* radio = elm_radio_add(layout);
		// The state value is the row's radioIndex, which __onRowSelected matches through the group
		// value.
		elm_radio_state_value_set(radio, row->radioIndex);
		elm_radio_group_add(radio, static_cast<Evas_Object*>(evas_object_data_get(obj, kRadioGroupKey)));
		elm_object_signal_emit(radio, "elm,event,pass,enabled", "elm");
		evas_object_propagate_events_set(radio, EINA_FALSE);
		// The radio ignores input, so a tap falls through to the row and reaches __itemSelectedCb.
		evas_object_pass_events_set(radio, EINA_TRUE);
		elm_object_part_content_set(layout, "elm.swallow.content", radio);
		ctAccessName(radio, __rowName(data, obj));
		return layout;
	}
	// Parts other than elm.icon.1 and elm.icon.2 get no content.
	if (strcmp(part, "elm.icon.1"))
		return nullptr;
	Evas_Object* layout = ctCommonCreateLayout(obj, kListEdj, "list/B/accountIcon");
	if (!layout)
		return nullptr;
	Evas_Object* icon = nullptr;
	switch (row->storage) {
	case Storage::Sim1:
	case Storage::Sim2: icon = ctCommonCreateImage(layout, kImageEdj, simIconName(row->storage)); break;
	case Storage::Sim: icon = ctCommonCreateImage(layout, kImageEdj, "logs_icon_sim_62.png"); break;
	case Storage::Device: icon = ctCommonCreateImage(layout, kImageEdj, "contacts_list_ic_device.png"); break;
	case Storage::Account: {
		std::string path = ctCommonGetAccountIconPathByAddressbookId(row->addressbookId);
		if (!path.empty())
			icon = ctCommonCreateImage(layout, path.c_str(), nullptr);
		// An account without an icon of its own still shows that it is one.
		if (!icon)
			icon = ctCommonCreateImage(layout, kImageEdj, "contacts_list_ic_account.png");
		break;
	}
	}
	if (icon)
		elm_object_part_content_set(layout, "elm.swallow.content", icon);
	return layout;
}

void CtAddressbookPopup::__rowDelCb(void* data, Evas_Object*)
{
	delete static_cast<Row*>(data);
}

void CtAddressbookPopup::__itemSelectedCb(void* data, Evas_Object*, void* eventInfo)
{
	WHIT();
	auto* row = static_cast<Row*>(data);
	row->popup->__onRowSelected(row, static_cast<Elm_Object_Item*>(eventInfo));
}

void CtAddressbookPopup::__onRowSelected(Row* row, Elm_Object_Item* item)
{
	elm_genlist_item_selected_set(item, EINA_FALSE);
	auto* group = static_cast<Evas_Object*>(evas_object_data_get(m_genlist, kRadioGroupKey));
	// Genlist item indexes start at 1, so the index minus one equals the radioIndex given by
	// __addPopupItems.
	if (group)
		elm_radio_value_set(group, elm_genlist_item_index_get(item) - 1);
	m_selectedId = row->addressbookId;
	if (m_onResult) {
		// The callback is copied first, so it stays valid even if it replaces m_onResult or ends
		// this popup while it runs.
		auto onResult = m_onResult;
		onResult(m_selectedId);
	}
}
