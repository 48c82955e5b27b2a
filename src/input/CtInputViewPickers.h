#ifndef _CT_INPUT_VIEW_PICKERS_H_
#define _CT_INPUT_VIEW_PICKERS_H_

#include "CtData.h"
#include "CtPictureChoices.h"

#include <Evas.h>
#include <app_control.h>

#include <functional>
#include <memory>
#include <string>

namespace app_assist {
class WControl;
class WView;
}

// The applications the contact form starts, and what their answers write
// into the edited contact: a picture (see CtPictureChoices), a ringtone, the
// groups, and an address found on a map. A picture picked is copied; the
// copy of an earlier pick of the same session is removed. Answers that come
// after this object is gone are dropped.
class CtInputViewPickers {
public:
	struct Callbacks {
		// The picture was set or removed.
		std::function<void()> pictureChanged;
		// The ringtone or the groups were written into the contact.
		std::function<void()> ringtoneChanged;
		std::function<void()> groupsChanged;
		// The maps application answered with an address.
		std::function<void(const std::string& address)> addressPicked;
	};

	// `owner` (the form's list control) owns this object and outlives it;
	// `parent` is its list, the parent of the launched applications.
	CtInputViewPickers(std::shared_ptr<CtData> inputData, app_assist::WView* view, app_assist::WControl* owner,
			Evas_Object* parent, Callbacks callbacks);
	~CtInputViewPickers();
	CtInputViewPickers(const CtInputViewPickers&) = delete;
	CtInputViewPickers& operator=(const CtInputViewPickers&) = delete;

	// The popup of picture choices (remove only when there is a picture).
	void showPictureChoices();
	void launchRingtonePicker();
	bool isRingtonePickerLaunched() const { return m_isRingtonePickerLaunched; }
	// Ends a running ringtone picker (power saving came on).
	void endRingtonePicker();
	void launchGroupsPicker();
	void launchMaps(const char* address);
	// The one-line display name of the person a relationship picker chose
	// ("Unknown" when it cannot be read).
	static std::string personName(int personId);
	// The picture copied from the last pick of this session (empty when none).
	const std::string& getCopiedImagePath() const { return m_copiedImagePath; }
	// Removes the copied picture unless a stored contact uses it (the form
	// closes unsaved).
	void discardUnsavedCopy();

private:
	CtPictureChoices::Callbacks __pictureCallbacks();
	bool __sendRequest(app_control_h request, app_control_reply_cb replyCb);
	void __updateImageData(const char* path);
	void __removePicture();
	void __onRingtoneReply(app_control_h reply);
	void __onGroupsReply(app_control_h reply);
	void __onMapsReply(app_control_h reply);

	static void __ringtoneReplyCb(app_control_h request, app_control_h reply, app_control_result_e result, void* data);
	// A successful reply goes to `onReply`; a cancelled or failed one is dropped.
	template <void (CtInputViewPickers::*onReply)(app_control_h)>
	static void __successReplyCb(app_control_h, app_control_h reply, app_control_result_e result, void* data)
	{
		if (__isSuccess(result))
			(static_cast<CtInputViewPickers*>(data)->*onReply)(reply);
	}
	static bool __isSuccess(app_control_result_e result);

	std::shared_ptr<CtData> m_inputData;
	Evas_Object* m_parent;
	Callbacks m_callbacks;
	CtPictureChoices m_pictureChoices;
	bool m_isRingtonePickerLaunched = false;
	std::string m_copiedImagePath;
};

#endif
