/*
 * Tests an in-process app-control router and the app_control data calls. Handlers are registered
 * by operation or by app id and receive each launch request. Their replies are queued and reach
 * the sender's callback only when the main loop is pumped. A Sender records each reply as text and
 * checks that no reply arrives while the send call is still running. Small helpers build, send and
 * destroy request handles and read extras back as strings. The fixture clears the recorded
 * launches before each test, and the last two tests cover extras, clones and refused input without
 * the router.
 */
#include "AppControlRouter.h"
#include "ContactsAppIds.h"
#include "app_control.h"

#include "../vconf/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ct::appcontrol;

namespace {

// Per-sender state handed to recordReplyCb as user data; its address is also what
// app_control_cancel_replies and pendingReplies use to pick out this sender's queued replies.
// insideSend is true only for the span of the send call, so a reply delivered synchronously fails
// the check in the callback.
struct Sender {
	std::vector<std::string> received; // "result|request operation|reply id" per reply
	bool insideSend = false;
};

// Takes ownership of a string returned by the C API and frees it, turning null into "<null>" so
// absent fields can be compared as text: a reply with no id extra records "<null>" in its last
// part.
std::string take(char* text)
{
	std::string out = text ? text : "<null>";
	free(text);
	return out;
}

// The operation is read from the original request and the id from the reply, so an entry such as
// "result|edit operation|42" shows which request each reply was paired with.
void recordReplyCb(app_control_h request, app_control_h reply, app_control_result_e result, void* data)
{
	auto* sender = static_cast<Sender*>(data);
	EXPECT_FALSE(sender->insideSend) << "reply delivered inside send";
	char *op = nullptr, *id = nullptr;
	app_control_get_operation(request, &op);
	app_control_get_extra_data(reply, APP_CONTROL_DATA_ID, &id);
	sender->received.push_back(std::to_string(result) + "|" + take(op) + "|" + take(id));
}

// A null app id or operation leaves that field unset; the same helper builds the empty reply
// handle a handler fills in.
app_control_h makeRequest(const char* appId, const char* operation)
{
	app_control_h h = nullptr;
	app_control_create(&h);
	if (appId)
		app_control_set_app_id(h, appId);
	if (operation)
		app_control_set_operation(h, operation);
	return h;
}

// Without a sender no callback is passed, so the handler sees that no reply was requested (the
// "|0" case in the first test). The flag is cleared once the send returns, so replies that pump()
// delivers later pass the check.
int sendFrom(Sender* sender, app_control_h h)
{
	if (sender)
		sender->insideSend = true;
	int err = app_control_send_launch_request(h, sender ? recordReplyCb : nullptr, sender);
	if (sender)
		sender->insideSend = false;
	return err;
}

// The request handle is destroyed as soon as the send returns; the router must keep whatever it
// needs from it.
int send(const char* appId, const char* operation, Sender* sender = nullptr)
{
	app_control_h h = makeRequest(appId, operation);
	int err = sendFrom(sender, h);
	app_control_destroy(h);
	return err;
}

// Owns one handle; code that puts a new handle in h must destroy the old one first, because the
// destructor only destroys the current value.
struct HandleGuard {
	app_control_h h = nullptr;
	HandleGuard() { app_control_create(&h); }
	~HandleGuard() { app_control_destroy(h); }
};

// On failure this returns "<err N>", and appends ", value set" when the API wrote a value anyway,
// so a test can require that a refused read leaves the output null.
std::string extra(app_control_h h, const char* key)
{
	char* value = nullptr;
	int err = app_control_get_extra_data(h, key, &value);
	if (err != APP_CONTROL_ERROR_NONE)
		return "<err " + std::to_string(err) + (value ? ", value set>" : ">");
	return take(value);
}

// Each element is freed through take and then the array itself; a length of 0 gives an empty
// vector and frees only the array pointer.
std::vector<std::string> extraArray(app_control_h h, const char* key)
{
	char** values = nullptr;
	int length = 0;
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, app_control_get_extra_data_array(h, key, &values, &length)) << key;
	std::vector<std::string> out;
	for (int i = 0; i < length; ++i)
		out.push_back(take(values[i]));
	free(values);
	return out;
}

