/*
 * Shows, under the name entry of a contact form, the existing contacts whose names match what was
 * typed, and hands the picked contact's record to the owner's callback. The model holds the search
 * and the predictions. updatePredictionList() reloads it and rebuilds the rows, and resize()
 * places and sizes the list under the field that holds the entry. Heights come from the first
 * kRowsSized rows, counted while the rows are appended. Picking a row or pressing back ends the
 * control through destroy().
 */
#include "CtPredictionListControl.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonTextUtil.h"
#include "CtCommonWidgetUtil.h"
#include "CtPredictionListModel.h"
#include "CtThemeMgr.h"
#include "WGenlistItem.h"
#include "efl_extension.h"

#include <contacts.h>

#include <cstring>
#include <strings.h>

namespace {

const char* const kEdjFile = "contacts/contacts.edj";
const char* const kLayoutGroup = "layout/prediction_list";
const char* const kHighlightColor = "T1067";
// Only this many rows are counted for the height, so the list is never taller than three rows.
const int kRowsSized = 3;
const int kOneLineHeight = 96;
const int kTwoLineHeight = 144;
const int kBorderHeight = 4;
const int kSideMargin = 32;
// The sizes above are units of the 720-wide design grid; the theme draws the
// prediction rows (48 and 72 pixels) at half of them on this 360-wide screen.
const double kPixelsPerUnit = 0.5;

bool isBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\n';
}

// Byte offset and length of the first match of `search` that starts `name`
// or follows a blank; false when none does.
bool findWordStartMatch(const char* name, const char* search, int* offset, int* length)
{
	// Only positions that start the name or follow a blank are tried: for "Ann Bell" those are
	// offsets 0 and 4. A match counts when the call returns 0 and sets a positive length.
	for (const char* p = name; *p; ++p) {
		if (p != name && !isBlank(p[-1]))
			continue;
		int len = 0;
		if (contacts_utils_strstr(p, search, &len) == 0 && len > 0) {
			*offset = static_cast<int>(p - name);
			*length = len;
			return true;
		}
	}
	return false;
}

std::string colorTag()
{
	int r = 0, g = 0, b = 0, a = 255;
	ctCommonGetThemeColor(kHighlightColor, &r, &g, &b, &a);
	char tag[32];
	// Each channel is masked to one byte; the tag is 17 characters, well within the 32-byte
	// buffer. If the theme lookup sets nothing, the colour stays opaque black.
	snprintf(tag, sizeof(tag), "<color=#%02x%02x%02x%02x>", r & 0xff, g & 0xff, b & 0xff, a & 0xff);
	return tag;
}

} // namespace

// One existing contact: its name, and its default number on a second line.
class __PredictionListItem : public app_assist::WGenlistItem {
public:
	// The prediction is held by value, so the row does not depend on the model's list after a
	// reload.
	__PredictionListItem(CtPredictionListControl* control, const CtPredictionListModel::Prediction& prediction)
		: m_control(control), m_prediction(prediction)
	{
	}

	Elm_Genlist_Item_Class* getItemClassNew() override
	{
		Elm_Genlist_Item_Class* itc = elm_genlist_item_class_new();
		WPRET_VM(!itc, nullptr, "elm_genlist_item_class_new() is fail");
		// A contact without a number gets the one-line style; the text parts differ between the
		// two styles.
		itc->item_style = m_prediction.number.empty() ? "prediction.1line" : "prediction.2line.top";
		itc->func.text_get = __textGetCb;
		return itc;
	}

	void onSelect(Elm_Object_Item* item) override
	{
		// Deselected first so the row does not stay highlighted; __onRowSelected may end the whole
		// list.
		elm_genlist_item_selected_set(item, EINA_FALSE);
		m_control->__onRowSelected(m_prediction.contactId);
	}

private:
	std::string __getText(const char* part) const
	{
		// Either name part, depending on the style; a contact without a name reads as Unknown.
		if (!strcmp(part, "elm.text.main.left") || !strcmp(part, "elm.text.main.left.top")) {
			if (m_prediction.name.empty())
				return ContactsCommon::translate("IDS_LOGS_MBODY_UNKNOWN");
			return CtPredictionListControl::getSearchHighlightName(m_prediction.name.c_str(),
				m_control->m_model->getSearchName());
		}
		if (!strcmp(part, "elm.text.sub.left.bottom"))
			return ctCommonUtf8ToMarkup(m_prediction.number.c_str());
		return std::string();
	}

