/*
 * Builds the plain-row yardstick view in one of two shapes. The genlist shape gives each item its
 * 1-based row number as item data. The box shape is a column of shown labels. Only the genlist
 * shape sets m_genlist, so getGenlist() returns null for a box.
 */
#include "BenchPlainRowsView.h"

#include <Elementary.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace ct::bench {
namespace {

const Elm_Genlist_Item_Class* plainRowClass()
{
	static Elm_Genlist_Item_Class itc = [] {
		Elm_Genlist_Item_Class c = {};
		c.version = ELM_GENLIST_ITEM_CLASS_VERSION;
		c.item_style = "default";
		c.func.text_get = [](void* data, Evas_Object*, const char* part) -> char* {
			if (strcmp(part, "elm.text") != 0)
				return nullptr;
			// The number is read back from the data pointer, so row 7 reads "Row 7" with no
			// storage per row; genlist frees the copy.
			return strdup(("Row " + std::to_string(reinterpret_cast<uintptr_t>(data))).c_str());
		};
		return c;
	}();
	return &itc;
}

} // namespace

Evas_Object* BenchPlainRowsView::onCreate(Evas_Object* parent, void*)
{
	return m_shape == Shape::List ? __createList(parent) : __createBox(parent);
}

Evas_Object* BenchPlainRowsView::__createList(Evas_Object* parent)
{
	m_genlist = elm_genlist_add(parent);
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	for (uintptr_t i = 1; i <= m_rows; ++i)
		elm_genlist_item_append(m_genlist, plainRowClass(), reinterpret_cast<void*>(i), nullptr,
			ELM_GENLIST_ITEM_NONE, nullptr, nullptr);
	return m_genlist;
}

Evas_Object* BenchPlainRowsView::__createBox(Evas_Object* parent)
{
	Evas_Object* box = elm_box_add(parent);
	for (unsigned i = 1; i <= m_rows; ++i) {
		Evas_Object* label = elm_label_add(box);
		elm_object_text_set(label, ("Row " + std::to_string(i)).c_str());
		evas_object_show(label);
		elm_box_pack_end(box, label);
	}
	return box;
}

} // namespace ct::bench