// text starts as a non-null pointer, so the result only reads as "<null>" when the getter itself
// wrote null into it, as it does for a cleared uri.
std::string field(app_control_h h, int (*get)(app_control_h, char**))
{
	char* text = reinterpret_cast<char*>(1);
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, get(h, &text));
	return take(text);
}

class AppControlRouterTest : public testing::Test {
protected:
	// Clearing here makes launches() count only the sends of the current test.
	void SetUp() override { clearLaunches(); }
	static void pump() { ct::test::iterate(); }

	// Lives as long as each test, so pump() has a loop to iterate when it delivers queued replies.
	ct::test::EcoreScope m_ecore;
};

} // namespace

TEST_F(AppControlRouterTest, HandlerGetsACopyAndItsReplyArrivesOnTheMainLoop)
{
	std::string seen;
	app_control_h keptRequest = nullptr;
	Registration reg = registerOperationHandler(APP_CONTROL_OPERATION_EDIT, [&](app_control_h request, const Reply& reply) {
		char* caller = nullptr;
		bool replyRequested = false;
		app_control_get_caller(request, &caller);
		app_control_is_reply_requested(request, &replyRequested);
		seen = take(caller) + "|" + std::to_string(replyRequested);
		// The previous clone is destroyed before a new one is made, so across the two sends in
		// this test only the latest request survives; on the first call keptRequest is still null.
		app_control_destroy(keptRequest);
		app_control_clone(&keptRequest, request);
		app_control_h answer = makeRequest(nullptr, nullptr);
		app_control_add_extra_data(answer, APP_CONTROL_DATA_ID, "42");
		// answer is destroyed right after this call, so reply must keep its own copy of the data.
		reply(answer, APP_CONTROL_RESULT_SUCCEEDED);
		app_control_destroy(answer);
		return APP_CONTROL_ERROR_NONE;
	});
	Sender sender;
	app_control_h h = makeRequest(nullptr, APP_CONTROL_OPERATION_EDIT);
	app_control_add_extra_data(h, APP_CONTROL_DATA_ID, "7");
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, sendFrom(&sender, h));
	// The sender may drop its handle at once; the reply still comes.
	app_control_destroy(h);
	// Nothing has arrived yet: the reply waits in the router's queue even though the handler
	// answered during the send.
	EXPECT_TRUE(sender.received.empty());
	pump();
	// The expected entry pairs the SUCCEEDED code with the request's EDIT operation and the "42"
	// the handler put in its answer.
	EXPECT_EQ(std::vector<std::string>{std::to_string(APP_CONTROL_RESULT_SUCCEEDED) + "|" APP_CONTROL_OPERATION_EDIT "|42"},
			sender.received);
	// The handler saw the contacts app as the caller and "1" for reply requested; the send below
	// passes no callback, so the same check then reads "0".
	EXPECT_EQ(CONTACTS_APP_ID "|1", seen);
	ASSERT_EQ(1u, launches().size());
	// The recorded launch keeps the sender's extras: the id "7" set on the request.
	EXPECT_EQ("7", launches()[0].extra(APP_CONTROL_DATA_ID));

	// Without a reply callback the handler is told so; bad answers are refused.
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, send(nullptr, APP_CONTROL_OPERATION_EDIT));
	EXPECT_EQ(CONTACTS_APP_ID "|0", seen);
	// A result value outside the enum (9) is refused, and so is a null request.
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER,
			app_control_reply_to_launch_request(keptRequest, keptRequest, static_cast<app_control_result_e>(9)));
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER,
			app_control_reply_to_launch_request(nullptr, keptRequest, APP_CONTROL_RESULT_SUCCEEDED));
	app_control_destroy(keptRequest);
}

