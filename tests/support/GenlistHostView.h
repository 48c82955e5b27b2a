// A pushed screen that is one genlist in the application's themes, for tests
// that append rows (or a control's rows) to a list of their own.
#pragma once

#include "ContactsCommon.h"
#include "CtThemeMgr.h"
#include "WView.h"

#include <Elementary.h>

#include <string>

namespace ct::test {

class GenlistHostView : public app_assist::WView {
public:
	const char* getClassName() override { return "GenlistHostView"; }
	Evas_Object* genlist = nullptr;

protected:
	Evas_Object* onCreate(Evas_Object* parent, void*) override
	{
		ContactsCommon::bindTextDomain();
		for (const char* edj : {"contacts/contacts.edj", "contacts/detail_layout.edj"}) {
			std::string path;
			ContactsCommon::getAppEdjePath(edj, path, true);
			CtThemeMgr::getInstance()->addExtensionTheme(path.c_str());
		}
		genlist = elm_genlist_add(parent);
		CtThemeMgr::getInstance()->setObjectTheme(genlist);
		elm_genlist_mode_set(genlist, ELM_LIST_COMPRESS);
		evas_object_size_hint_weight_set(genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
		evas_object_size_hint_align_set(genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
		return genlist;
	}
};

} // namespace ct::test
