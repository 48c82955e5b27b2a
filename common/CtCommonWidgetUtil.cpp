/*
 * Builds and tunes the Elementary widgets that the contacts screens share, and answers small
 * platform questions for them. Layouts and images take either an edje resource name or a full path
 * through resolveEdjPath. Colour codes go through ctCommonGetThemeColor, which
 * ctCommonSetImageColor and ctCommonCreateImage use to recolour icons. Title buttons and the
 * delete mark are CtDrawnButton layouts rather than elm buttons. Platform checks ask app-control
 * handlers, vconf and the locale environment. The only file-wide state is the CPU boost counter; a
 * pending genlist remeasure is marked as data on that genlist.
 */
#include "CtCommonWidgetUtil.h"

#include "AppControlRouter.h"
#include "ContactsAppControlLauncher.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtDrawnButton.h"
#include "CtThemeMgr.h"
#include "WUiTimer.h"
#include "ui_extension.h"

#include <notification.h>
#include <vconf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Translation domain for every translatable text set here, so Elementary translates the label
// again when the language changes.
const char* const kTextDomain = "contacts";
// Colour class that an edje icon group must use for ctCommonSetImageColor to recolour it.
const char* const kIconColorClass = "ct_icon";
// Unscaled pixel edge below which a picture counts as low size; ctCommonIsLowSizeImage multiplies
// it by ctCommonGetScale().
const int kLowSizeLimit = 270;

// Only incremented and read; no boost is ever requested from it.
int g_cpuBoostCount = 0;

// A leading '/' marks a full path, which is used as given; anything else is looked up as a
// resource of the application, and an empty result means it was not found.
std::string resolveEdjPath(const char* edj)
{
	if (edj[0] == '/')
		return edj;
	std::string path;
	ContactsCommon::getAppEdjePath(edj, path, true);
	return path;
}

// Needs at least two characters, so a one-letter code "P" or "D" is a base code and not a variant
// of an empty one.
bool endsWithVariant(const std::string& code, char variant)
{
	return code.size() > 1 && code.back() == variant;
}

// Only the return value matters; the twelve ints receive the object, outline and shadow RGBA,
// which are discarded.
bool isThemeColorClass(const char* code)
{
	int c[12];
	return edje_color_class_get(code, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
}


// The language part of the current UI locale ("ar" of "ar_AE.UTF-8").
std::string currentLanguage()
{
	// Checked in this order and the first non-empty one wins; only its first two characters are
	// kept, so "fa:en" in LANGUAGE gives "fa". With none set the result is "en".
	const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
	for (const char* name : names) {
		const char* value = getenv(name);
		if (value && *value)
			return std::string(value).substr(0, 2);
	}
	return "en";
}

} // namespace

