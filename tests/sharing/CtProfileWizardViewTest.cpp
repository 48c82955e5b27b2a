// The profile wizard: the steps back (and out from the first), the
// sign-up on the first step and all four fields shared on the last.
#include "SharingScreenTest.h"

#include "CtContactsAgentMgr.h"
#include "CtEsuAgentMgr.h"
#include "CtProfileSettingKeys.h"
#include "CtProfileWizardView.h"

using namespace ct::test;

class CtProfileWizardViewTest : public SharingScreenTest {
protected:
	CtProfileWizardView* show(bool signedUp = true)
	{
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
	static std::vector<bool> sharedFields()
	{
		std::vector<bool> shared;
		for (int p = CT_PROFILE_PROPERTY_EMAIL; p < CT_PROFILE_PROPERTY_MAX; ++p)
			shared.push_back(CtContactsAgentMgr::getInstance()->getProfileProperty(static_cast<CtProfileProperty>(p)));
		return shared;
	}
	// Answers the sign-up application's launch with `result`.
	ct::appcontrol::Registration answerSignUp(app_control_result_e result)
	{
		return ct::appcontrol::registerAppHandler(CtEsuAgentMgr::kSignUpAppId,
			[result](app_control_h, const ct::appcontrol::Reply& reply) {
				reply(nullptr, result);
				return 0;
			});
	}
};

// The steps forward, their texts and the profile type chosen on the way are
// walked as a person does in MyProfileFlow; here the way back.
TEST_F(CtProfileWizardViewTest, BackGoesOneStepBackAndLeavesFromTheFirst)
{
	CtProfileWizardView* view = show();
	next(view);
	next(view);
	ASSERT_EQ(3, view->getStep());
	for (int step : {2, 1}) {
		back();
		ASSERT_EQ(1, m_screen->viewCount());
		EXPECT_EQ(step, view->getStep());
	}
	EXPECT_STREQ("Self-promotion made easy", view->getTitleAreaText());
	EXPECT_EQ(nullptr, view->getGenlist());
	back();
	EXPECT_EQ(0, m_screen->viewCount());
}

TEST_F(CtProfileWizardViewTest, FirstStepWaitsForTheSignUp)
{
	struct Case {
		app_control_result_e result;
		int step;
	};
	for (const Case& c : {Case{APP_CONTROL_RESULT_CANCELED, 1}, Case{APP_CONTROL_RESULT_SUCCEEDED, 2}}) {
		SCOPED_TRACE(c.result);
		ct::appcontrol::Registration signUp = answerSignUp(c.result);
		CtProfileWizardView* view = show(false);
		next(view);
		EXPECT_TRUE(m_screen->pumpUntil([&] { return view->getStep() == c.step; }));
		m_screen->pumpFor(0.2);
		EXPECT_EQ(c.step, view->getStep());
		view->destroy();
		m_screen->pumpUntilIdle();
	}
}

TEST_F(CtProfileWizardViewTest, LastStepSharesAllFourFieldsWhicheverWereOff)
{
	for (int p = CT_PROFILE_PROPERTY_EMAIL; p < CT_PROFILE_PROPERTY_MAX; ++p)
		CtContactsAgentMgr::getInstance()->setProfileProperty(static_cast<CtProfileProperty>(p), p == 1);
	CtProfileWizardView* view = show();
	next(view);
	EXPECT_EQ((std::vector<bool>{false, true, false, false}), sharedFields());
	next(view);
	EXPECT_EQ((std::vector<bool>{true, true, true, true}), sharedFields());
	auto options = rows(view->getGenlist());
	ASSERT_EQ(6u, options.size()) << "group title, explanation and four fields";
	for (size_t i = 2; i < options.size(); ++i)
		EXPECT_TRUE(isOn(options[i]->getHeldContent("elm.icon.2"))) << i;
	EXPECT_TRUE(toggle(options[2]->getHeldContent("elm.icon.2")));
	m_screen->pumpUntilIdle();
	EXPECT_EQ((std::vector<bool>{false, true, true, true}), sharedFields()) << "the user may turn a field off";
}
