/*
 * Builds the name row of the detail list: the display name, up to three further lines in the
 * four-line mode, and a thumbnail with a favourite star. A mouse-up whose x lies within the star's
 * span flips a cached favourite flag, writes it through the data object and raises the registry's
 * favourite-changed signal. It also sets the skip-once flag, which the screen reads and clears to
 * ignore the row selection from that same tap.
 */
#include "CtDetailViewBasicInfoItem.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"
#include "CtRegistryMgr.h"

#include <cstring>
#include <vector>

namespace {

const char* const kImageEdj = "contacts/image_layout.edj";
const int kThumbnailSize = 56;

} // namespace

// m_isFavorite is read from the data only here; after that, taps flip it locally.
CtDetailViewBasicInfoItem::CtDetailViewBasicInfoItem(CtDetailDataBase* data, int mode)
	: CtDetailViewGenlistItem(data), m_mode(mode), m_isFavorite(data && data->isFavorite())
{
}

std::string CtDetailViewBasicInfoItem::getText(const char* part)
{
	if (strcmp(part, "main.name") == 0) {
		const char* name = getData()->getDisplayName();
		// A null or empty name shows the translated unknown-name text instead.
		return name && *name ? toMarkup(name) : translate("IDS_LOGS_MBODY_UNKNOWN");
	}
	if (m_mode && strncmp(part, "sub.name", 8) == 0)
		return __getSubName(atoi(part + 8));
	return std::string();
}

// Line `line` (1 to 3) of the non-empty ones of phonetic name, nickname, company.
std::string CtDetailViewBasicInfoItem::__getSubName(int line)
{
	std::vector<const char*> lines;
	for (const char* text : {getData()->getExtraName1Second(), getData()->getExtraName1First(), getData()->getCompany()})
		if (text && *text)
			lines.push_back(text);
	if (line < 1 || line > (int)lines.size())
		return std::string();
	return toMarkup(lines[line - 1]);
}

Evas_Object* CtDetailViewBasicInfoItem::getContent(Evas_Object* genlist, const char* part)
{
	if (strcmp(part, "elm.icon.2") != 0)
		return nullptr;
	return __createThumbnail(genlist);
}

Evas_Object* CtDetailViewBasicInfoItem::__createThumbnail(Evas_Object* parent)
{
	Evas_Object* layout = ctCommonCreateLayout(parent, "contacts/detail_layout.edj", "list/B/type.2");
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	const char* thumbnail = getData()->getImageThumbnailPath();
	// Without a thumbnail path, the default caller-id image is shown.
	Evas_Object* image = thumbnail && *thumbnail
		? ctCommonCreateMaskImageForCallerId(layout, thumbnail, kThumbnailSize)
		: ctCommonCreateImage(layout, kImageEdj, "contacts_caller_id_default_02.png");
	elm_object_part_content_set(layout, "image.thumbnail", image);
	// The name is read beside the picture, and the title's star is the one a
	// screen reader offers.
	ctAccessHide(layout);

	const char* starImage = m_isFavorite ? "contacts_icon_favorite.png" : "contacts_icon_favorite_off.png";
	Evas_Object* star = ctCommonCreateImage(layout, kImageEdj, starImage);
	elm_object_part_content_set(layout, "favor.icon", star);
	m_star.watch(star);
	m_thumbnailLayout.watch(layout);
	m_thumbnailLayout.listen(EVAS_CALLBACK_MOUSE_UP, [this](void* eventInfo) { __onMouseUp(eventInfo); });
	return layout;
}

void CtDetailViewBasicInfoItem::__onMouseUp(void* eventInfo)
{
	auto* ev = static_cast<Evas_Event_Mouse_Up*>(eventInfo);
	// Releases flagged as on hold, and releases after the star object is gone, do not toggle
	// anything.
	if (!ev || !m_star || (ev->event_flags & EVAS_EVENT_FLAG_ON_HOLD))
		return;
	Evas_Coord x = 0, w = 0;
	evas_object_geometry_get(m_star.get(), &x, nullptr, &w, nullptr);
	// Only the x coordinate is tested, so a release anywhere in the star's column counts, whatever
	// its height.
	if (ev->canvas.x < x || ev->canvas.x > x + w)
		return;
	WHIT();
	__toggleFavorite();
}

void CtDetailViewBasicInfoItem::__toggleFavorite()
{
	m_skipOnce = true;
	// The new state is the opposite of the cached flag; it is not reread from the data.
	m_isFavorite = !m_isFavorite;
	getData()->setFavorite(m_isFavorite);
	CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_FAVORITE_CHANGED, 0);
}