TEST_F(AppControlRouterTest, AppIdWinsNewestHandlerWinsAndAMissingRejectingOrThrowingOneFailsTheSendWithoutAReply)
{
	std::vector<std::string> hits;
	// Builds a handler that appends its name to hits and returns success, which lets the test read
	// off which handler took each send.
	auto hit = [&](const char* name) {
		return [&hits, name](app_control_h, const Reply&) { return hits.push_back(name), APP_CONTROL_ERROR_NONE; };
	};
	Registration byOp = registerOperationHandler(APP_CONTROL_OPERATION_PICK, hit("pick"));
	Registration gallery = registerAppHandler(GALLERY_APP_ID, hit("gallery"));
	{
		Registration newer = registerAppHandler(GALLERY_APP_ID, hit("gallery2"));
		// With both registrations live, the newer app-id handler "gallery2" takes the send ahead
		// of the older one and ahead of the operation handler for PICK.
		EXPECT_EQ(APP_CONTROL_ERROR_NONE, send(GALLERY_APP_ID, APP_CONTROL_OPERATION_PICK));
	}
	// Once the newer Registration has left scope, the older gallery handler takes the same send
	// again; a request without an app id then falls to the operation handler.
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, send(GALLERY_APP_ID, APP_CONTROL_OPERATION_PICK));
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, send(nullptr, APP_CONTROL_OPERATION_PICK));
	EXPECT_EQ((std::vector<std::string>{"gallery2", "gallery", "pick"}), hits);
	clearLaunches();

	app_control_h h = makeRequest(MAPS_APP_ID, APP_CONTROL_OPERATION_VIEW);
	// A terminate request for an app with no handler and no launch is refused with APP_NOT_FOUND.
	EXPECT_EQ(APP_CONTROL_ERROR_APP_NOT_FOUND, app_control_send_terminate_request(h));
	// The Registration is reset in the same statement, so the handler is gone before the send and
	// the send still finds nothing.
	registerAppHandler(MAPS_APP_ID, [](app_control_h, const Reply&) { return 0; }).reset();
	EXPECT_EQ(APP_CONTROL_ERROR_APP_NOT_FOUND, sendFrom(nullptr, h));
	app_control_destroy(h);
	// A request with neither an app id nor an operation matches no handler; a null handle is a
	// parameter error instead.
	EXPECT_EQ(APP_CONTROL_ERROR_APP_NOT_FOUND, send(nullptr, nullptr));
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_send_launch_request(nullptr, nullptr, nullptr));
	// This handler queues a reply and then rejects the launch; the send must return its code and
	// the queued reply must never reach the sender.
	Registration reject = registerAppHandler(IMAGE_EDITOR_APP_ID, [](app_control_h, const Reply& reply) {
		reply(nullptr, APP_CONTROL_RESULT_SUCCEEDED);
		return APP_CONTROL_ERROR_LAUNCH_REJECTED;
	});
	// An exception thrown by a handler becomes LAUNCH_FAILED from the send and does not pass
	// through the router.
	Registration thrower = registerAppHandler(IMAGE_VIEWER_APP_ID, [](app_control_h, const Reply&) -> int {
		throw std::runtime_error("broken");
	});
	Sender sender;
	EXPECT_EQ(APP_CONTROL_ERROR_LAUNCH_REJECTED, send(IMAGE_EDITOR_APP_ID, nullptr, &sender));
	EXPECT_EQ(APP_CONTROL_ERROR_LAUNCH_FAILED, send(IMAGE_VIEWER_APP_ID, nullptr, &sender));
	pump();
	EXPECT_TRUE(sender.received.empty());
	// Failed sends leave no entry in launches().
	EXPECT_TRUE(launches().empty());
}

