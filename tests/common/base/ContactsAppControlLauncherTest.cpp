/*
 * Checks ContactsAppControlLauncher against handlers registered through
 * ct::appcontrol::registerAppHandler. It covers launches with and without a reply callback,
 * replies delivered on the main loop, terminate calls, requests that fail for an unknown app id or
 * null, and a reply dropped after its owner object is deleted.
 */
#include "AppControlRouter.h"
#include "ContactsAppControlLauncher.h"
#include "../CommonTestSupport.h"

using ct::test::pumpUntil;

namespace {

// Counts the replies and keeps the last result.
struct Received {
	int replies = 0;
	app_control_result_e result = APP_CONTROL_RESULT_FAILED;
};

void onReply(app_control_h, app_control_h, app_control_result_e result, void* data)
{
	auto* received = static_cast<Received*>(data);
	++received->replies;
	received->result = result;
}

// The caller destroys the returned request.
app_control_h makeRequest(const char* appId)
{
	app_control_h request = nullptr;
	app_control_create(&request);
	app_control_set_app_id(request, appId);
	return request;
}

using ContactsAppControlLauncherTest = ct::test::WindowTest;

} // namespace

TEST_F(ContactsAppControlLauncherTest, SendsRepliesTerminatesAndDropsTheReplyOfADeadOwner)
{
	auto* launcher = ContactsAppControlLauncher::getInstance();
	int terminated = 0;
	// The gallery handler replies SUCCEEDED at once and counts terminations in the shared counter.
	auto registration = ct::appcontrol::registerAppHandler("org.test.gallery",
		[](app_control_h, const ct::appcontrol::Reply& reply) {
			reply(nullptr, APP_CONTROL_RESULT_SUCCEEDED);
			return 0;
		},
		[&] { ++terminated; });

	app_control_h request = makeRequest("org.test.gallery");
	EXPECT_TRUE(launcher->sendLaunchRequest(request));
	// Both forms deliver the reply on the main loop, not inside the call.
	Received received;
	EXPECT_TRUE(launcher->sendLaunchRequest(request, onReply, &received, m_window));
	EXPECT_TRUE(launcher->sendAsyncLaunchRequest(request, onReply, &received, m_window));
	EXPECT_EQ(0, received.replies);
	// Two replies are expected, one from each callback form.
	EXPECT_TRUE(pumpUntil([&] { return received.replies == 2; }));
	EXPECT_EQ(APP_CONTROL_RESULT_SUCCEEDED, received.result);

	app_control_destroy(request);

	auto running = ct::appcontrol::registerAppHandler("org.test.player",
		[](app_control_h, const ct::appcontrol::Reply&) { return 0; }, [&] { ++terminated; });
	app_control_h play = makeRequest("org.test.player");
	ASSERT_TRUE(launcher->sendLaunchRequest(play));
	app_control_destroy(play);
	launcher->terminate();
	launcher->terminate();
	// Calling terminate twice raises the shared count only to 1.
	EXPECT_EQ(1, terminated);

	app_control_h nobody = makeRequest("org.test.nobody");
	// No handler is registered for this id, so the launch fails.
	EXPECT_FALSE(launcher->sendLaunchRequest(nobody));
	EXPECT_FALSE(launcher->sendLaunchRequest(nullptr));
	app_control_destroy(nobody);

	// A reply is dropped when the owner object dies.
	ct::appcontrol::Reply later;
	auto camera = ct::appcontrol::registerAppHandler("org.test.camera",
		[&](app_control_h, const ct::appcontrol::Reply& reply) {
			// The camera handler keeps the reply so it can be sent after the owner is gone.
			later = reply;
			return 0;
		});
	Evas_Object* owner = elm_layout_add(m_window);
	request = makeRequest("org.test.camera");
	received.replies = 0;
	ASSERT_TRUE(launcher->sendLaunchRequest(request, onReply, &received, owner));
	evas_object_del(owner);
	later(nullptr, APP_CONTROL_RESULT_SUCCEEDED);
	// Settling gives the main loop time to deliver any reply; the count must stay 0.
	ct::test::settle(0.2);
	EXPECT_EQ(0, received.replies);
	app_control_destroy(request);
}
