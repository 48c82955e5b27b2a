/*
 * Checks status message posting. Each accepted message is appended to a log. When a toast window
 * is set and the post comes from the main thread, a popup on that window also shows the text
 * escaped as markup. The popup goes away when it is replaced, times out, the window changes or the
 * window is deleted. The fixture starts Elementary once per suite, clears the log before each test
 * and unsets the window afterwards.
 */
#include "NotificationLog.h"
#include "notification.h"

#include "../vconf/StoreTestSupport.h"

#include <Elementary.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace ct::notification;

namespace {

class NotificationTest : public testing::Test {
protected:
	static void SetUpTestSuite() { elm_init(0, nullptr); }
	static void TearDownTestSuite() { elm_shutdown(); }
	void SetUp() override { clearPostedMessages(); }
	// Keeps a window from one test from being used by the next.
	void TearDown() override { setToastWindow(nullptr); }

	static Evas_Object* makeWindow(const char* name)
	{
		Evas_Object* win = elm_win_add(nullptr, name, ELM_WIN_BASIC);
		evas_object_resize(win, 480, 800);
		evas_object_show(win);
		return win;
	}

	// Returns an empty string when there is no toast or it has no text, so comparisons never see a
	// null.
	static std::string toastText()
	{
		const char* text = currentToast() ? elm_object_text_get(currentToast()) : nullptr;
		return text ? text : "";
	}
};

} // namespace

TEST_F(NotificationTest, AcceptedMessagesAreRecordedWithoutAWindowAndBadTextIsRefused)
{
	std::string huge(NOTIFICATION_MAX_MESSAGE_LENGTH + 1, 'x');
	// The posts refused are a null pointer, an empty string, bytes that are not valid UTF-8, and
	// text one character longer than NOTIFICATION_MAX_MESSAGE_LENGTH.
	for (const char* bad : { static_cast<const char*>(nullptr), "", "bad \xFF\xFE", huge.c_str() })
		EXPECT_EQ(NOTIFICATION_ERROR_INVALID_PARAMETER, notification_status_message_post(bad));
	// Text of exactly the maximum length is accepted.
	huge.pop_back();
	for (const char* text : { "Saved", "Saved", "Überschrift gespeichert", huge.c_str() })
		EXPECT_EQ(NOTIFICATION_ERROR_NONE, notification_status_message_post(text));
	// Repeated text is logged each time. Without a window nothing is shown.
	EXPECT_EQ((std::vector<std::string>{ "Saved", "Saved", "Überschrift gespeichert", huge }), postedMessages());
	EXPECT_EQ(nullptr, currentToast());
}

TEST_F(NotificationTest, ToastShowsEscapedTextIsReplacedAndDiesWithItsWindowAndWorkersOnlyRecord)
{
	Evas_Object* win = makeWindow("first");
	setToastWindow(win);
	ASSERT_EQ(NOTIFICATION_ERROR_NONE, notification_status_message_post("Limit <5> & more"));
	EXPECT_EQ(win, elm_object_parent_widget_get(currentToast()));
	// The markup characters are escaped only in the popup. The log keeps the raw text.
	EXPECT_EQ("Limit &lt;5&gt; &amp; more", toastText());
	ASSERT_EQ(NOTIFICATION_ERROR_NONE, notification_status_message_post("Second"));
	EXPECT_EQ("Second", toastText());
	// Lets the main loop run before firing the timeout by hand.
	ct::test::iterate();
	// What the popup's timeout does, without waiting for it.
	evas_object_smart_callback_call(currentToast(), "timeout", nullptr);
	EXPECT_EQ(nullptr, currentToast());

	notification_status_message_post("Before");
	int err = -1;
	std::thread([&] { err = notification_status_message_post("From worker"); }).join();
	EXPECT_EQ(NOTIFICATION_ERROR_NONE, err);
	// A post from another thread is logged but leaves the widgets alone.
	EXPECT_EQ("Before", toastText()) << "a worker must not touch widgets";
	Evas_Object* second = makeWindow("second");
	setToastWindow(second);
	// Switching the window drops the toast shown on the old one.
	EXPECT_EQ(nullptr, currentToast());
	notification_status_message_post("On second");
	EXPECT_EQ(second, elm_object_parent_widget_get(currentToast()));
	evas_object_del(second);
	// Deleting the window removes its toast. Later posts are only logged because no window
	// remains.
	EXPECT_EQ(nullptr, currentToast());
	ct::test::iterate();
	EXPECT_EQ(NOTIFICATION_ERROR_NONE, notification_status_message_post("After"));
	EXPECT_EQ(nullptr, currentToast());
	EXPECT_EQ((std::vector<std::string>{ "Limit <5> & more", "Second", "Before", "From worker", "On second", "After" }),
		postedMessages());
	evas_object_del(win);
	ct::test::iterate();
}
