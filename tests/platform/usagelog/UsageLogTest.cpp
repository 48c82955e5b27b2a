/*
 * Exercises the usage-log manager through its C interface, using a temporary data folder. It
 * inserts one feature record and one status record, then forces a write to fail as a full disk and
 * sends several refused arguments. After destroying the handle it reads the stored rows back and
 * expects exactly the two good records, in order, with their ids and with timestamps no earlier
 * than the test's start. Last, it makes the data folder unusable and expects creation to fail and
 * leave a null handle.
 */
#include "velmora_log_manager.h"

#include "../vconf/StoreTestSupport.h"
#include "SqliteFaultInjector.h"
#include "UsageLog.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <memory>

namespace {

struct BundleDeleter { void operator()(bundle* b) const { bundle_free(b); } };
using BundlePtr = std::unique_ptr<bundle, BundleDeleter>;

// Every record carries the same app_id; a null feature leaves the feature key out entirely, so the
// test can check that such a record is refused.
BundlePtr makeRecord(const char* feature, const char* extra = nullptr)
{
	BundlePtr b(bundle_create());
	bundle_add_str(b.get(), "app_id", "org.example.contacts");
	if (feature)
		bundle_add_str(b.get(), "feature", feature);
	if (extra)
		bundle_add_str(b.get(), "extra", extra);
	return b;
}

} // namespace

TEST(UsageLog, RecordsAreAppendedBadOnesRefusedAndAFullDiskLosesNoEarlierRecord)
{
	ct::test::TempDataDir dir;
	// g_get_real_time counts microseconds, so dividing by 1000 gives milliseconds, the unit
	// compared with each row's timeMs.
	int64_t before = g_get_real_time() / 1000;
	velmora_log_manager_h handle = nullptr;
	ASSERT_EQ(0, velmora_log_manager_create(&handle));
	int firstId = 0, secondId = 0;
	ASSERT_EQ(0, velmora_log_manager_insert(handle, USAGE_LOG_FEATURE_URI, makeRecord("CT09").get(), 0, 0, &firstId));
	BundlePtr status = makeRecord("CT12", "Profile sharing");
	bundle_add_str(status.get(), "value", "on");
	ASSERT_EQ(0, velmora_log_manager_insert(handle, USAGE_LOG_STATUS_URI, status.get(), 0, 0, &secondId));
	{
		// The insert refused inside this scope must not disturb the two rows already written,
		// which the read-back below checks.
		ct::db::ScopedWriteFailure diskFull(1);
		EXPECT_EQ(VELMORA_LOG_MANAGER_ERROR_NO_SPACE,
			velmora_log_manager_insert(handle, USAGE_LOG_FEATURE_URI, makeRecord("CT02").get(), 0, 0, nullptr));
	}
	const int invalid = VELMORA_LOG_MANAGER_ERROR_INVALID_PARAMETER;
	auto good = makeRecord("CT09");
	// One character longer than 4096.
	std::string huge(4097, 'x');
	EXPECT_EQ(invalid, velmora_log_manager_insert(nullptr, USAGE_LOG_FEATURE_URI, good.get(), 0, 0, nullptr));
	for (const char* uri : { static_cast<const char*>(nullptr), "content://elsewhere" })
		EXPECT_EQ(invalid, velmora_log_manager_insert(handle, uri, good.get(), 0, 0, nullptr));
	// A null bundle, a record without a feature, an extra holding the byte string and an oversized
	// extra must each be refused.
	for (const BundlePtr& bad : { BundlePtr(), makeRecord(nullptr), makeRecord("CT09", "\xff\xfe"), makeRecord("CT09", huge.c_str()) })
		EXPECT_EQ(invalid, velmora_log_manager_insert(handle, USAGE_LOG_FEATURE_URI, bad.get(), 0, 0, nullptr));
	EXPECT_EQ(invalid, velmora_log_manager_create(nullptr));
	EXPECT_EQ(invalid, velmora_log_manager_destroy(nullptr));
	velmora_log_manager_destroy(handle);

	std::string rows;
	for (const auto& r : ct::usagelog::records()) {
		rows += std::to_string(r.id) + "|" + r.uri + "|" + r.appId + "|" + r.feature + "|" + r.extra + "|" + r.value + "\n";
		EXPECT_GE(r.timeMs, before);
	}
	// The first record has no extra and no value, so its row ends in two empty fields: "…|CT09||".
	EXPECT_EQ(std::to_string(firstId) + "|" USAGE_LOG_FEATURE_URI "|org.example.contacts|CT09||\n" + std::to_string(secondId)
		+ "|" USAGE_LOG_STATUS_URI "|org.example.contacts|CT12|Profile sharing|on\n", rows);

	ct::test::UnusableDataDir unusable(dir);
	// A non-null value, so the check below shows that a failed create writes null back into the
	// handle.
	handle = reinterpret_cast<velmora_log_manager_h>(0x1);
	EXPECT_EQ(VELMORA_LOG_MANAGER_ERROR_PERMISSION_DENIED, velmora_log_manager_create(&handle));
	EXPECT_EQ(nullptr, handle);
}
