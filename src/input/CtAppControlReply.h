#ifndef _CT_APP_CONTROL_REPLY_H_
#define _CT_APP_CONTROL_REPLY_H_

#include <app_control.h>

#include <string>

// What another application answered with, read as texts.
class CtAppControlReply {
public:
	// The text extra `key` of `reply` (empty when there is none or no reply).
	static std::string text(app_control_h reply, const char* key);
	// The first value of the array extra `key`, or its text when it is no
	// array (empty when there is neither or no reply).
	static std::string first(app_control_h reply, const char* key);
};

#endif
