#ifndef _CT_DETAIL_VIEW_H_
#define _CT_DETAIL_VIEW_H_

#include "CtDetailRebuildTimer.h"
#include "CtDetailRowsView.h"
#include "CtGalSearchData.h"
#include "CtLaunchRequest.h"
#include "CtSimListener.h"
#include "WNextFrame.h"
#include "WUiTimer.h"

#include <phone_misc.h>

#include <memory>

class CtDetailData;
class CtDetailViewGenlistItem;

// The detail screen of one person: the name in the title, a favourite star,
// and a list of the person's data built a few rows per animation frame. It
// rebuilds when the person changes, closes when the person is deleted, and
// follows SIM, call-block, power-saving and language changes. The same class
// shows a global address list search result, without watching the store.
class CtDetailView : public CtDetailRowsView, public CtSimListener {
public:
	// The person id comes from the request's extra data; see personIdFromRequest.
	explicit CtDetailView(CtLaunchRequest* request);
	// `request` may be null; it is kept, not read, and must outlive the view.
	CtDetailView(int personId, CtLaunchRequest* request);
	// `galData` is owned by the caller and must outlive the view.
	explicit CtDetailView(const CtGalSearchData* galData);

	// The person id a request asks for: "person_id" (replaced by
	// "ct_person_id" when present) without an operation, the id data of a
	// view request; 0 for anything else, logged.
	static int personIdFromRequest(CtLaunchRequest* request);

	CtDetailData* getDetailData() const { return m_detailData.get(); }
	bool isSimContactView() const { return m_isSimContact; }
	bool isCompactLayout() const { return m_isCompactLayout; }
	// Rows are still being added over animation frames.
	bool isBuildingRows() const;
	// How many times the list was rebuilt after a change of the person.
	int getRebuildCount() const { return m_rebuildTimer.getRebuildCount(); }

public: // app_assist::WView
	const char* getClassName() override;

public: // ICtChangeListener
	void onDbChanged(const char* viewUri) override;

public: // CtSimListener
	void onSimChanged() override;

public: // CtView
	void onLanguageChanged() override;

public: // CtDetailViewItemOwner
	void onVideoCallSelected() override;

protected:
	~CtDetailView() override;
	Evas_Object* onCreate(Evas_Object* parent, void* param) override;
	void onDestroy() override;
	void onPushed(Elm_Object_Item* naviItem) override;
	void onBecomeTop() override;
	bool onPop() override;
	CtDetailDataBase* shownData() const override;
	void openMoreMenu() override;

private:
	void __initialize(CtLaunchRequest* request);
	void __createData(int personId);
	void __connectCallBlock();
	void __disconnectCallBlock();
	void __addAllItems();
	bool __showRowsOrReadFailure();
	void __waitForDrawnRows();
	bool __onRowTick();
	bool __isCovered() const;
	void __stopAddingRows();
	bool __addItemsForFrame();
	bool __addItemOfKind(int& budget);
	bool __addNextListItem(int& budget);
	CtDetailViewGenlistItem* __makeSingleItem(int kind);
	bool __addListItem(Eina_List* list, int& index, int& budget, CtDetailViewGenlistItem* (CtDetailView::*make)(contacts_record_h));
	Elm_Object_Item* __appendItem(CtDetailViewGenlistItem* row);
	CtDetailViewGenlistItem* __makeNumberItem(contacts_record_h record);
	bool __getNumberCallBlockStatus(contacts_record_h number);
	void __updateFavoriteBtn();
	void __showBackButton();
	void __updateGenlist();
	void __applyCompactLayout();
	void __closeWithScreensAbove();
	void __startChangeTimer();
	void __startFavoriteSettleTimer();
	void __onBlockListChanged();
	void __launchVideoCall(const char* number);
	void __showVideoCallPopup();
	void __closePopup();
	void __onEditCb();
	void __onDeleteCb();
	void __onHideCb();
	void __onShareCb();
	void __showSelectShareTypePopup(int personId);
	void __onMarkAsDefaultCb();
	void __onLinkCb();
	void __onManageLinkedContactsCb();
	// `doneId`: the notice after the delete, with the name for its "%s".
	void __showDeletePopup(const char* titleId, const char* textId, const char* buttonId, const char* doneId);
	bool __deletePerson(const char* doneId);
	// The notice that the person is gone, whose Undo brings it back from the bin.
	void __offerUndoOfDelete(const char* doneId, int sharedAt);
	void __pushView(app_assist::WView* view);

	static void __blockListChangedCb(void* data);
	static void __favoriteCheckClickedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __backButtonClickedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __naviTransitionFinishedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __genlistLongpressedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __genlistPressedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __genlistReleasedCb(void* data, Evas_Object* obj, void* eventInfo);

	CtLaunchRequest* m_request = nullptr;
	std::unique_ptr<CtDetailData> m_detailData;
	// Shown instead of the list while the person cannot be read.
	Evas_Object* m_readFailureNotice = nullptr;
	Elm_Object_Item* m_firstNumberItem = nullptr;
	Elm_Object_Item* m_lastNumberItem = nullptr;
	phone_misc_h m_callBlock = nullptr;
	CtDetailRebuildTimer m_rebuildTimer;
	bool m_isCompactLayout = false;
	bool m_isSimContact = false;
	int m_currentKind = 0;
	int m_numberIndex = 0;
	int m_emailIndex = 0;
	int m_noteIndex = 0;
	int m_addressIndex = 0;
	int m_eventIndex = 0;
	int m_relationshipIndex = 0;
	int m_websiteIndex = 0;
	int m_messengerIndex = 0;
	const CtGalSearchData* m_galData = nullptr;
	app_assist::WUiTimerHandle m_favoriteSettleTimer;
	std::weak_ptr<app_assist::WControl> m_popup;
	bool m_rebuiltWhileShown = false;

	std::unique_ptr<app_assist::WNextFrame> m_drawnRows;
	app_assist::WUiTimerHandle m_rowAnimator;
	bool m_rowsWaitForTop = false;
	Evas_Object* m_naviframeObj = nullptr;
	bool m_isDeleting = false;
};

#endif
