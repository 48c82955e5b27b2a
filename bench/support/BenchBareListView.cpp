/*
 * Builds a genlist of m_rows identical two-line rows, the baseline a screen's first frame is
 * compared with; every row shares one static item class whose texts are fixed.
 */
#include "BenchBareListView.h"

#include "WGenlistItem.h"

#include <Elementary.h>

#include <cstdlib>
#include <cstring>

namespace ct::bench {
namespace {

class BareRow : public app_assist::WGenlistItem {
public:
	Elm_Genlist_Item_Class* getItemClassStatic() override
	{
		static Elm_Genlist_Item_Class itc = [] {
			Elm_Genlist_Item_Class c = {};
			c.version = ELM_GENLIST_ITEM_CLASS_VERSION;
			c.item_style = "double_label";
			// elm.text gets "Mobile" and any other text part gets the number; each call returns a
			// fresh copy for genlist to free.
			c.func.text_get = [](void*, Evas_Object*, const char* part) -> char* {
				return strdup(strcmp(part, "elm.text") == 0 ? "Mobile" : "010-1234-5678");
			};
			return c;
		}();
		return &itc;
	}
};

} // namespace

Evas_Object* BenchBareListView::onCreate(Evas_Object* parent, void*)
{
	Evas_Object* genlist = elm_genlist_add(parent);
	elm_genlist_mode_set(genlist, ELM_LIST_COMPRESS);
	for (unsigned i = 0; i < m_rows; ++i) {
		auto* row = new BareRow();
		row->setElmObjectItem(elm_genlist_item_append(genlist, row->getItemClass(), row, nullptr,
			ELM_GENLIST_ITEM_NONE, row->getSelectCb(), nullptr));
	}
	return genlist;
}

} // namespace ct::bench