TEST_F(AppControlRouterTest, LateReplyAfterACancelOrATerminateIsNeverDelivered)
{
	Reply kept;
	app_control_h keptRequest = nullptr;
	int terminated = 0;
	// The handler keeps the Reply and a clone of the request and never answers itself; the second
	// lambda is the hook the router calls on terminate.
	Registration reg = registerAppHandler(RINGTONE_PICKER_APP_ID, [&](app_control_h request, const Reply& reply) {
		kept = reply;
		app_control_clone(&keptRequest, request);
		return APP_CONTROL_ERROR_NONE;
	}, [&] { ++terminated; });
	auto sender = std::make_unique<Sender>();
	Sender other;
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, send(RINGTONE_PICKER_APP_ID, nullptr, sender.get()));
	// first holds the Reply of the first send; kept and keptRequest are overwritten by the second
	// send, whose clone is destroyed just below while firstRequest keeps the first clone.
	Reply first = kept;
	app_control_h firstRequest = keptRequest;
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, send(RINGTONE_PICKER_APP_ID, nullptr, &other));
	app_control_destroy(keptRequest);

	EXPECT_EQ(1u, pendingReplies(sender.get()));
	// The object is a temporary, so its cancel takes effect at the end of this statement, before
	// the Sender is freed.
	ScopedReplyCancel{sender.get()}; // the view that sent the first request dies before the answer
	EXPECT_EQ(0u, pendingReplies(sender.get()));
	// After this, delivering anything to the freed Sender would touch freed memory, so the router
	// must not deliver the first request's reply.
	sender.reset();
	// The handler does not need to know; its answer is simply dropped.
	EXPECT_EQ(APP_CONTROL_ERROR_NONE,
			app_control_reply_to_launch_request(firstRequest, firstRequest, APP_CONTROL_RESULT_SUCCEEDED));
	app_control_destroy(firstRequest);
	// Cancelling makes the first Reply no longer pending.
	EXPECT_FALSE(first.isPending());
	// The second Reply answers once; a second answer through it is refused.
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, kept(nullptr, APP_CONTROL_RESULT_CANCELED));
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, kept(nullptr, APP_CONTROL_RESULT_SUCCEEDED));
	pump();
	// The second request had only an app id, and the reply handle was null, so both the operation
	// and the id parts read "<null>".
	EXPECT_EQ(std::vector<std::string>{std::to_string(APP_CONTROL_RESULT_CANCELED) + "|<null>|<null>"}, other.received);

	// Terminating ends the launch once and calls the hook; no reply follows.
	clearLaunches();
	app_control_h h = makeRequest(RINGTONE_PICKER_APP_ID, nullptr);
	app_control_add_extra_data(h, "marked_mode", "default");
	// This send runs the handler again, which clones into keptRequest and replaces kept with a
	// Reply for this launch.
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, sendFrom(&other, h));
	app_control_destroy(keptRequest);
	// Both terminate calls return success, but the hook count below shows the launch ended only
	// once.
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, app_control_send_terminate_request(h));
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, app_control_send_terminate_request(h));
	app_control_destroy(h);
	EXPECT_EQ(1, terminated);
	// A Reply whose launch was terminated is refused.
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, kept(nullptr, APP_CONTROL_RESULT_SUCCEEDED));
	pump();
	// other still holds only the CANCELED reply from earlier; the terminate produced none.
	EXPECT_EQ(1u, other.received.size());
	ASSERT_EQ(1u, launches().size());
	EXPECT_TRUE(launches()[0].terminated);
	// The terminated launch keeps its extras in the record.
	EXPECT_EQ("default", launches()[0].extra("marked_mode"));
}

