/*
 * Builds a primary number row that reuses CtInputViewNumberItem and adds its own item class, a
 * fixed translated label in "elm.text", and a usage log entry each time the content for
 * "elm.icon.entry" is requested.
 */
#include "CtPrimaryInputViewNumberItem.h"

#include "CtCommonUsageLog.h"

#include <cstring>

CtPrimaryInputViewNumberItem::CtPrimaryInputViewNumberItem(std::shared_ptr<CtData> data, contacts_record_h record,
		CtInputViewItemCallbacks callbacks, const char* initialText)
	: CtInputViewNumberItem(std::move(data), record, 0, std::move(callbacks), initialText)
{
}

Elm_Genlist_Item_Class* CtPrimaryInputViewNumberItem::getItemClassStatic()
{
	static Elm_Genlist_Item_Class* itc = createItemClass("baseinfo.primary");
	return itc;
}

std::string CtPrimaryInputViewNumberItem::getText(Evas_Object*, const char* part)
{
	// The label column holds a short word; the field's guide says the rest.
	return strcmp(part, "elm.text") == 0 ? translate("IDS_PB_HEADER_PHONE_M_CALL") : std::string();
}

Evas_Object* CtPrimaryInputViewNumberItem::getContent(Evas_Object* genlist, const char* part)
{
	// Logged on each request for the entry part, which can happen more than once for the same row.
	if (strcmp(part, "elm.icon.entry") == 0)
		ctCommonInsertUsageLog("0041", nullptr);
	return CtInputViewNumberItem::getContent(genlist, part);
}
