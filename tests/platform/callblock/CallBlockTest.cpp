/*
 * Tests the call block list through a phone_misc connection. Numbers are matched after their
 * formatting is dropped, a leading '+' being part of the number. Failed writes change nothing, and
 * a reconnect sees what was stored. Change callbacks run from the main loop, and a callback may
 * disconnect its own handle. The fixture connects before each test and disconnects afterwards if
 * the handle is still set.
 */
#include "phone_misc.h"

#include "../vconf/StoreTestSupport.h"
#include "SqliteFaultInjector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CallBlock : public testing::Test {
protected:
	void SetUp() override { ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_connect(&m_handle)); }
	void TearDown() override
	{
		if (m_handle)
			phone_misc_disconnect(m_handle);
	}

	// The find call returns the match count and also stores it in out; both must agree and not be
	// negative, and any match counts as blocked.
	bool isBlocked(const char* number, int type = PHONE_MISC_BLOCK_TYPE_CALL)
	{
		int out = -1;
		int rc = phone_misc_block_find(m_handle, type, number, &out);
		EXPECT_GE(rc, 0) << number;
		EXPECT_EQ(rc, out);
		return rc > 0;
	}
	int add(const char* number) { return phone_misc_block_add(m_handle, PHONE_MISC_BLOCK_TYPE_CALL, number); }
	int remove(const char* number) { return phone_misc_block_remove(m_handle, PHONE_MISC_BLOCK_TYPE_CALL, number); }

	ct::test::TempDataDir m_dir;
	ct::test::EcoreScope m_ecore;
	phone_misc_h m_handle = nullptr;
};

void countCb(void* data)
{
	++*static_cast<int*>(data);
}

void appendNumber(const char* number, void* data)
{
	static_cast<std::vector<std::string>*>(data)->push_back(number);
}

} // namespace

TEST_F(CallBlock, NumbersMatchWhateverTheirFormattingSurviveReconnectAndAFullDiskChangesNothing)
{
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, add("+1 (555) 010-2000"));
	// Only a leading '+' counts; without it the number is another one.
	for (auto [number, blocked] : { std::pair{ "+15550102000", true }, { " +1-555-010-2000", true },
			 { "15550102000", false }, { "1+5550102000", false } })
		EXPECT_EQ(blocked, isBlocked(number)) << number;
	// The same number written with dots is a duplicate.
	EXPECT_EQ(PHONE_MISC_ERROR_ALREADY_EXISTS, add("+1.555.010.2000"));
	// The message block list is separate from the call list.
	EXPECT_FALSE(isBlocked("+15550102000", PHONE_MISC_BLOCK_TYPE_MESSAGE)) << "a list of its own";
	EXPECT_EQ(PHONE_MISC_ERROR_NONE, remove("+1 555-010-2000"));
	EXPECT_FALSE(isBlocked("+15550102000"));
	EXPECT_EQ(PHONE_MISC_ERROR_NO_DATA, remove("+15550102000"));

	ASSERT_EQ(PHONE_MISC_ERROR_NONE, add("0102 345"));
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, add("+44 20 7946 0000"));
	{
		// The first write fails, so both the add and the remove report NO_SPACE; after the
		// reconnect the list shows "222" was not added and "0102345" was not removed.
		ct::db::ScopedWriteFailure diskFull(1);
		EXPECT_EQ(PHONE_MISC_ERROR_NO_SPACE, add("222"));
		EXPECT_EQ(PHONE_MISC_ERROR_NO_SPACE, remove("0102345"));
	}
	phone_misc_disconnect(m_handle);
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_connect(&m_handle));
	std::vector<std::string> numbers;
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_block_foreach(m_handle, PHONE_MISC_BLOCK_TYPE_CALL, appendNumber, &numbers));
	// Numbers are stored without their formatting, and the remove above left exactly these two.
	EXPECT_EQ((std::vector<std::string>{ "+442079460000", "0102345" }), numbers);
}

TEST_F(CallBlock, ChangesCallBackOnTheMainLoopAndACallbackMayDisconnect)
{
	int calls = 0, otherCalls = 0;
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_add_block_db_change_cb(m_handle, countCb, &otherCalls));
	// Adding the same callback again replaces its data.
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_add_block_db_change_cb(m_handle, countCb, &calls));
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, add("333"));
	// The add's callback has not run yet; it runs once the loop is pumped.
	EXPECT_EQ(0, calls);
	ASSERT_TRUE(ct::test::pumpUntil([&] { return calls == 1; }));
	EXPECT_EQ(PHONE_MISC_ERROR_ALREADY_EXISTS, add("333")) << "a write that changes nothing calls nobody";
	ct::test::pumpFor(0.3);
	EXPECT_EQ(1, calls);
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_remove_block_db_change_cb(m_handle, countCb));
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, remove("333"));
	ct::test::pumpFor(0.3);
	// After the callback is removed, the remove of "333" calls nobody.
	EXPECT_EQ(1, calls);
	EXPECT_EQ(0, otherCalls);

	struct {
		phone_misc_h handle = nullptr;
		int calls = 0;
	} state;
	int later = 0;
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_connect(&state.handle));
	// This callback disconnects the very handle that called it.
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_add_block_db_change_cb(state.handle, [](void* data) {
		auto* self = static_cast<decltype(state)*>(data);
		self->calls++;
		phone_misc_disconnect(self->handle);
	}, &state));
	// A second callback on the same handle, which must not run once the first has disconnected.
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_add_block_db_change_cb(state.handle, countCb, &later));
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_block_add(state.handle, 1, "444"));
	ASSERT_TRUE(ct::test::pumpUntil([&] { return state.calls == 1; }));
	ct::test::pumpFor(0.2);
	EXPECT_EQ(0, later);
	// The block written just before the disconnect is still seen through the main handle.
	EXPECT_TRUE(isBlocked("444"));
}