TEST_F(AppControlRouterTest, CancelBeforeTheMainLoopDropsQueuedRepliesEvenFromAReplyCallback)
{
	// The handler answers during the send, so each send leaves one reply queued for the next pump.
	Registration reg = registerAppHandler(GALLERY_APP_ID, [](app_control_h, const Reply& reply) {
		return reply(nullptr, APP_CONTROL_RESULT_SUCCEEDED);
	});
	Sender a, b;
	send(GALLERY_APP_ID, nullptr, &a);
	send(GALLERY_APP_ID, nullptr, &b);
	send(GALLERY_APP_ID, nullptr, &a);
	// a sent two of the three requests, so its first cancel drops 2 queued replies and a second
	// cancel finds 0.
	EXPECT_EQ(2, app_control_cancel_replies(&a));
	EXPECT_EQ(0, app_control_cancel_replies(&a));
	pump();
	EXPECT_TRUE(a.received.empty());
	EXPECT_EQ(1u, b.received.size());

	// A reply callback that cancels another sender stops its queued reply.
	Sender victim;
	Sender* target = &victim;
	app_control_h h = makeRequest(GALLERY_APP_ID, nullptr);
	// data points to the pointer target, so the callback cancels whichever Sender target names;
	// this request's reply is queued ahead of victim's.
	app_control_send_launch_request(h, [](app_control_h, app_control_h, app_control_result_e, void* data) {
		app_control_cancel_replies(*static_cast<Sender**>(data));
	}, &target);
	// During the one pump the first reply's callback cancels victim, and victim's reply, queued in
	// the same pump, is then dropped.
	sendFrom(&victim, h);
	app_control_destroy(h);
	pump();
	EXPECT_TRUE(victim.received.empty());
}

TEST_F(AppControlRouterTest, HandlersThatNeverAnswerCannotGrowTheRouterWithoutBound)
{
	std::vector<Reply> replies;
	// The handler keeps every Reply and never answers, so without a bound each send would leave
	// work in the router.
	Registration reg = registerOperationHandler(APP_CONTROL_OPERATION_CALL, [&](app_control_h, const Reply& reply) {
		return replies.push_back(reply), APP_CONTROL_ERROR_NONE;
	});
	for (int i = 0; i < 1100; ++i)
		ASSERT_EQ(APP_CONTROL_ERROR_NONE, send(nullptr, APP_CONTROL_OPERATION_CALL));
	// After 1100 sends the oldest Reply is no longer pending, while the newest still answers.
	EXPECT_FALSE(replies.front().isPending());
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, replies.back()(nullptr, APP_CONTROL_RESULT_SUCCEEDED));
	// Only 1000 of the 1100 launches are kept in the record.
	EXPECT_EQ(1000u, launches().size());
}

TEST(AppControlData, ExtrasKeepTheirKindAndClonesAreIndependentOfTheirSource)
{
	auto source = std::make_unique<HandleGuard>();
	std::string op = APP_CONTROL_OPERATION_PICK;
	app_control_set_operation(source->h, op.c_str());
	// The handle must have copied the operation text, since the clone later still reads PICK after
	// this change to the source string.
	op[0] = 'X';
	app_control_set_uri(source->h, "tel:1");
	app_control_add_extra_data(source->h, "type", "36");
	const char* selected[] = { "/a.jpg", "", "/c.jpg" };
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, app_control_add_extra_data_array(source->h, APP_CONTROL_DATA_SELECTED, selected, 3));
	// Reading a key as the other kind is a type error, not a crash or a guess.
	EXPECT_EQ("<err " + std::to_string(APP_CONTROL_ERROR_INVALID_DATA_TYPE) + ">", extra(source->h, APP_CONTROL_DATA_SELECTED));
	char** values = nullptr;
	// length starts at 7 so the test can see the failed read set it back to 0.
	int length = 7;
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_DATA_TYPE, app_control_get_extra_data_array(source->h, "type", &values, &length));
	EXPECT_EQ(0, length);
	HandleGuard clone;
	// The guard's own handle is destroyed first, because app_control_clone writes a new handle
	// into h and the guard must own only that one.
	app_control_destroy(clone.h);
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, app_control_clone(&clone.h, source->h));
	// Re-adding "type" overwrites it with "65" in the source; the clone must still read "36".
	app_control_add_extra_data(source->h, "type", "65");
	app_control_set_operation(source->h, APP_CONTROL_OPERATION_VIEW);
	// Adding a string under a key that held an array replaces the array, and it then reads back as
	// a string.
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, app_control_add_extra_data(source->h, APP_CONTROL_DATA_SELECTED, "/only.jpg"));
	EXPECT_EQ("/only.jpg", extra(source->h, APP_CONTROL_DATA_SELECTED));
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, app_control_remove_extra_data(source->h, "type"));
	// The second removal finds nothing, and reading the key afterwards gives KEY_NOT_FOUND.
	EXPECT_EQ(APP_CONTROL_ERROR_KEY_NOT_FOUND, app_control_remove_extra_data(source->h, "type"));
	EXPECT_EQ("<err " + std::to_string(APP_CONTROL_ERROR_KEY_NOT_FOUND) + ">", extra(source->h, "type"));
	// A null uri clears it, and the getter then returns null with success.
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, app_control_set_uri(source->h, nullptr));
	EXPECT_EQ("<null>", field(source->h, app_control_get_uri));
	// The source is destroyed before the clone is read, so every check below needs the clone to
	// hold its own copies.
	source.reset();
	EXPECT_EQ(APP_CONTROL_OPERATION_PICK, field(clone.h, app_control_get_operation));
	EXPECT_EQ("tel:1", field(clone.h, app_control_get_uri));
	EXPECT_EQ("36", extra(clone.h, "type"));
	EXPECT_EQ((std::vector<std::string>{ "/a.jpg", "", "/c.jpg" }), extraArray(clone.h, APP_CONTROL_DATA_SELECTED));
	// An empty array given as null with length 0 is accepted and reads back with no elements.
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, app_control_add_extra_data_array(clone.h, "empty", nullptr, 0));
	EXPECT_TRUE(extraArray(clone.h, "empty").empty());
}

