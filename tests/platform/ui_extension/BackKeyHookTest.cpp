// Which hook takes the back key is the popup and view tests' (they press it).
#include "efl_assist.h"
#include "efl_extension.h"

#include <gtest/gtest.h>

TEST(BackKeyHooks, NullObjectsAreRefused)
{
	Eext_Event_Cb cb = [](void*, Evas_Object*, void*) {};
	EXPECT_EQ(eext_object_event_callback_add(nullptr, EEXT_CALLBACK_BACK, cb, nullptr), -22);
	EXPECT_EQ(ea_object_event_callback_add(nullptr, EA_CALLBACK_BACK, cb, nullptr), -22);
	EXPECT_EQ(ea_object_event_callback_del(nullptr, EA_CALLBACK_BACK, cb), nullptr);
	EXPECT_FALSE(eext_win_back_request(nullptr));
}
