// contacts-ctl sharing [show] | network up|down | sim 1|2 in|out
//
// The outside state the profile-sharing screens react to: the data network
// and the SIM cards, and the sharing settings the contacts agent keeps.
#include "CtlCommand.h"
#include "CtlText.h"

#include "CtProfileSettingKeys.h"

#include "app_preference.h"
#include "vconf.h"

#include <cstdio>
#include <string>

namespace {

using namespace ct::ctl;

const char kName[] = "sharing";
// Read by the screens' network check; connected unless set to 0.
const char kNetworkKey[] = "memory/network/status";
const char* const kSimPowerKeys[] = {"db/telephony/sim_power_state1", "db/telephony/sim_power_state2"};
const char* const kFieldNames[] = {"email", "organisation", "address", "birthday"};

// Reads the settings; a setting never made reads as its default, but a store
// that cannot be read fails the whole answer rather than showing defaults.
class SettingsReader {
public:
	int vconfInt(const char* key, int fallback)
	{
		int value = fallback;
		int rc = vconf_get_int(key, &value);
		if (rc == VCONF_ERROR_WRONG_TYPE)
			rc = vconf_get_bool(key, &value);
		return __keep(rc == VCONF_OK || rc == VCONF_ERROR_FILE_NO_ENT ? 0 : rc, value, fallback);
	}
	int prefInt(const char* key, int fallback)
	{
		int value = fallback;
		int rc = preference_get_int(key, &value);
		return __keep(rc == PREFERENCE_ERROR_NONE || rc == PREFERENCE_ERROR_NO_KEY ? 0 : rc, value, fallback);
	}
	bool prefFlag(const std::string& key)
	{
		bool on = false;
		int rc = preference_get_boolean(key.c_str(), &on);
		return __keep(rc == PREFERENCE_ERROR_NONE || rc == PREFERENCE_ERROR_NO_KEY ? 0 : rc, on, false);
	}
	// Why the first read failed; empty when none did.
	const std::string& failure() const { return m_failure; }

private:
	int __keep(int rc, int value, int fallback)
	{
		if (rc != 0 && m_failure.empty())
			m_failure = failureReason(rc);
		return rc == 0 ? value : fallback;
	}

	std::string m_failure;
};

int show()
{
	SettingsReader read;
	std::string fields;
	for (int i = 0; i < 4; ++i) {
		if (read.prefFlag(CT_PREF_PROFILE_PROPERTY_PREFIX + std::to_string(i)))
			fields += (fields.empty() ? "" : ",") + std::string(kFieldNames[i]);
	}
	bool sharing = read.prefFlag(CT_PREF_PROFILE_SHARING_STATUS);
	bool network = read.vconfInt(kNetworkKey, 1);
	bool sim1 = read.vconfInt(kSimPowerKeys[0], 0);
	bool sim2 = read.vconfInt(kSimPowerKeys[1], 0);
	int type = read.prefInt(CT_PREF_PROFILE_TYPE, 0);
	int privacy = read.prefInt(CT_PREF_PROFILE_PRIVACY_LEVEL, 1);
	if (!read.failure().empty())
		return fail("reading the sharing settings failed: " + read.failure());
	printf("sharing=%s network=%s sim1=%s sim2=%s type=%s privacy=%d fields=%s\n", sharing ? "on" : "off",
		network ? "up" : "down", sim1 ? "in" : "out", sim2 ? "in" : "out", type == 1 ? "business" : "personal",
		privacy, fields.empty() ? "none" : fields.c_str());
	return kExitOk;
}

int setVconf(const char* key, int value)
{
	int rc = vconf_set_int(key, value);
	return rc == VCONF_OK ? kExitOk : storeFailure(std::string("setting ") + key, rc);
}

int run(const Args& args)
{
	if (args.empty() || (args.size() == 1 && args[0] == "show"))
		return show();
	if (args.size() == 2 && args[0] == "network" && (args[1] == "up" || args[1] == "down"))
		return setVconf(kNetworkKey, args[1] == "up" ? 1 : 0);
	if (args.size() == 3 && args[0] == "sim" && (args[1] == "1" || args[1] == "2")
			&& (args[2] == "in" || args[2] == "out"))
		return setVconf(kSimPowerKeys[args[1] == "2"], args[2] == "in" ? 1 : 0);
	return usageError(kName, "bad sharing arguments");
}

CtlCommandRegistration registration{{kName,
	"sharing [show]\n"
	"sharing network up|down\n"
	"sharing sim 1|2 in|out",
	run}};

} // namespace