TEST(AppControlData, BadInputGetsAnErrorAndChangesNothing)
{
	char* text = nullptr;
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_get_uri(nullptr, &text));
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_clone(nullptr, nullptr));

	HandleGuard g;
	app_control_add_extra_data(g.h, "key", "kept");
	const std::string invalidUtf8 = "ab\xC3\x28";
	// huge is one character over the value limit and longKey one over the key limit; atLimit below
	// is exactly at the value limit and is accepted.
	const std::string huge(APP_CONTROL_MAX_VALUE_LENGTH + 1, 'a');
	const std::string longKey(APP_CONTROL_MAX_KEY_LENGTH + 1, 'k');
	// Each refused value, including null, must leave "kept" in place, which is checked after all
	// the refusals.
	for (const char* value : {invalidUtf8.c_str(), huge.c_str(), static_cast<const char*>(nullptr)})
		EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_add_extra_data(g.h, "key", value));
	for (const char* key : {longKey.c_str(), "", invalidUtf8.c_str()})
		EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_add_extra_data(g.h, key, "v"));
	const char* withNull[] = {"a", nullptr};
	const char* withBad[] = {"a", invalidUtf8.c_str()};
	// In order: an array with a null element, one with an invalid string, a null array claiming 3
	// elements and a negative length.
	for (auto [values, length] : {std::pair{withNull, 2}, {withBad, 2}, {static_cast<const char**>(nullptr), 3}, {withNull, -1}})
		EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_add_extra_data_array(g.h, "key", values, length));
	EXPECT_EQ("kept", extra(g.h, "key"));

	app_control_set_uri(g.h, "geo:0,0");
	// Refused uris leave the earlier "geo:0,0" in place.
	for (const std::string* uri : { &invalidUtf8, &huge })
		EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_set_uri(g.h, uri->c_str()));
	EXPECT_EQ("geo:0,0", field(g.h, app_control_get_uri));
	const std::string atLimit(APP_CONTROL_MAX_VALUE_LENGTH, 'b');
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, app_control_add_extra_data(g.h, "big", atLimit.c_str()));
	EXPECT_EQ(atLimit.size(), extra(g.h, "big").size());

	// Caller and reply queries need a received request.
	bool requested = true;
	// g.h was made here and never received by a handler, so caller and reply queries are refused
	// and text stays null.
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_get_caller(g.h, &text));
	EXPECT_EQ(nullptr, text);
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_is_reply_requested(g.h, &requested));
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER,
			app_control_reply_to_launch_request(g.h, g.h, APP_CONTROL_RESULT_SUCCEEDED));
}
