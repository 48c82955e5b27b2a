/*
 * Builds a launch request as another application would send one: an app control carrying the given
 * key/value extras, with the demo's caller id, destroyed together with the object.
 */
#include "DemoLaunchRequest.h"

#include "ContactsDebug.h"

namespace ct::demo {

DemoLaunchRequest::DemoLaunchRequest(const std::vector<std::pair<std::string, std::string>>& extras)
{
	int err = app_control_create(&m_request.appControl);
	if (err != APP_CONTROL_ERROR_NONE) {
		WFAILED("app_control_create", err);
		// A null handle records the failure, so the destructor skips app_control_destroy.
		m_request.appControl = nullptr;
		return;
	}
	for (const auto& [key, value] : extras)
		app_control_add_extra_data(m_request.appControl, key.c_str(), value.c_str());
	m_request.callerAppId = "contacts-demo";
}

DemoLaunchRequest::~DemoLaunchRequest()
{
	if (m_request.appControl)
		app_control_destroy(m_request.appControl);
}

} // namespace ct::demo
