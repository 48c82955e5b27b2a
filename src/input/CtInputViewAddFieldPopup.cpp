/*
 * Builds the "Add field" popup: the popup's content is made on demand from the stored offers, with
 * one genlist row per offer, and a tapped row is logged and passed, with its list item, to the
 * callback the form supplied.
 */
#include "CtInputViewAddFieldPopup.h"

#include "ContactsDebug.h"
#include "CtCommonUsageLog.h"
#include "CtCommonWidgetUtil.h"
#include "CtInputViewImportantSubItem.h"

namespace {

// Indexed by entry minus one, so the order must follow the MoreEntry values from 1 up: entry 1
// logs "Save_contacts_to", entry 11 logs "Ringtone".
const char* const kUsageExtras[CtInputFormModel::MORE_ENTRY_COUNT] = { "Save_contacts_to", "Groups", "Organisation",
	"Address", "Web_address", "IM_account", "Event", "Nickname", "Phonetic_name", "Relationship", "Ringtone" };

} // namespace

CtInputViewAddFieldPopup::CtInputViewAddFieldPopup(std::vector<CtInputFormModel::Offer> offers, PickedCallback onPicked)
	: m_offers(std::move(offers)), m_onPicked(std::move(onPicked))
{
	setTextTranslatable("contacts");
	setTitle("IDS_PB_OPT_ADD_FIELD");
	setOnAddProperties([](Evas_Object* obj) { elm_object_style_set(obj, "theme_bg"); });
	// The list is built only when the popup asks for its content, so the offers must still be held
	// in m_offers at that point.
	setContent([this](Evas_Object* parent) { return __createList(parent); });
}

Evas_Object* CtInputViewAddFieldPopup::__createList(Evas_Object* parent)
{
	Evas_Object* genlist = nullptr;
	Evas_Object* box = ctCommonCreatePopupList(parent, &genlist);
	for (const CtInputFormModel::Offer& offer : m_offers) {
		auto* row = new CtInputViewImportantSubItem(offer.entry, CtInputViewImportantSubItem::Mode::Contact);
		Elm_Object_Item* item = elm_genlist_item_append(genlist, row->getItemClass(), row, nullptr,
				ELM_GENLIST_ITEM_NONE, __rowSelectedCb, this);
		// When the genlist gives no item, nothing else holds the row, so it is freed here and the
		// offer is left out.
		if (!item) {
			delete row;
			continue;
		}
		row->setElmObjectItem(item);
		if (offer.disabled)
			elm_object_item_disabled_set(item, EINA_TRUE);
	}
	ctCommonFitPopupList(genlist);
	return box;
}

void CtInputViewAddFieldPopup::__rowSelectedCb(void* data, Evas_Object*, void* eventInfo)
{
	WHIT();
	auto* self = static_cast<CtInputViewAddFieldPopup*>(data);
	auto* item = static_cast<Elm_Object_Item*>(eventInfo);
	auto* row = dynamic_cast<CtInputViewImportantSubItem*>(
			static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item)));
	// The selection is cleared at once, so the row is not left highlighted and a later tap on it
	// selects it again.
	elm_genlist_item_selected_set(item, EINA_FALSE);
	if (!row)
		return;
	int entry = row->getEntry();
	// Entries outside 1 to MORE_ENTRY_COUNT are not logged, but they are still passed to the
	// callback.
	if (entry >= 1 && entry <= CtInputFormModel::MORE_ENTRY_COUNT)
		ctCommonInsertUsageLog("CT07", kUsageExtras[entry - 1]);
	if (self->m_onPicked)
		self->m_onPicked(static_cast<CtInputFormModel::MoreEntry>(entry), item);
}
