// The profile wizard: the steps back (and out from the first) and the
// sign-up on the first step; the steps forward are MyProfileFlow's.
#include "SharingScreenTest.h"

#include "CtEsuAgentMgr.h"
#include "CtProfileSettingKeys.h"
#include "CtProfileWizardView.h"

using namespace ct::test;

// Each test pushes a new wizard with show(), which stores the sign-up status before the view
// exists, then drives it with next() and back(). Every helper runs the loop until idle, so the
// step and view count read afterwards reflect a finished transition.
class CtProfileWizardViewTest : public SharingScreenTest {
protected:
	CtProfileWizardView* show(bool signedUp = true)
	{
		// The status is written before the view is created, so it is already in place whenever the
		// view reads it; show(false) leaves the user not signed up.
		preference_set_int(CT_PREF_EASY_SIGNUP_STATUS, signedUp ? 1 : 0);
		auto* view = new CtProfileWizardView();
		EXPECT_TRUE(m_screen->push(view));
		m_screen->pumpUntilIdle();
		return view;
	}
	void next(CtProfileWizardView* view)
	{
		EXPECT_TRUE(ScreenHarness::click(view->getNextButton()));
		m_screen->pumpUntilIdle();
	}
	void back()
	{
		m_screen->sendBackKey();
		m_screen->pumpUntilIdle();
	}
};

TEST_F(CtProfileWizardViewTest, BackGoesOneStepBackAndLeavesFromTheFirst)
{
	CtProfileWizardView* view = show();
	next(view);
	next(view);
	ASSERT_EQ(3, view->getStep());
	// Two back presses walk step 3 to 2 to 1, and the wizard stays the only view, so the steps
	// change in place rather than as pushed screens.
	for (int step : {2, 1}) {
		back();
		ASSERT_EQ(1, m_screen->viewCount());
		EXPECT_EQ(step, view->getStep());
	}
	EXPECT_STREQ("Self-promotion made easy", view->getTitleAreaText());
	EXPECT_EQ(nullptr, view->getGenlist());
	// Back on the first step closes the wizard itself, leaving no view.
	back();
	EXPECT_EQ(0, m_screen->viewCount());
}

TEST_F(CtProfileWizardViewTest, FirstStepWaitsForTheSignUp)
{
	// A cancelled sign-up reply keeps the wizard on step 1, and a successful one moves it to step
	// 2.
	for (auto [result, step] : {std::pair{APP_CONTROL_RESULT_CANCELED, 1}, {APP_CONTROL_RESULT_SUCCEEDED, 2}}) {
		SCOPED_TRACE(result);
		auto signUp = ct::appcontrol::registerAppHandler(CtEsuAgentMgr::kSignUpAppId,
			[result = result](app_control_h, const ct::appcontrol::Reply& reply) { reply(nullptr, result); return 0; });
		CtProfileWizardView* view = show(false);
		next(view);
		EXPECT_TRUE(m_screen->pumpUntil([&, step = step] { return view->getStep() == step; }));
		// After the expected step is reached, another 0.2 s shows that it stays there and does not
		// move on by itself.
		m_screen->pumpFor(0.2);
		EXPECT_EQ(step, view->getStep());
		// The view is destroyed so the next round pushes a fresh wizard that is answered by the
		// other handler.
		view->destroy();
		m_screen->pumpUntilIdle();
	}
}
