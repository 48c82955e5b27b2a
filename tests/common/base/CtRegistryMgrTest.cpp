/*
 * Tests CtRegistryMgr: several vconf listeners on one key, each with its own data, and their
 * removal; and the change signal, including a listener that removes itself while the signal is
 * raised.
 */
#include "LogSink.h"
#include "../CommonTestSupport.h"

using ct::test::pumpUntil;

namespace {

// Keeps every changed key name and the last int value.
struct Seen {
	std::vector<std::string> keys;
	int intValue = -1;
};

void onChanged(keynode_t* node, void* data)
{
	auto* seen = static_cast<Seen*>(data);
	seen->keys.push_back(vconf_keynode_get_name(node));
	seen->intValue = vconf_keynode_get_int(node);
}

using CtRegistryMgrTest = ct::test::LoopTest;

} // namespace

TEST_F(CtRegistryMgrTest, SeveralListenersOfOneKeyEachGetTheirOwnData)
{
	CtRegistryMgr* registry = CtRegistryMgr::getInstance();
	Seen first, second;
	ASSERT_EQ(0, registry->registerVconfChangedCb(VCONFKEY_SETAPPL_PSMODE, onChanged, &first));
	// The same callback with different data counts as a second listener.
	ASSERT_EQ(0, registry->registerVconfChangedCb(VCONFKEY_SETAPPL_PSMODE, onChanged, &second));
	EXPECT_EQ(2u, registry->getVconfListenerCount(VCONFKEY_SETAPPL_PSMODE));

	ASSERT_EQ(0, vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 1));
	EXPECT_TRUE(pumpUntil([&] { return !first.keys.empty() && !second.keys.empty(); }));
	EXPECT_EQ(1, first.intValue);
	EXPECT_EQ(VCONFKEY_SETAPPL_PSMODE, second.keys.at(0));

	EXPECT_EQ(0, registry->unRegisterVconfChangedCb(VCONFKEY_SETAPPL_PSMODE, onChanged, &first));
	// A second removal of the same pair fails.
	EXPECT_NE(0, registry->unRegisterVconfChangedCb(VCONFKEY_SETAPPL_PSMODE, onChanged, &first));
	ASSERT_EQ(0, vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0));
	EXPECT_TRUE(pumpUntil([&] { return second.keys.size() == 2; }));
	// The removed listener still holds only the first change.
	EXPECT_EQ(1u, first.keys.size());
	EXPECT_EQ(0, registry->unRegisterVconfChangedCb(VCONFKEY_SETAPPL_PSMODE, onChanged, &second));
	EXPECT_EQ(0u, registry->getVconfListenerCount(VCONFKEY_SETAPPL_PSMODE));
	// A null key is refused.
	EXPECT_NE(0, registry->registerVconfChangedCb(nullptr, onChanged, nullptr));
}

TEST_F(CtRegistryMgrTest, ChangeSignalReachesListenersUntilRemoved)
{
	CtRegistryMgr* registry = CtRegistryMgr::getInstance();
	std::vector<std::pair<int, int>> got;
	int selfRemoving = 0;
	int id = registry->addChangeListener([&](ctRegistryKey key, int value) { got.emplace_back(key, value); });
	// selfRemoving is captured by reference, so the lambda reads the id assigned after
	// addChangeListener returns.
	selfRemoving = registry->addChangeListener([&](ctRegistryKey, int) {
		registry->removeChangeListener(selfRemoving);
	});
	EXPECT_GT(id, 0);
	EXPECT_NE(id, selfRemoving);

	registry->raiseChangeSignal(CT_REGISTRY_KEY_PERSON_DELETED, 42);
	registry->raiseChangeSignal(CT_REGISTRY_KEY_PROFILE_SHARING_STATE, 2);
	const std::vector<std::pair<int, int>> expected{{2, 42}, {14, 2}};
	// Both signals reach the first listener, even though the other listener removed itself during
	// the first one.
	EXPECT_EQ(expected, got);

	registry->removeChangeListener(id);
	// A second removal of the same id has no effect, and no later signal is recorded.
	registry->removeChangeListener(id);
	registry->raiseChangeSignal(CT_REGISTRY_KEY_FAVORITE_CHANGED, 1);
	EXPECT_EQ(expected, got);
}
