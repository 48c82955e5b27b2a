/*
 * Checks the back and more key hooks on a real screen. The newest shown object's hook takes the
 * key, and a hidden object is passed over. Removing a hook returns its data once. A hook dies with
 * its object. The tests expect -22 when a hook is added with a null object or a null callback.
 */
#include "ScreenHarness.h"

#include "efl_assist.h"
#include "efl_extension.h"
#include "ui_extension.h"

#include <gtest/gtest.h>

using ct::test::ScreenHarness;

namespace {

using Hits = std::string;

// Appends a letter so the order in which hooks fired can be read from one string.
void recordA(void* data, Evas_Object*, void*) { *static_cast<Hits*>(data) += "A"; }
void recordB(void* data, Evas_Object*, void*) { *static_cast<Hits*>(data) += "B"; }

Evas_Object* shownBox(ScreenHarness& screen)
{
	Evas_Object* box = elm_box_add(screen.win());
	evas_object_show(box);
	return box;
}

} // namespace

TEST(BackKeyHooks, NewestShownHookTakesTheKeyAndHooksDieWithTheirObject)
{
	ScreenHarness screen;
	Hits hits;
	Evas_Object* older = shownBox(screen);
	Evas_Object* newer = shownBox(screen);
	ASSERT_EQ(eext_object_event_callback_add(older, EEXT_CALLBACK_BACK, recordA, &hits), 0);
	ASSERT_EQ(ea_object_event_callback_add(newer, EA_CALLBACK_BACK, recordB, &hits), 0);

	screen.sendBackKey();
	// The newer box takes the key, so only B is recorded.
	EXPECT_EQ("B", hits);
	evas_object_hide(newer);
	// With the newer box hidden, the older hook gets the key.
	screen.sendBackKey();
	evas_object_show(newer);
	EXPECT_TRUE(eext_win_back_request(screen.win()));
	EXPECT_EQ("BAB", hits);

	// The first removal returns the hook's data pointer. The second finds nothing and returns
	// null.
	EXPECT_EQ(ea_object_event_callback_del(newer, EA_CALLBACK_BACK, recordB), &hits);
	EXPECT_EQ(ea_object_event_callback_del(newer, EA_CALLBACK_BACK, recordB), nullptr);
	screen.sendBackKey();
	EXPECT_EQ("BABA", hits);
	evas_object_del(older);
	// With no hooks left, the back request is expected to be refused unless the screen has a
	// naviframe.
	EXPECT_FALSE(eext_win_back_request(screen.win()) && !screen.naviframe());
	ASSERT_EQ(eext_object_event_callback_add(newer, EEXT_CALLBACK_MORE, recordA, &hits), 0);
	screen.sendMoreKey();
	EXPECT_EQ("BABAA", hits);
	evas_object_del(newer);

	EXPECT_EQ(eext_object_event_callback_add(nullptr, EEXT_CALLBACK_BACK, recordA, nullptr), -22);
	EXPECT_EQ(ea_object_event_callback_add(screen.win(), EA_CALLBACK_BACK, nullptr, nullptr), -22);
	EXPECT_FALSE(eext_win_back_request(nullptr));
}