Evas_Object* ctCommonCreateLayout(Evas_Object* parent, const char* edj, const char* group)
{
	WPRET_VM(!parent || !edj || !*edj || !group, nullptr, "Invalid param : parent, edj or group");
	std::string path = resolveEdjPath(edj);
	WPRET_VM(path.empty(), nullptr, "no edje file %s", edj);
	Evas_Object* layout = elm_layout_add(parent);
	WPRET_VM(!layout, nullptr, "elm_layout_add() is fail");
	// On failure the new layout is deleted so no empty child is left under `parent`.
	if (!elm_layout_file_set(layout, path.c_str(), group)) {
		WERROR("elm_layout_file_set(%s, %s) is fail", path.c_str(), group);
		evas_object_del(layout);
		return nullptr;
	}
	evas_object_size_hint_weight_set(layout, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(layout, EVAS_HINT_FILL, EVAS_HINT_FILL);
	evas_object_show(layout);
	return layout;
}

Evas_Object* ctCommonCreateImage(Evas_Object* parent, const char* edj, const char* group, const char* colorCode)
{
	WPRET_VM(!parent || !edj || !*edj, nullptr, "Invalid param : parent or edj");
	// With no group, `edj` is taken as a plain image file path and is not resolved.
	std::string path = group ? resolveEdjPath(edj) : std::string(edj);
	WPRET_VM(path.empty(), nullptr, "no image file %s", edj);
	Evas_Object* image = elm_image_add(parent);
	WPRET_VM(!image, nullptr, "elm_image_add() is fail");
	// Rows are drawn in the frame they are made in, not a frame later.
	elm_image_preload_disabled_set(image, EINA_TRUE);
	if (!elm_image_file_set(image, path.c_str(), group)) {
		WERROR("elm_image_file_set(%s, %s) is fail", path.c_str(), group ? group : "");
		evas_object_del(image);
		return nullptr;
	}
	// A colour that cannot be applied is only logged; the image is still returned uncoloured.
	if (colorCode && !ctCommonSetImageColor(image, colorCode))
		WWARNING("colour %s not applied", colorCode);
	evas_object_size_hint_weight_set(image, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(image, EVAS_HINT_FILL, EVAS_HINT_FILL);
	evas_object_show(image);
	return image;
}

bool ctCommonSetImageColor(Evas_Object* image, const char* colorCode)
{
	WPRET_VM(!image || !colorCode, false, "Invalid param : image or colorCode");
	int r, g, b, a;
	if (!ctCommonGetThemeColor(colorCode, &r, &g, &b, &a))
		return false;
	// An image of an edje group has an inner edje object; a layout gives its edje through
	// elm_layout_edje_get.
	Evas_Object* inner = elm_image_object_get(image);
	if (!inner)
		inner = elm_layout_edje_get(image);
	const char* type = inner ? evas_object_type_get(inner) : nullptr;
	if (type && strcmp(type, "edje") == 0)
		return edje_object_color_class_set(inner, kIconColorClass, r, g, b, a, r, g, b, a, r, g, b, a);
	// Evas colours are premultiplied, so each channel is scaled by alpha: r 200 at a 128 becomes
	// 200*128/255 = 100.
	evas_object_color_set(image, r * a / 255, g * a / 255, b * a / 255, a);
	return true;
}

Evas_Object* ctCommonCreateButton(Evas_Object* parent, const char* style, const char* textId,
		Evas_Smart_Cb clickedCb, void* data)
{
	WPRET_VM(!parent, nullptr, "Invalid param : parent");
	Evas_Object* button = elm_button_add(parent);
	WPRET_VM(!button, nullptr, "elm_button_add() is fail");
	if (style)
		elm_object_style_set(button, style);
	if (textId)
		elm_object_domain_translatable_text_set(button, kTextDomain, textId);
	if (clickedCb)
		evas_object_smart_callback_add(button, "clicked", clickedCb, data);
	evas_object_size_hint_weight_set(button, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(button, EVAS_HINT_FILL, EVAS_HINT_FILL);
	evas_object_show(button);
	return button;
}

Evas_Object* ctCommonCreateNotice(Evas_Object* parent, const char* textId)
{
	WPRET_VM(!parent || !textId, nullptr, "Invalid param : parent or textId");
	Evas_Object* label = elm_label_add(parent);
	WPRET_VM(!label, nullptr, "elm_label_add() is fail");
	elm_label_line_wrap_set(label, ELM_WRAP_WORD);
	elm_object_domain_translatable_text_set(label, kTextDomain, textId);
	evas_object_size_hint_weight_set(label, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(label, EVAS_HINT_FILL, 0.5);
	evas_object_show(label);
	return label;
}

Evas_Object* ctCommonCreateDeleteImage(Evas_Object* parent, Evas_Smart_Cb clickedCb, void* data)
{
	// Focus::Left is not Focus::Taken, so create adds no focus or key handling; taps and
	// screen-reader activation still click.
	Evas_Object* mark = CtDrawnButton::create(parent, "delete", clickedCb, data, CtDrawnButton::Focus::Left);
	WPRET_VM(!mark, nullptr, "CtDrawnButton::create() is fail");
	// A Unicode minus sign, U+2212, not an ASCII hyphen.
	CtDrawnButton::setText(mark, "\xE2\x88\x92"); // minus sign
	return mark;
}

bool ctCommonRebindDeleteImage(Evas_Object* mark, Evas_Smart_Cb clickedCb, void* data)
{
	return CtDrawnButton::rebind(mark, clickedCb, data);
}

Evas_Object* ctCommonCreateMaskImageForLowSizeImage(Evas_Object* parent, const char* path)
{
	WPRET_VM(!parent || !path || !*path, nullptr, "Invalid param : parent or path");
	Evas_Object* image = ctCommonCreateImage(parent, path, nullptr);
	if (image) {
		// Keeps the aspect ratio and allows shrinking but not growing, so a small picture is never
		// stretched past its own size.
		elm_image_aspect_fixed_set(image, EINA_TRUE);
		elm_image_resizable_set(image, EINA_FALSE, EINA_TRUE);
	}
	return image;
}

Evas_Object* ctCommonCreateMaskImageForCallerId(Evas_Object* parent, const char* path, int size)
{
	WPRET_VM(!parent || !path || !*path, nullptr, "Invalid param : parent or path");
	Evas_Object* image = ctCommonCreateImage(parent, path, nullptr);
	if (image) {
		elm_image_fill_outside_set(image, EINA_TRUE);
		// A size of zero or less turns prescaling off and sets no minimum size.
		elm_image_prescale_set(image, size > 0 ? size : 0);
		if (size > 0)
			evas_object_size_hint_min_set(image, size, size);
	}
	return image;
}

bool ctCommonIsLowSizeImage(Evas_Object* obj, const char* path)
{
	WPRET_VM(!obj || !path || !*path, false, "Invalid param : obj or path");
	// A throwaway image object on the same canvas only reads the file's native size and is deleted
	// before returning.
	Evas_Object* probe = evas_object_image_filled_add(evas_object_evas_get(obj));
	WPRET_VM(!probe, false, "evas_object_image_filled_add() is fail");
	evas_object_image_file_set(probe, path, nullptr);
	int w = 0, h = 0;
	bool loaded = evas_object_image_load_error_get(probe) == EVAS_LOAD_ERROR_NONE;
	if (loaded)
		evas_object_image_size_get(probe, &w, &h);
	evas_object_del(probe);
	WPRET_VM(!loaded, false, "cannot load %s", path);
	// At a scale of 1.5 the limit is 405, so a 400x600 picture is low size because its width is
	// under it.
	int limit = (int)(kLowSizeLimit * ctCommonGetScale());
	return w < limit || h < limit;
}

void ctCommonChecktStateSet(Evas_Object* check, Eina_Bool state, int /*animate*/)
{
	WPRET_M(!check, "Invalid param : check");
	elm_check_state_set(check, state);
}

void ctCommonInvokeDbusCpuBoost()
{
	// Only counted for ctCommonGetCpuBoostCount.
	++g_cpuBoostCount;
}

int ctCommonGetCpuBoostCount()
{
	return g_cpuBoostCount;
}

bool ctCommoncheckEmailAppEnable()
{
	return ct::appcontrol::hasHandler(APP_CONTROL_OPERATION_COMPOSE);
}

bool ctCommoncheckAccountAppEnable()
{
	return ct::appcontrol::hasHandler(CT_ACCOUNT_APP_ID);
}

bool ctCommonLaunchAddAccount()
{
	app_control_h request = nullptr;
	int err = app_control_create(&request);
	if (err != APP_CONTROL_ERROR_NONE) {
		WFAILED("app_control_create", err);
		return false;
	}
	app_control_set_app_id(request, CT_ACCOUNT_APP_ID);
	app_control_set_launch_mode(request, APP_CONTROL_LAUNCH_MODE_GROUP);
	app_control_add_extra_data(request, "mode", "add_account");
	app_control_add_extra_data(request, "capability_filter", ACCOUNT_SUPPORTS_CAPABILITY_CONTACT);
	bool sent = ContactsAppControlLauncher::getInstance()->sendLaunchRequest(request);
	app_control_destroy(request);
	return sent;
}

bool ctCommontGetMapsAppId(std::string& out)
{
	// Cleared first, so `out` is empty whenever false is returned.
	out.clear();
	if (ct::appcontrol::hasHandler(MAPS_APP_ID))
		out = MAPS_APP_ID;
	else if (ct::appcontrol::hasHandler(APP_CONTROL_OPERATION_VIEW) ||
			ct::appcontrol::hasHandler(APP_CONTROL_OPERATION_PICK))
		out = CT_GEO_VIEWER_ID;
	return !out.empty();
}

bool ctCommonCheckNetworkEnable()
{
	int status = 1;
	// `status` starts at 1, so a key that cannot be read counts as connected.
	if (vconf_get_int(CT_NETWORK_STATUS_KEY, &status) != 0)
		return true;
	return status != 0;
}

bool ctCommonCheckHighlightSupported()
{
	// Two-letter language codes compared against the first two characters of the locale.
	static const char* const kShapedScripts[] = {"ar", "fa", "ur", "he", "th", "hi", "bn", "ta", "my", "km"};
	std::string language = currentLanguage();
	for (const char* shaped : kShapedScripts)
		if (language == shaped)
			return false;
	return true;
}

double ctCommonGetScale()
{
	// A zero or unset base scale counts as 1.0, which also avoids dividing by zero.
	double base = elm_app_base_scale_get();
	if (base <= 0.0)
		base = 1.0;
	return elm_config_scale_get() / base;
}

// A pressed ("P") or disabled ("D") variant that the theme does not name
// itself is made from its base colour, without asking for the name it lacks.
bool ctCommonGetThemeColor(const char* code, int* r, int* g, int* b, int* a)
{
	WPRET_VM(!code || !r || !g || !b || !a, false, "Invalid param : code or output");
	std::string text(code);
	// If the whole code, suffix included, is itself a colour class, it is looked up unchanged and
	// not derived.
	bool pressed = endsWithVariant(text, 'P');
	bool variant = pressed || endsWithVariant(text, 'D');
	if (variant && !isThemeColorClass(code))
		text.pop_back();
	else
		variant = false;
	int cr, cg, cb, ca;
	if (uxt_theme_get_color(text.c_str(), &cr, &cg, &cb, &ca) != UXT_ERROR_NONE)
		return false;
	// For an unknown "A03O004P" whose base is (100,200,50,255), pressed gives (70,140,35,255); an
	// unknown "…D" keeps the RGB and cuts alpha to 255*4/10 = 102.
	if (!variant) {
		*r = cr, *g = cg, *b = cb, *a = ca;
	} else if (pressed) {
		*r = cr * 7 / 10, *g = cg * 7 / 10, *b = cb * 7 / 10, *a = ca;
	} else {
		*r = cr, *g = cg, *b = cb, *a = ca * 4 / 10;
	}
	return true;
}

Evas_Object* ctCommonCreatePopupList(Evas_Object* parent, Evas_Object** genlistOut)
{
	Evas_Object* box = elm_box_add(parent);
	Evas_Object* genlist = elm_genlist_add(box);
	CtThemeMgr::getInstance()->setObjectTheme(genlist);
	elm_object_style_set(genlist, "popup");
	elm_genlist_homogeneous_set(genlist, EINA_TRUE);
	elm_genlist_mode_set(genlist, ELM_LIST_COMPRESS);
	evas_object_size_hint_weight_set(genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	evas_object_show(genlist);
	elm_box_pack_end(box, genlist);
	evas_object_show(box);
	*genlistOut = genlist;
	return box;
}

void ctCommonFitPopupList(Evas_Object* genlist)
{
	const int kRowHeight = 56;
	const int kVisibleRows = 6;
	// Ten items at scale 1.0 give six rows, so the box gets a minimum height of 6*56 = 336; fewer
	// items shrink it to fit.
	int rows = std::min<int>(elm_genlist_items_count(genlist), kVisibleRows);
	// The minimum is set on the parent widget, the box of ctCommonCreatePopupList, because the box
	// is the popup's content.
	evas_object_size_hint_min_set(elm_object_parent_widget_get(genlist), 0,
			static_cast<int>(rows * kRowHeight * ctCommonGetScale()));
}

void ctCommonRemeasureGenlist(Evas_Object* genlist)
{
	const char* const kPendingKey = "ct.remeasure.pending";
	// A second call while the mark is set returns here, so all calls before the idle run share one
	// remeasure.
	if (!genlist || evas_object_data_get(genlist, kPendingKey))
		return;
	evas_object_data_set(genlist, kPendingKey, genlist);
	// The idler goes with the list.
	app_assist::WUiTimer::addIdler([genlist, kPendingKey](void*) {
		// The mark is cleared before resizing so calls made from now on schedule a new remeasure.
		evas_object_data_del(genlist, kPendingKey);
		Evas_Coord w = 0, h = 0;
		evas_object_geometry_get(genlist, nullptr, nullptr, &w, &h);
		if (w > 0 && h > 0) {
			// Growing one pixel and shrinking back changes the genlist's size, which makes it lay
			// out its rows again at their current heights.
			evas_object_resize(genlist, w, h + 1);
			evas_object_resize(genlist, w, h);
		}
		return false;
	}, nullptr, genlist);
}

namespace {

Evas_Object* createTitleButton(Evas_Object* parent, const char* style, const char* textId, Evas_Smart_Cb clickedCb,
	void* data)
{
	Evas_Object* button = CtDrawnButton::create(parent, style, clickedCb, data);
	if (!button)
		return nullptr;
	CtDrawnButton::setTranslatableText(button, kTextDomain, textId);
	return button;
}

} // namespace

Evas_Object* ctCommonSetTitleCancelDone(Elm_Object_Item* naviItem, Evas_Object* parent, Evas_Smart_Cb cancelCb,
	Evas_Smart_Cb doneCb, void* data, Evas_Object** cancelOut)
{
	WPRET_VM(!naviItem || !parent, nullptr, "Invalid param : naviItem or parent");
	Evas_Object* cancel = createTitleButton(parent, "naviframe/title_left", "IDS_TPLATFORM_ACBUTTON_CANCEL_ABB",
		cancelCb, data);
	// Themes without a left title slot get Cancel where Back would be.
	elm_object_item_part_content_set(naviItem, "elm.swallow.prev_btn", nullptr);
	elm_object_item_part_content_set(naviItem, "title_left_btn", cancel);
	// Reading the part back shows whether the theme has a "title_left_btn" part; if it does not,
	// the content there is not `cancel`.
	if (elm_object_item_part_content_get(naviItem, "title_left_btn") != cancel)
		elm_object_item_part_content_set(naviItem, "elm.swallow.prev_btn", cancel);
	Evas_Object* done = createTitleButton(parent, "naviframe/title_right", "IDS_TPLATFORM_ACBUTTON_DONE_ABB",
		doneCb, data);
	elm_object_item_part_content_set(naviItem, "title_right_btn", done);
	if (cancelOut)
		*cancelOut = cancel;
	return done;
}

void ctCommonPostNotice(const char* textId)
{
	// The message is the translated text, not the id.
	int err = notification_status_message_post(ContactsCommon::translate(textId));
	if (err != NOTIFICATION_ERROR_NONE)
		WWARNING("notification_status_message_post() Failed(%d)", err);
}
