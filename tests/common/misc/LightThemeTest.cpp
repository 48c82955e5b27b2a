// The light overlay theme over the toolkit's own title bar. (That screens take
// the light look is checked by the form's control test; how every screen and
// popup reads in it, by the screens' check.)
#include "CtLightTheme.h"
#include "../CommonTestSupport.h"
#include "ScreenHarness.h"

#include <Ecore_Evas.h>

using namespace ct::test;

namespace {

int lumaAt(Evas_Object* win, int x, int y)
{
	Ecore_Evas* ee = ecore_evas_ecore_evas_get(evas_object_evas_get(win));
	int w = 0;
	ecore_evas_geometry_get(ee, nullptr, nullptr, &w, nullptr);
	unsigned int argb = static_cast<const unsigned int*>(ecore_evas_buffer_pixels_get(ee))[y * w + x];
	return (((argb >> 16) & 0xff) * 299 + ((argb >> 8) & 0xff) * 587 + (argb & 0xff) * 114) / 1000;
}

// A screen that loads no application theme.
class PlainView : public app_assist::WView {
protected:
	Evas_Object* onCreate(Evas_Object* parent, void*) override { return elm_box_add(parent); }
};

} // namespace

TEST(LightTheme, TheTitleBarLooksLightUnlessTheOverlayIsMissing)
{
	CtLightTheme::remove();
	{
		ScreenHarness screen(360, 640);
		ASSERT_TRUE(screen.push(new PlainView));
		EXPECT_LT(lumaAt(screen.win(), 180, 5), 100) << "the toolkit's own title bar";
	}
	ASSERT_TRUE(CtLightTheme::apply());
	ScreenHarness screen(360, 640);
	ASSERT_TRUE(screen.push(new PlainView));
	screen.pumpUntilIdle();
	EXPECT_GT(lumaAt(screen.win(), 180, 5), 200);
	CtLightTheme::remove();
	EXPECT_FALSE(CtLightTheme::isApplied());

	// A missing overlay keeps the default look.
	EnvScope noResources("CONTACTS_RES_DIR", "/nonexistent-res");
	EXPECT_FALSE(CtLightTheme::apply());
	EXPECT_FALSE(CtLightTheme::isApplied());
}
