// contacts-ctl vconf get|set|unset
#include "CtlCommand.h"
#include "CtlText.h"
#include "CtlTypedValue.h"

#include "vconf.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace ct::ctl;

const char kName[] = "vconf";

// A key that is not there and a store that cannot be read are told apart.
int readFailure(const std::string& key, int rc)
{
	if (rc == VCONF_ERROR_FILE_NO_ENT)
		return notFound("no such key: " + key);
	return storeFailure("vconf get " + key, rc);
}

int printValue(const std::string& key)
{
	const char* k = key.c_str();
	int value = 0;
	double real = 0;
	int rc = VCONF_OK;
	switch (vconf_get_type(k)) {
	case VCONF_TYPE_INT:
		if ((rc = vconf_get_int(k, &value)) == VCONF_OK)
			printf("%d\n", value);
		break;
	case VCONF_TYPE_BOOL:
		if ((rc = vconf_get_bool(k, &value)) == VCONF_OK)
			printf("%s\n", value ? "true" : "false");
		break;
	case VCONF_TYPE_DOUBLE:
		if ((rc = vconf_get_dbl(k, &real)) == VCONF_OK)
			printf("%g\n", real);
		break;
	case VCONF_TYPE_STRING: {
		char* text = vconf_get_str(k);
		rc = text ? VCONF_OK : VCONF_ERROR;
		if (text)
			printf("%s\n", text);
		free(text);
		break;
	}
	default:
		// No type: the integer read tells why.
		rc = vconf_get_int(k, &value);
		if (rc == VCONF_OK || rc == VCONF_ERROR_WRONG_TYPE)
			rc = VCONF_ERROR;
	}
	return rc == VCONF_OK ? kExitOk : readFailure(key, rc);
}

int setValue(const std::string& key, const std::string& type, const std::string& text)
{
	const char* k = key.c_str();
	TypedSetters setters = {
		[k](int v) { return vconf_set_int(k, v); },
		[k](bool v) { return vconf_set_bool(k, v ? 1 : 0); },
		[k](double v) { return vconf_set_dbl(k, v); },
		[k](const char* v) { return vconf_set_str(k, v); },
	};
	return setTypedValue(kName, "vconf set " + key, type, text, setters, VCONF_OK);
}

int run(const Args& args)
{
	if (args.size() == 2 && args[0] == "get")
		return printValue(args[1]);
	if (args.size() == 4 && args[0] == "set")
		return setValue(args[1], args[2], args[3]);
	if (args.size() == 2 && args[0] == "unset") {
		int rc = vconf_unset(args[1].c_str());
		if (rc == VCONF_ERROR_FILE_NO_ENT)
			return notFound("no such key: " + args[1]);
		return rc == VCONF_OK ? kExitOk : storeFailure("vconf unset " + args[1], rc);
	}
	return usageError(kName, "bad vconf arguments");
}

CtlCommandRegistration registration{{kName,
	"vconf get KEY\n"
	"vconf set KEY int|bool|double|string VALUE\n"
	"vconf unset KEY",
	run}};

} // namespace
