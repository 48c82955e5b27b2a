/*
 * Keeps a process-wide list of live screens and, while any is open, one registry callback on the
 * language setting. A change of that setting applies the locale and calls onLanguageChanged on
 * each screen still open. Constructors add screens to the list, and the first one registers the
 * callback; destructors remove them, and the last one unregisters it. The layout helpers load an
 * application edje file either by group or as a theme extension behind the default application
 * layout, and the list helper puts a genlist inside that base layout.
 */
#include "CtView.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtRegistryMgr.h"
#include "CtThemeMgr.h"

#include <vconf.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kBaseEdj = "contacts/contacts.edj";

std::vector<CtView*>& openViews()
{
	// A function-local static, so the list is built on first use and any screen's constructor can
	// rely on it.
	static std::vector<CtView*> views;
	return views;
}

void applyLocale(const char* locale)
{
	setenv("LANGUAGE", locale, 1);
	// When the whole locale cannot be set, message translation still follows it.
	if (!setlocale(LC_ALL, locale))
		setlocale(LC_MESSAGES, locale);
	elm_language_set(locale);
}

void notifyOpenViews()
{
	// A screen may close another one while it re-translates.
	std::vector<CtView*> snapshot = openViews();
	for (CtView* view : snapshot) {
		auto& live = openViews();
		if (std::find(live.begin(), live.end(), view) != live.end())
			view->onLanguageChanged();
	}
}

void onLanguageSettingChanged(keynode_t* node, void*)
{
	WHIT();
	const char* locale = vconf_keynode_get_str(node);
	// A null or empty value is ignored, so no locale change runs for it.
	if (locale && *locale) {
		applyLocale(locale);
		notifyOpenViews();
	}
}

} // namespace

CtView::CtView()
{
	ContactsCommon::bindTextDomain();
	// Only the first open screen registers and the destructor unregisters after the last, so the
	// callback is registered once for each span of open screens.
	if (openViews().empty())
		CtRegistryMgr::getInstance()->registerVconfChangedCb(VCONFKEY_LANGSET, onLanguageSettingChanged, nullptr);
	openViews().push_back(this);
}

CtView::~CtView()
{
	auto& views = openViews();
	views.erase(std::remove(views.begin(), views.end(), this), views.end());
	if (views.empty())
		CtRegistryMgr::getInstance()->unRegisterVconfChangedCb(VCONFKEY_LANGSET, onLanguageSettingChanged, nullptr);
}

Evas_Object* CtView::createBaseLayout(Evas_Object* parent, const char* edjName, const char* group)
{
	WPRET_VM(!parent, nullptr, "Invalid param : parent");
	std::string edjPath;
	// A null edjName falls back to the base contacts edje file.
	if (!ContactsCommon::getAppEdjePath(edjName ? edjName : kBaseEdj, edjPath)) {
		WERROR("ctCommonCreateLayout() is fail");
		return nullptr;
	}
	Evas_Object* layout = elm_layout_add(parent);
	bool loaded;
	// With a group, that group of the file is loaded directly; without one, the file is added as a
	// theme extension and the default application layout is taken from the theme.
	if (group) {
		loaded = elm_layout_file_set(layout, edjPath.c_str(), group);
	} else {
		CtThemeMgr::getInstance()->addExtensionTheme(edjPath.c_str());
		loaded = elm_layout_theme_set(layout, "layout", "application", "default");
	}
	if (!loaded) {
		WERROR("ctCommonCreateLayout() is fail");
		// The half-built layout is deleted, so failure returns null without leaving an object
		// behind.
		evas_object_del(layout);
		return nullptr;
	}
	evas_object_size_hint_weight_set(layout, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(layout, EVAS_HINT_FILL, EVAS_HINT_FILL);
	evas_object_show(layout);
	return layout;
}

void CtView::changeLanguage(const char* locale)
{
	WPRET_M(!locale || !*locale, "Invalid param : locale");
	applyLocale(locale);
	notifyOpenViews();
}

int CtView::getOpenViewCount()
{
	return (int)openViews().size();
}

Evas_Object* CtView::createListLayout(Evas_Object* parent, std::initializer_list<const char*> edjNames,
	Evas_Object** genlistOut)
{
	*genlistOut = nullptr;
	// Both null gives the base application layout, whose elm.swallow.content part receives the
	// genlist.
	Evas_Object* layout = createBaseLayout(parent, nullptr, nullptr);
	if (!layout)
		return nullptr;
	for (const char* edj : edjNames) {
		std::string path;
		// An edje file whose path is not found is skipped rather than failing the layout.
		if (ContactsCommon::getAppEdjePath(edj, path, true))
			CtThemeMgr::getInstance()->addExtensionTheme(path.c_str());
	}
	// The theme is set once, after every extension has been added.
	CtThemeMgr::getInstance()->setObjectTheme(layout);
	Evas_Object* genlist = elm_genlist_add(layout);
	elm_genlist_mode_set(genlist, ELM_LIST_COMPRESS);
	evas_object_size_hint_weight_set(genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	elm_object_part_content_set(layout, "elm.swallow.content", genlist);
	*genlistOut = genlist;
	return layout;
}
