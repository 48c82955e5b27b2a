// contacts-ctl pref get|set|remove|list
#include "CtlCommand.h"
#include "CtlText.h"
#include "CtlTypedValue.h"

#include "app_preference.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace ct::ctl;

const char kName[] = "pref";

// The preference API has no type query: each type is tried in turn, as long
// as the answer is "another type". A missing key and a store that cannot be
// read are told apart.
int printValue(const std::string& key)
{
	const char* k = key.c_str();
	bool flag = false;
	int number = 0;
	double real = 0;
	char* text = nullptr;
	// For an int key, the boolean read answers INVALID_PARAMETER, the int read succeeds and the
	// chain stops. For a missing key, the first read answers NO_KEY, so no other type is tried.
	int rc = preference_get_boolean(k, &flag);
	if (rc == PREFERENCE_ERROR_NONE)
		printf("%s\n", flag ? "true" : "false");
	if (rc == PREFERENCE_ERROR_INVALID_PARAMETER && (rc = preference_get_int(k, &number)) == PREFERENCE_ERROR_NONE)
		printf("%d\n", number);
	if (rc == PREFERENCE_ERROR_INVALID_PARAMETER && (rc = preference_get_double(k, &real)) == PREFERENCE_ERROR_NONE)
		printf("%g\n", real);
	if (rc == PREFERENCE_ERROR_INVALID_PARAMETER && (rc = preference_get_string(k, &text)) == PREFERENCE_ERROR_NONE)
		printf("%s\n", text);
	// text starts null, so this free is valid on every path.
	free(text);
	if (rc == PREFERENCE_ERROR_NO_KEY)
		return notFound("no such preference: " + key);
	return rc == PREFERENCE_ERROR_NONE ? kExitOk : storeFailure("pref get " + key, rc);
}

int setValue(const std::string& key, const std::string& type, const std::string& text)
{
	const char* k = key.c_str();
	// The lambdas capture the key's character pointer, which stays valid because key outlives the
	// setTypedValue call that uses them.
	TypedSetters setters = {
		[k](int v) { return preference_set_int(k, v); },
		[k](bool v) { return preference_set_boolean(k, v); },
		[k](double v) { return preference_set_double(k, v); },
		[k](const char* v) { return preference_set_string(k, v); },
	};
	// PREFERENCE_ERROR_NONE is the success code that setTypedValue compares each setter's result
	// against.
	return setTypedValue(kName, "pref set " + key, type, text, setters, PREFERENCE_ERROR_NONE);
}

int run(const Args& args)
{
	// Each verb needs an exact argument count: two for get and remove, four for set. Anything else
	// is a usage error.
	if (args.size() == 2 && args[0] == "get")
		return printValue(args[1]);
	if (args.size() == 4 && args[0] == "set")
		return setValue(args[1], args[2], args[3]);
	if (args.size() == 2 && args[0] == "remove") {
		int rc = preference_remove(args[1].c_str());
		if (rc == PREFERENCE_ERROR_NO_KEY)
			return notFound("no such preference: " + args[1]);
		return rc == PREFERENCE_ERROR_NONE ? kExitOk : storeFailure("pref remove " + args[1], rc);
	}
	return usageError(kName, "bad pref arguments");
}

CtlCommandRegistration registration{{kName,
	"pref get KEY\n"
	"pref set KEY int|bool|double|string VALUE\n"
	"pref remove KEY",
	run}};

} // namespace
