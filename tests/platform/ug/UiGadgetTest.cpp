/*
 * Checks the gadget wrapper. ug_send_result hands each result to the result callback and keeps a
 * copy. ug_destroy_me only marks a close, and the close callback runs once on a later main-loop
 * pass. That callback may delete the gadget, after which the old handle is refused. Deleting a
 * gadget with a close pending drops the close. A closed gadget refuses everything.
 */
#include "UiGadget.h"

#include "../vconf/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ct::ug::UiGadget;

TEST(UiGadget, ResultsArriveAsCopiesAndTheCloseRunsOnceLaterMayDeleteTheGadgetAndLeavesTheHandleStale)
{
	ct::test::EcoreScope ecore;
	std::vector<std::string> seen;
	int destroyed = 0;
	std::unique_ptr<UiGadget> gadget;
	// The close callback resets the pointer that owns this gadget, so the gadget is deleted from
	// inside its own callback.
	gadget = std::make_unique<UiGadget>("contacts-details", [&](app_control_h result) {
		char* value = nullptr;
		app_control_get_extra_data(result, "is_success", &value);
		seen.push_back(value ? value : "");
		free(value);
	}, [&] {
		++destroyed;
		gadget.reset();
	});
	ui_gadget_h handle = gadget->handle();
	app_control_h result = nullptr;
	app_control_create(&result);
	app_control_add_extra_data(result, "is_success", "1");
	ASSERT_EQ(UG_ERROR_NONE, ug_send_result(handle, result));
	app_control_add_extra_data(result, "is_success", "0");
	app_control_add_extra_data(result, "id", "9");
	// The same app_control is changed and sent again. The first stored result lacking id shows
	// that each send is copied.
	ASSERT_EQ(UG_ERROR_NONE, ug_send_result(handle, result));
	EXPECT_EQ((std::vector<std::string>{ "1", "0" }), seen);
	// Index 5 is out of range and gives empty text.
	EXPECT_EQ("1|||9|", gadget->resultValue(0, "is_success") + "|" + gadget->resultValue(0, "id") + "|"
		+ gadget->resultValue(5, "id") + "|" + gadget->resultValue(1, "id") + "|");
	EXPECT_EQ(UG_ERROR_INVALID_PARAMETER, ug_send_result(handle, nullptr));

	ASSERT_EQ(UG_ERROR_NONE, ug_destroy_me(handle));
	// A second close request still succeeds, but the callback stays deferred: destroyed is 0 until
	// the loop runs.
	EXPECT_EQ(UG_ERROR_NONE, ug_destroy_me(handle));
	EXPECT_EQ(0, destroyed);
	EXPECT_TRUE(gadget->isDestroyRequested());
	// Deleting a gadget with a close pending drops the close.
	{
		UiGadget shortLived("short", nullptr, [&] { ++destroyed; });
		ug_destroy_me(shortLived.handle());
	}
	ct::test::iterate();
	// Only the gadget's callback ran, so the count is 1, not 2.
	EXPECT_EQ(1, destroyed);
	EXPECT_EQ(nullptr, gadget);
	// The handle is stale after the callback deleted the gadget.
	EXPECT_EQ(UG_ERROR_INVALID_PARAMETER, ug_send_result(handle, result));
	EXPECT_EQ(UG_ERROR_INVALID_PARAMETER, ug_destroy_me(handle));
	EXPECT_EQ(UG_ERROR_INVALID_PARAMETER, ug_send_result(nullptr, result));
	EXPECT_EQ(UG_ERROR_INVALID_PARAMETER, ug_destroy_me(nullptr));

	// A closed gadget that still exists refuses everything.
	UiGadget kept("kept");
	ug_destroy_me(kept.handle());
	ct::test::iterate();
	EXPECT_TRUE(kept.isDestroyed());
	EXPECT_EQ(UG_ERROR_INVALID_PARAMETER, ug_send_result(kept.handle(), result));
	EXPECT_EQ(UG_ERROR_INVALID_PARAMETER, ug_destroy_me(kept.handle()));
	// No result was stored after the close.
	EXPECT_TRUE(kept.results().empty());
	app_control_destroy(result);
}
