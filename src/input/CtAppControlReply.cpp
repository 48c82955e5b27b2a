/*
 * Reads extras of an app control reply as std::string: one text, or the first value of an array
 * extra with the text as fallback, freeing every string the platform returns.
 */
#include "CtAppControlReply.h"

#include <cstdlib>

std::string CtAppControlReply::text(app_control_h reply, const char* key)
{
	char* value = nullptr;
	if (!reply || app_control_get_extra_data(reply, key, &value) != APP_CONTROL_ERROR_NONE)
		return std::string();
	std::string out = value ? value : "";
	free(value);
	return out;
}

std::string CtAppControlReply::first(app_control_h reply, const char* key)
{
	if (!reply)
		return std::string();
	char** values = nullptr;
	int count = 0;
	if (app_control_get_extra_data_array(reply, key, &values, &count) != APP_CONTROL_ERROR_NONE || !values)
		return text(reply, key);
	std::string out = count > 0 && values[0] ? values[0] : "";
	for (int i = 0; i < count; ++i)
		free(values[i]);
	free(values);
	return out;
}
