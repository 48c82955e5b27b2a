// The light overlay theme without its file: screens keep the toolkit's look.
// (That screens take the light look is checked by the form's control test;
// how every screen and popup looks in it, by the screens' check.)
#include "CtLightTheme.h"
#include "../CommonTestSupport.h"
#include "ScreenHarness.h"

using namespace ct::test;

TEST(LightTheme, MissingOverlayKeepsTheDefaultLook)
{
	CtLightTheme::remove();
	EnvScope noResources("CONTACTS_RES_DIR", "/nonexistent-res");
	EXPECT_FALSE(CtLightTheme::apply());
	EXPECT_FALSE(CtLightTheme::isApplied());
	EXPECT_TRUE(ScreenHarness::logContains("contacts/light.edj is missing"));
}
