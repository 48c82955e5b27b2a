// A launch request as another application sends one to the library's
// screens: an app control carrying extras (such as the launch "type"), with
// no gadget to answer to. Lives as long as the screen that keeps a pointer.
#pragma once

#include <ContactsDetails.h>

#include <string>
#include <utility>
#include <vector>

namespace ct::demo {

class DemoLaunchRequest {
public:
	explicit DemoLaunchRequest(const std::vector<std::pair<std::string, std::string>>& extras);
	~DemoLaunchRequest();
	DemoLaunchRequest(const DemoLaunchRequest&) = delete;
	DemoLaunchRequest& operator=(const DemoLaunchRequest&) = delete;

	CtLaunchRequest* get() { return &m_request; }

private:
	CtLaunchRequest m_request;
};

} // namespace ct::demo
