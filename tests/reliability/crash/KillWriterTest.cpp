// A process saving, updating, linking, unlinking and deleting contacts is
// killed with SIGKILL at random moments; after each kill the store must be
// whole and hold every write the process saw committed, and a person whose
// delete or restore was cut short is either stored or in the bin, whole.
#include "../WriterProcess.h"
#include "StoreAudit.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace ct::test {
namespace {

constexpr int kKillsInSuite = 8;
constexpr int kKillsInLongMode = 250;
constexpr int kMostMicrosecondsBeforeKill = 40000;

TEST(KillWriterTest, KilledWriterLeavesAWholeStoreWithEveryAcknowledgedWrite)
{
	TempDataDir data;
	StoreAudit audit(data.file("contacts.db"));
	std::mt19937 rng(std::random_device{}());
	int kills = 0, duringWrite = 0, cutDeletesOrRestores = 0, linkedPersonsSeen = 0;
	long long acknowledgedWrites = 0;
	for (int k = 0; k < rounds(kKillsInSuite, kKillsInLongMode); ++k) {
		WriterProcess writer({ "random", std::to_string(rng()) });
		ASSERT_TRUE(writer.started()) << WriterProcess::binary();
		ASSERT_EQ("ready", writer.readLine());
		long long lastAcknowledged = 0;
		std::string last;
		int cutPerson = 0; // the person of a delete or restore that did not finish
		auto take = [&](const std::string& line) {
			if (line.rfind("ok ", 0) == 0) {
				lastAcknowledged = std::stoll(line.substr(3));
				++acknowledgedWrites;
			}
			cutPerson = line.rfind("person ", 0) == 0 ? std::stoi(line.substr(7)) : 0;
			last = line;
		};
		// A slow machine may not finish the first write within the random
		// delay; every other kill lands after one acknowledged write.
		if (k % 2 == 1) {
			for (std::string line = writer.readLine(); !line.empty(); line = writer.readLine()) {
				take(line);
				if (line.rfind("ok ", 0) == 0)
					break;
			}
		}
		usleep(rng() % kMostMicrosecondsBeforeKill);
		writer.kill();
		for (const std::string& line : writer.readAvailable())
			take(line);
		++kills;
		duringWrite += last == "begin" || cutPerson > 0;
		if (cutPerson > 0) {
			++cutDeletesOrRestores;
			EXPECT_NE(audit.personStored(cutPerson), audit.personInBin(cutPerson))
				<< "person " << cutPerson << " after kill " << k;
		}

		std::vector<std::string> problems = audit.problems();
		EXPECT_TRUE(problems.empty()) << "after kill " << k << ": " << testing::PrintToString(problems);
		EXPECT_GE(audit.version(), lastAcknowledged) << "after kill " << k;
		linkedPersonsSeen += audit.linkedPersons();
		if (HasFailure())
			break;
	}
	printf("kills %d, of which during a write %d (a delete or restore %d); acknowledged writes %lld; "
		   "linked persons seen %d; persons at the end %d\n",
		kills, duringWrite, cutDeletesOrRestores, acknowledgedWrites, linkedPersonsSeen, audit.persons());
	EXPECT_GT(duringWrite, 0);
	EXPECT_GT(acknowledgedWrites, 0);
}

} // namespace
} // namespace ct::test
