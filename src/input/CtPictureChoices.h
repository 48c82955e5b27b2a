#ifndef _CT_PICTURE_CHOICES_H_
#define _CT_PICTURE_CHOICES_H_

#include "CtObjectWatch.h"
#include "WUiTimer.h"

#include <Evas.h>
#include <app_control.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app_assist {
class WControl;
class WView;
}

// The popup of a form's picture choices and the applications behind them:
// the gallery, the camera and the preset styles, each asked with the form's
// own extras, or Remove. The form takes no focus from the popup's opening
// until the chosen application answers, its launch fails, the popup closes
// without a launch or the form is the top screen again (an application
// whose screen went without an answer). Answers that come after this object
// is gone are dropped.
class CtPictureChoices {
public:
	using Extras = std::vector<std::pair<const char*, const char*>>;
	// Added to the extras every form gives these applications.
	struct Launches {
		Extras gallery;
		Extras camera;
	};
	struct Callbacks {
		// The path of the picture an application answered with (not empty).
		std::function<void(const std::string& path)> picked;
		std::function<void()> removeChosen;
	};

	// `view` shows the popup and takes no focus while a choice runs;
	// `owner` owns this object (and its idler); `parent` is the parent of the
	// launched applications.
	CtPictureChoices(app_assist::WView* view, app_assist::WControl* owner, Evas_Object* parent, Launches launches,
			Callbacks callbacks);
	~CtPictureChoices();
	CtPictureChoices(const CtPictureChoices&) = delete;
	CtPictureChoices& operator=(const CtPictureChoices&) = delete;

	// The popup titled `titleId`; Remove is offered `withRemove`.
	void show(const char* titleId, bool withRemove);

private:
	void __onChoice(int choice);
	app_control_h __createRequest(int choice);
	void __launch(int choice);
	void __onReply(app_control_result_e result, app_control_h reply);
	void __setFocusAllowed(bool allowed);
	void __watchNaviframe(bool watch);

	static void __choiceSelectedCb(void* data, Evas_Object* obj, void* eventInfo);
	void __onPopupGone();
	static void __replyCb(app_control_h request, app_control_h reply, app_control_result_e result, void* data);
	static void __naviTransitionFinishedCb(void* data, Evas_Object* obj, void* eventInfo);

	app_assist::WView* m_view;
	app_assist::WControl* m_owner;
	Evas_Object* m_parent;
	Launches m_launches;
	Callbacks m_callbacks;
	std::weak_ptr<app_assist::WControl> m_popup;
	CtObjectWatch m_popupObj;
	// Watched while an application runs for a picture.
	Evas_Object* m_naviframeObj = nullptr;
	app_assist::WUiTimerHandle m_choiceIdler;
	bool m_launched = false;
};

#endif