	static char* __textGetCb(void* data, Evas_Object*, const char* part)
	{
		std::string text = static_cast<__PredictionListItem*>(data)->__getText(part);
		// Empty text becomes null so the part stays empty; the genlist frees the copy.
		return text.empty() ? nullptr : strdup(text.c_str());
	}

	CtPredictionListControl* m_control;
	CtPredictionListModel::Prediction m_prediction;
};

CtPredictionListControl::CtPredictionListControl(std::shared_ptr<CtPredictionListModel> model,
	Evas_Object* nameEntry, SelectedCallback onSelected)
	: m_model(std::move(model)), m_onSelected(std::move(onSelected))
{
	// The entry is only watched, not owned; __getFocusedEditfield starts from it.
	m_nameEntry.watch(nameEntry);
}

const char* CtPredictionListControl::getClassName()
{
	return "CtPredictionListControl";
}

Evas_Object* CtPredictionListControl::onCreate(Evas_Object* parent, void*)
{
	WPRET_VM(!parent, nullptr, "Invalid parameter: parent is NULL!");
	WPRET_VM(!m_model, nullptr, "Invalid param : model");
	std::string edj;
	if (ContactsCommon::getAppEdjePath(kEdjFile, edj, true))
		CtThemeMgr::getInstance()->addExtensionTheme(edj.c_str());
	Evas_Object* layout = ctCommonCreateLayout(parent, kEdjFile, kLayoutGroup);
	WPRET_VM(!layout, nullptr, "layout not made");
	CtThemeMgr::getInstance()->setObjectTheme(layout);

	Evas_Object* box = elm_box_add(layout);
	evas_object_size_hint_weight_set(box, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(box, EVAS_HINT_FILL, EVAS_HINT_FILL);
	elm_object_part_content_set(layout, "elm.swallow.content", box);

	m_genlist = elm_genlist_add(box);
	elm_genlist_homogeneous_set(m_genlist, EINA_TRUE);
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	// The list never takes focus, so typing stays in the name entry.
	elm_object_focus_allow_set(m_genlist, EINA_FALSE);
	evas_object_size_hint_weight_set(m_genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(m_genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	// Every realized row is checked, so that only the last one hides its bottom line.
	evas_object_smart_callback_add(m_genlist, "realized", __realizedCb, this);
	elm_box_pack_end(box, m_genlist);
	evas_object_show(m_genlist);
	evas_object_show(box);

	eext_object_event_callback_add(layout, EEXT_CALLBACK_BACK, __backCb, this);
	// Rows are appended now, from whatever the model holds; no resize is done here.
	__appendItems();
	evas_object_show(layout);
	return layout;
}

void CtPredictionListControl::onDestroy()
{
	if (getEvasObj())
		eext_object_event_callback_del(getEvasObj(), EEXT_CALLBACK_BACK, __backCb);
	m_genlist = nullptr;
}

void CtPredictionListControl::updatePredictionList(const std::string& searchName)
{
	WPRET_M(!m_model, "Invalid param : model");
	// Unchanged text changes nothing. When the new search finds nothing, the old rows are neither
	// cleared nor resized.
	if (searchName == m_model->getSearchName())
		return;
	m_model->reload(searchName);
	if (m_model->getCount() == 0)
		return;
	__appendItems();
	resize();
}

bool CtPredictionListControl::hasPredictions() const
{
	return m_model && m_model->getCount() > 0;
}

int CtPredictionListControl::getUnscaledHeight() const
{
	// Measured in units, before scaling: one one-line row and two two-line rows give 96 + 288 + 4
	// = 388.
	return kOneLineHeight * m_oneLineCount + kTwoLineHeight * m_twoLineCount + kBorderHeight;
}

void CtPredictionListControl::resize()
{
	Evas_Object* field = __getFocusedEditfield();
	WPRET_M(!field || !getEvasObj(), "no name field to place the list under");
	int x = 0, y = 0, w = 0, h = 0;
	evas_object_geometry_get(field, &x, &y, &w, &h);
	// Units become pixels at half the grid, times the screen scale. At scale 1 the 388 units above
	// become 192 + 2 = 194 pixels, and the side margin becomes 16.
	double scale = ctCommonGetScale() * kPixelsPerUnit;
	int margin = static_cast<int>(kSideMargin * scale);
	int height = static_cast<int>((kOneLineHeight * m_oneLineCount + kTwoLineHeight * m_twoLineCount) * scale)
		+ static_cast<int>(kBorderHeight * scale);
	evas_object_resize(getEvasObj(), w - 2 * margin, height);
	// Placed right under the field, inset by the margin on each side, and raised over the form.
	evas_object_move(getEvasObj(), x + margin, y + h);
	evas_object_raise(getEvasObj());
}

std::string CtPredictionListControl::getSearchHighlightName(const char* name, const std::string& search)
{
	WPRET_VM(!name, std::string(), "src string is null.");
	int offset = 0, length = 0;
	// With no search, no highlight support or no word-start match, the whole name is returned as
	// markup.
	if (search.empty() || !ctCommonCheckHighlightSupported()
		|| !findWordStartMatch(name, search.c_str(), &offset, &length))
		return ctCommonUtf8ToMarkup(name);
	std::string text(name);
	// Each piece is converted to markup on its own, so the colour tags are not escaped; offset and
	// length are bytes of name.
	return ctCommonUtf8ToMarkup(text.substr(0, offset).c_str()) + colorTag()
		+ ctCommonUtf8ToMarkup(text.substr(offset, length).c_str()) + "</color>"
		+ ctCommonUtf8ToMarkup(text.substr(offset + length).c_str());
}

void CtPredictionListControl::__appendItems()
{
	WPRET_M(!m_genlist, "no genlist");
	elm_genlist_clear(m_genlist);
	m_oneLineCount = 0;
	m_twoLineCount = 0;
	const auto& predictions = m_model->getPredictionList();
	for (size_t i = 0; i < predictions.size(); ++i) {
		auto* row = new __PredictionListItem(this, predictions[i]);
		Elm_Object_Item* item = elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr,
			ELM_GENLIST_ITEM_NONE, row->getSelectCb(), row);
		// A row the genlist refused is deleted and not counted.
		if (!item) {
			delete row;
			continue;
		}
		row->setElmObjectItem(item);
		// Rows past the third still appear but add nothing to the height.
		if (i >= static_cast<size_t>(kRowsSized))
			continue;
		if (predictions[i].number.empty())
			++m_oneLineCount;
		else
			++m_twoLineCount;
	}
}

void CtPredictionListControl::__onRowSelected(int contactId)
{
	WHIT();
	// The callback may end this list's owner; the list ends after it either way.
	std::weak_ptr<app_assist::WControl> alive = getWeakPtr();
	contacts_record_h contact = CtPredictionListModel::getContactRecordByContactId(contactId);
	// The record goes to the callback and is not destroyed here; without a callback, it is
	// destroyed.
	if (contact && m_onSelected) {
		// A copy of the callback runs, so it stays valid even if the callback ends this control.
		SelectedCallback onSelected = m_onSelected;
		onSelected(contact);
	} else if (contact) {
		contacts_record_destroy(contact, true);
	}
	if (!alive.expired())
		destroy();
}

Evas_Object* CtPredictionListControl::__getFocusedEditfield()
{
	// The field around the name entry: the one of the name row's stacked fields that holds it.
	for (Evas_Object* o = m_nameEntry.get(); o; o = elm_object_parent_widget_get(o)) {
		Evas_Object* parent = elm_object_parent_widget_get(o);
		const char* type = parent ? evas_object_type_get(parent) : nullptr;
		if (type && !strcasecmp(type, "elm_box"))
			return o;
	}
	return m_nameEntry.get();
}

void CtPredictionListControl::__backCb(void* data, Evas_Object*, void*)
{
	WHIT();
	static_cast<CtPredictionListControl*>(data)->destroy();
}

void CtPredictionListControl::__realizedCb(void*, Evas_Object* obj, void* eventInfo)
{
	auto* item = static_cast<Elm_Object_Item*>(eventInfo);
	// Only the last row hides its bottom line, so the list has no line under its end.
	if (item && item == elm_genlist_last_item_get(obj))
		elm_object_item_signal_emit(item, "elm,state,bottomline,hide", "");
}

