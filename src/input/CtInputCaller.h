#ifndef _CT_INPUT_CALLER_H_
#define _CT_INPUT_CALLER_H_

#include "CtLaunchRequest.h"

#include <app_control.h>

#include <initializer_list>
#include <string>
#include <utility>

// The program that opened the contact form: what its request asks, and the
// answer it gets when the form saves or is cancelled, in the form the
// request asked for (a UI gadget result with "is_success" and "id", or an
// application-control reply carrying the person's id). Without a request
// nothing is read or sent.
class CtInputCaller {
public:
	// `request` is the host's and outlives this object; it may be null.
	explicit CtInputCaller(CtLaunchRequest* request);

	void replyEdit(bool success, int personId);
	void replyCreate(bool success, int personId);
	void replyCancelled();
	void sendUgResult(const char* key, const char* value, const char* key2 = nullptr, const char* value2 = nullptr);

	// The request's extra data `key`, or "" when there is none.
	std::string readExtra(const char* key) const;

private:
	using IdKey = std::pair<const char*, const char*>;  // operation, key of the id in the reply

	void reply(bool success, int personId, std::initializer_list<IdKey> idKeys);
	std::string readOperation() const;
	void sendAppControlReply(const char* key, const char* value, app_control_result_e result);

	CtLaunchRequest* m_request = nullptr;
};

#endif
