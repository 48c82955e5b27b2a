#include "HostFlow.h"

#include "CanvasPng.h"
#include "ContactsCommon.h"
#include "CtView.h"
#include "EflEnvironment.h"

#include <cstdlib>
#include <filesystem>

namespace ct::test {

namespace {
const bool kEflRegistered = EflEnvironment::registerOnce();
}

void HostFlow::SetUp()
{
	(void)kEflRegistered;
	// The demo device offers profile sharing, as the host's main does.
	setenv("CONTACTS_FEATURES", "13", 1);
	m_data = std::make_unique<TempDataDir>();
	CtView::changeLanguage("en_US.UTF-8");
	m_app = std::make_unique<demo::DemoApp>(demo::DemoOptions{});
	ASSERT_TRUE(m_app->start());
	m_hands = std::make_unique<PointerDriver>(m_app->window());
	m_hands->pump().untilIdle();
}

void HostFlow::TearDown()
{
	m_hands.reset();
	m_app.reset();
	m_data.reset();
}

std::string HostFlow::tr(const char* id)
{
	return ContactsCommon::translate(id);
}

void HostFlow::shot(const std::string& name)
{
	const char* bin = getenv("CONTACTS_TEST_BIN_DIR");
	std::string dir = std::string(bin ? bin : ".") + "/out/flows";
	std::error_code ec;
	std::filesystem::create_directories(dir, ec);
	ct::platform::saveCanvasPng(m_app->window(), dir + "/" + name + ".png");
}

std::string HostFlow::seenText()
{
	std::string all;
	for (const DrawnText& t : screen().seen())
		all += "  [" + std::to_string(t.x) + "," + std::to_string(t.y) + " " + std::to_string(t.w) + "x" + std::to_string(t.h) + "] " + t.text + "\n";
	return all;
}

} // namespace ct::test
