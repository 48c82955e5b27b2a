/*
 * Tests CtSimMgr following the two SIM power settings: the inserted count, the SIM chosen for the
 * icon, colours out of range, and listeners attached and detached, including attachment from a
 * CtThread worker. It also checks that a CtThread deleted before its end never calls back, and
 * that the end callback may delete its own thread. Both power settings are set back to 1
 * afterwards.
 */
#include "CtSimMgr.h"
#include "CtThread.h"
#include "../CommonTestSupport.h"

#include <atomic>
#include <unistd.h>

using ct::test::pumpUntil;

namespace {

struct CountingListener : CtSimListener {
	// Counts the change notices.
	void onSimChanged() override { ++changes; }
	int changes = 0;
};

using CtSimMgrTest = ct::test::LoopTest;

} // namespace

TEST_F(CtSimMgrTest, FollowsTheSimPowerSettings)
{
	CtSimMgr* sims = CtSimMgr::getInstance();
	EXPECT_EQ(2, sims->getInsertedSimCount());
	// The icon SIM is -1 unless exactly one SIM is in: with both powered it is -1, with SIM 2 off
	// it is 0, and with none it is -1 again.
	EXPECT_EQ(-1, sims->getAvailableSimForIcon());

	CountingListener listener;
	sims->attach(&listener);
	ASSERT_EQ(0, vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE2, 0));
	EXPECT_TRUE(pumpUntil([&] { return listener.changes > 0; }));
	EXPECT_EQ(1, sims->getInsertedSimCount());
	EXPECT_EQ(0, sims->getAvailableSimForIcon());
	EXPECT_EQ(nullptr, sims->getSimColor(-1));
	// Indexes -1 and 2 lie outside the two SIMs and give no colour.
	EXPECT_EQ(nullptr, sims->getSimColor(2));

	sims->detach(&listener);
	int before = listener.changes;
	ASSERT_EQ(0, vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, 0));
	ct::test::settle(0.3);
	// After detaching, a setting change leaves the count unchanged.
	EXPECT_EQ(before, listener.changes);
	EXPECT_EQ(0, sims->getInsertedSimCount());
	EXPECT_EQ(-1, sims->getAvailableSimForIcon());
	EXPECT_FALSE(sims->isSimAvailable(7));
	vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, 1);
	vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE2, 1);
}

TEST_F(CtSimMgrTest, AListenerAttachedFromAWorkerThreadIsToldAndADeletedThreadNeverCallsBack)
{
	CountingListener listener;
	bool ended = false;
	// The end callback is seen only while the main loop is pumped.
	CtThread thread([&] { CtSimMgr::getInstance()->attach(&listener); }, [&] { ended = true; });
	ASSERT_TRUE(thread.start());
	EXPECT_TRUE(pumpUntil([&] { return ended; }));
	EXPECT_FALSE(thread.isRunning());

	ASSERT_EQ(0, vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, 0));
	EXPECT_TRUE(pumpUntil([&] { return listener.changes > 0; }));
	CtSimMgr::getInstance()->detach(&listener);
	vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, 1);

	// A thread deleted before its end never calls back.
	ended = false;
	std::atomic<bool> release{false};
	// The worker spins until release, which is set only after the thread object is deleted.
	auto waiting = std::make_unique<CtThread>([&] { while (!release) usleep(1000); }, [&] { ended = true; });
	ASSERT_TRUE(waiting->start());
	waiting.reset();
	release = true;
	ct::test::settle(0.3);
	EXPECT_FALSE(ended);

	std::unique_ptr<CtThread> selfDeleting;
	// The end callback deletes the thread that runs it.
	selfDeleting = std::make_unique<CtThread>([] {}, [&] { selfDeleting.reset(); });
	ASSERT_TRUE(selfDeleting->start());
	EXPECT_TRUE(pumpUntil([&] { return !selfDeleting; }));
}
