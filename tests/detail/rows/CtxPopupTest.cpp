/*
 * Tests the detail screen's context popup. One test covers where computePosition places it for a
 * plain row or a picture at a given scale. Others cover that a row without copy text opens nothing
 * and leaves no trace, and that copy still works after the rows are cleared. The last covers that
 * a picture row puts the picture file's bytes on the clipboard as an image. Popups come from
 * CtDetailViewCtxPopup::open as a weak pointer and become raw pointers only while the popup lives.
 * Clipboard reads are asynchronous and filled in by clipboardCb.
 */
#include "RowTestSupport.h"

#include "CtCommonWidgetUtil.h"
#include "CtDetailViewCtxPopup.h"
#include "CtDetailViewMultiImageItem.h"
#include "CtDetailViewNumberItem.h"
#include "CtDetailViewRingtoneItem.h"

#include <fstream>
#include <iterator>

using namespace ct::test;

namespace {

// What clipboardCb received; received stays false when no answer came.
struct Clipboard {
	bool received = false;
	Elm_Sel_Format format = ELM_SEL_FORMAT_NONE;
	std::string data;
};

// Copies the selection's bytes. For every format but image, trailing NUL bytes are dropped so the
// text compares equal to a std::string.
Eina_Bool clipboardCb(void* data, Evas_Object*, Elm_Selection_Data* selection)
{
	auto* clip = static_cast<Clipboard*>(data);
	clip->received = true;
	clip->format = selection->format;
	clip->data.assign(static_cast<const char*>(selection->data), selection->len);
	while (selection->format != ELM_SEL_FORMAT_IMAGE && !clip->data.empty() && clip->data.back() == '\0')
		clip->data.pop_back();
	return EINA_TRUE;
}

class CtxPopupTest : public RowTest {
protected:
	CtDetailViewCtxPopup* open(Elm_Object_Item* item)
	{
		// The weak pointer is empty when no popup was kept open, and the result is then null.
		auto weak = CtDetailViewCtxPopup::open(m_view, m_screen->win(), item);
		m_screen->pumpUntilIdle();
		auto popup = weak.lock();
		return popup ? static_cast<CtDetailViewCtxPopup*>(popup.get()) : nullptr;
	}
	Clipboard readClipboard(Elm_Sel_Format format)
	{
		Clipboard clip;
		// The answer arrives through clipboardCb, so the loop pumps until it is received or
		// pumpUntil gives up.
		elm_cnp_selection_get(m_screen->win(), ELM_SEL_TYPE_CLIPBOARD, format, clipboardCb, &clip);
		m_screen->pumpUntil([&] { return clip.received; });
		return clip;
	}
};

} // namespace

TEST_F(CtxPopupTest, PlacementKeepsClearOfTheTopOfTheScreen)
{
	struct Case { int x, y, w, h; bool picture; double scale; int wantedX, wantedY; };
	// x is the middle of the rectangle, e.g. 40 + 200 / 2 = 140. 236 and 237 straddle the
	// boundary, where one pixel moves the popup from 242 down to 223.
	const Case cases[] = {
		{40, 400, 200, 30, false, 1.0, 140, 386}, // above the value when there is room
		{40, 150, 200, 30, false, 1.0, 140, 150 + 72 + 20}, // too close to the top: limit + band + margin
		{0, 236, 0, 0, false, 1.0, 0, 242}, // the boundary: wanted - band must exceed the limit
		{0, 237, 0, 0, false, 1.0, 0, 223},
		{0, 200, 480, 270, true, 1.0, 240, 200 + 135 + 36 - 14}, // the middle of a picture
		{0, 0, 480, 270, true, 1.0, 240, 242},
		{0, 300, 0, 0, false, 2.0, 0, 300 + 144 + 40}, // every distance grows with the scale
	};
	for (const Case& c : cases) {
		auto pos = CtDetailViewCtxPopup::computePosition(c.x, c.y, c.w, c.h, c.picture, c.scale);
		EXPECT_EQ(std::make_pair(c.wantedX, c.wantedY), std::make_pair(pos.x, pos.y)) << c.y << " at " << c.scale;
	}
}

TEST_F(CtxPopupTest, CopySurvivesClearedRowsAndARowWithoutCopyTextOpensNothing)
{
	Elm_Object_Item* ringtone = show(new CtDetailViewRingtoneItem(load(addSimplePerson("Ari"))));
	// A ringtone row has no copy text: there is no popup, the list's scrolling isn't blocked and
	// the row isn't highlighted.
	EXPECT_EQ(nullptr, open(ringtone));
	EXPECT_EQ(nullptr, m_view->getPopup());
	EXPECT_EQ(ELM_SCROLLER_MOVEMENT_NO_BLOCK, elm_scroller_movement_block_get(m_view->genlist));
	EXPECT_FALSE(rowOf(ringtone)->isHighlighted());

	// What a copy puts on the clipboard the detail flow checks; here, the rows go first.
	contacts_record_h contact = newContact(0, "Ari");
	addNumber(contact, "5550100", CONTACTS_NUMBER_TYPE_CELL);
	CtDetailData* data = load(storePerson(contact));
	CtDetailViewCtxPopup* popup = open(show(new CtDetailViewNumberItem(data, nth(data->getNumberList()), false, false)));
	ASSERT_NE(nullptr, popup);
	// Clearing the list removes the row the popup was opened on; copy then only has to close the
	// popup.
	elm_genlist_clear(m_view->genlist);
	m_screen->pumpUntilIdle();
	popup->copy();
	m_screen->pumpUntilIdle();
	EXPECT_EQ(nullptr, m_view->getPopup());
}

TEST_F(CtxPopupTest, PictureRowCopiesThePictureAsAnImage)
{
	// A 320 by 240 picture in two colours, written to a file whose bytes are compared below.
	std::string path = picture("copy.png", 320, 240, 0xFF804020, 0xFF204080);
	contacts_record_h contact = newContact(0, "Pia");
	addImage(contact, path.c_str(), 1);
	CtDetailData* data = load(storePerson(contact));
	Elm_Object_Item* item = show(new CtDetailViewMultiImageItem(m_view, data, false));
	CtDetailViewCtxPopup* popup = open(item);
	ASSERT_NE(nullptr, popup);
	EXPECT_FALSE(rowOf(item)->isHighlighted());
	popup->copy();
	m_screen->pumpUntilIdle();
	Clipboard clip = readClipboard(ELM_SEL_FORMAT_IMAGE);
	ASSERT_TRUE(clip.received);
	EXPECT_EQ(ELM_SEL_FORMAT_IMAGE, clip.format);
	std::ifstream file(path, std::ios::binary);
	std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	ASSERT_FALSE(bytes.empty());
	// The clipboard holds the file's exact bytes.
	EXPECT_TRUE(clip.data == bytes);
	// The text clipboard does not carry the picture's path.
	EXPECT_FALSE(readClipboard(ELM_SEL_FORMAT_TEXT).data == path);
}
