#ifndef _CT_MY_PROFILE_DETAIL_VIEW_H_
#define _CT_MY_PROFILE_DETAIL_VIEW_H_

#include "CtDetailRebuildTimer.h"
#include "CtDetailRowsView.h"
#include "WAfterNextFrame.h"

#include <app_control.h>

#include <memory>
#include <vector>

class CtDbChangeSubscription;
class CtDetailViewGenlistItem;
class CtMyProfileDetailData;

// The user's own profile, read only: the pictures, the profile-sharing state
// and status, then numbers, e-mails, notes, addresses, events, relationships,
// web sites and messengers. A bottom button shares the profile; the more menu
// leads to its edit form and to the profile-sharing settings. The list
// follows changes of the profile (coalesced, as the person detail screen
// does), of power saving and of the sharing state; the screen closes when
// the profile is deleted.
class CtMyProfileDetailView : public CtDetailRowsView {
public:
	// `mode` is kept for the caller; the screen looks the same either way.
	explicit CtMyProfileDetailView(bool mode);

	CtMyProfileDetailData* getDetailData() const { return m_detailData.get(); }
	Elm_Object_Item* getProfileSharingItem() const { return m_profileSharingItem; }
	Elm_Object_Item* getStatusItem() const { return m_statusItem; }
	Evas_Object* getShareButton() const { return m_shareButton; }
	// How many times the list was rebuilt after the profile or its sharing changed.
	int getRebuildCount() const { return m_rebuildTimer.getRebuildCount(); }
	// Rows beyond the first frame's are still being added.
	bool isAddingRows() const { return m_restOfRows && m_restOfRows->isPending(); }

public: // app_assist::WView
	const char* getClassName() override { return "CtMyProfileDetailView"; }

public: // ICtChangeListener
	void onDbChanged(const char* viewUri) override;

public: // CtView
	void onLanguageChanged() override;

protected:
	~CtMyProfileDetailView() override;
	Evas_Object* onCreate(Evas_Object* parent, void* param) override;
	void onCreated() override;
	void onDestroy() override;
	void onPushed(Elm_Object_Item* naviItem) override;
	CtDetailDataBase* shownData() const override;
	void openMoreMenu() override;

private:
	Evas_Object* __getWindow();
	void __createGenlist(Evas_Object* layout);
	void __updateBottomButton();
	void __addAllItems();
	void __addItem(int index);
	void __addListItems(Eina_List* list, CtDetailViewGenlistItem* (CtMyProfileDetailView::*make)(contacts_record_h));
	// Rows wait in order; `slot` learns the row's list item once it is added.
	void __queueItem(CtDetailViewGenlistItem* row, Elm_Object_Item** slot = nullptr);
	void __appendWaitingItems(size_t count);
	void __stopAddingRows();
	CtDetailViewGenlistItem* __makeNumberItem(contacts_record_h record);
	void __updateGenlist();
	void __applyHomogeneity();
	void __startChangeTimer();
	void __onQuietPeriodEnd(bool changed);
	void __onRegistryChanged(int key, int value);
	void __pushEditView();
	void __openProfileSharing();
	void __onSignUpSucceeded();
	void __pushProfileSharingView();
	void __share();

	static void __onShareCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __signUpResultCb(app_control_h request, app_control_h reply, app_control_result_e result, void* data);
	static void __profileChangedCb(const char* viewUri, void* data);

	std::unique_ptr<CtMyProfileDetailData> m_detailData;
	Elm_Object_Item* m_profileSharingItem = nullptr;
	Elm_Object_Item* m_statusItem = nullptr;
	bool m_mode = false;
	int m_registryListenerId = 0;

	Evas_Object* m_shareButton = nullptr;
	std::weak_ptr<app_assist::WControl> m_menu;
	// While a quiet period runs the data is left as the rows show it, and
	// changes of the profile are only counted.
	CtDetailRebuildTimer m_rebuildTimer;
	std::unique_ptr<CtDbChangeSubscription> m_changeCounter;
	// The profile the rows show; 0 while none is stored.
	int m_shownProfileId = 0;
	// The rows after the first frame's, added once it is drawn.
	struct WaitingRow {
		std::unique_ptr<CtDetailViewGenlistItem> row;
		Elm_Object_Item** slot;
	};
	std::vector<WaitingRow> m_waitingRows;
	std::unique_ptr<app_assist::WAfterNextFrame> m_restOfRows;
};

#endif
