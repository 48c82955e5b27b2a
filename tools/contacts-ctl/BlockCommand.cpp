// contacts-ctl block add|remove|check|list
#include "CtlCommand.h"
#include "CtlText.h"

#include "phone_misc.h"

#include <cstdio>

namespace {

using namespace ct::ctl;

const char kName[] = "block";

// Holds one call-block service handle for the length of the command. The handle is disconnected
// only when connect filled it in, and status() must be checked before the handle is used.
class Connection {
public:
	Connection() { m_status = phone_misc_connect(&m_handle); }
	~Connection()
	{
		if (m_handle)
			phone_misc_disconnect(m_handle);
	}
	Connection(const Connection&) = delete;
	Connection& operator=(const Connection&) = delete;

	int status() const { return m_status; }
	phone_misc_h handle() const { return m_handle; }

private:
	phone_misc_h m_handle = nullptr;
	int m_status;
};

// Callback for the list walk: prints each blocked number on its own line.
void printNumber(const char* number, void*)
{
	printf("%s\n", number);
}

int change(const Connection& connection, const std::string& verb, const std::string& number)
{
	// Known errors get their own messages: adding a number twice, removing one that is not on the
	// list, or text the service rejects as a number (a usage error, exit 2).
	int rc = verb == "add"
		? phone_misc_block_add(connection.handle(), PHONE_MISC_BLOCK_TYPE_CALL, number.c_str())
		: phone_misc_block_remove(connection.handle(), PHONE_MISC_BLOCK_TYPE_CALL, number.c_str());
	if (rc == PHONE_MISC_ERROR_ALREADY_EXISTS)
		return fail(number + " is already blocked");
	if (rc == PHONE_MISC_ERROR_NO_DATA)
		return fail(number + " is not blocked");
	if (rc == PHONE_MISC_ERROR_INVALID_PARAMETER)
		return usageError(kName, "'" + number + "' is not a phone number");
	return rc == PHONE_MISC_ERROR_NONE ? kExitOk : storeFailure("block " + verb, rc);
}

int check(const Connection& connection, const std::string& number)
{
	// A negative result is a store error. Otherwise a positive result means the number is on the
	// call-block list, and zero means it is not.
	int rc = phone_misc_block_find(connection.handle(), PHONE_MISC_BLOCK_TYPE_CALL, number.c_str(), nullptr);
	if (rc < 0)
		return storeFailure("block check", rc);
	printf("%s\n", rc > 0 ? "blocked" : "not blocked");
	return kExitOk;
}

int run(const Args& args)
{
	// The argument shape is decided before connecting, so a bad call never opens the store.
	bool isChange = args.size() == 2 && (args[0] == "add" || args[0] == "remove");
	bool isCheck = args.size() == 2 && args[0] == "check";
	bool isList = args.size() == 1 && args[0] == "list";
	if (!isChange && !isCheck && !isList)
		return usageError(kName, "bad block arguments");
	Connection connection;
	if (connection.status() != PHONE_MISC_ERROR_NONE)
		return storeFailure("opening the call-block list", connection.status());
	if (isList)
		return phone_misc_block_foreach(connection.handle(), PHONE_MISC_BLOCK_TYPE_CALL, printNumber, nullptr)
			== PHONE_MISC_ERROR_NONE ? kExitOk : fail("block list failed");
	return isCheck ? check(connection, args[1]) : change(connection, args[0], args[1]);
}

CtlCommandRegistration registration{{kName,
	"block add|remove|check NUMBER\n"
	"block list",
	run}};

} // namespace
