#pragma once
// The pages of the action library tab. No online library is reachable from
// this computer: the pages list what the library holds locally (downloaded
// actions, the upload outbox, this session's favourites) and emit the
// requests the program routes between them.
#include "ActionLibTypes.h"
#include "ActionPageBase.h"

// A page whose chosen action opens in the preview.
class ActionPreviewPage : public ActionPageBase
{
    Q_OBJECT
public:
    using ActionPageBase::ActionPageBase;

signals:
    void SigActionPreviewClicked(ActItemData item);

protected:
    void onItemChosen(const ActItemData &item) override;
    // Shows those of actions that are of type (all of them for eActionTypeAll).
    void setItemsOfType(const QList<ActItemData> &actions, emActionType type);
};

// The signed-in user's own actions, asked for one type at a time.
class UserActionsPage : public ActionPreviewPage
{
    Q_OBJECT
public:
    using ActionPreviewPage::ActionPreviewPage;
    int requestCount() const { return m_requests; }

    emActionType m_eCurrentActType = eActionTypeAll;

protected:
    // Counts one request for type and shows those of actions of that type.
    void showRequested(emActionType type, const QList<ActItemData> &actions);

private:
    int m_requests = 0;
};

// The home page: the downloaded actions, with the way to the full lists.
class ActionLibWidget : public ActionPreviewPage
{
    Q_OBJECT
public:
    explicit ActionLibWidget(QWidget *parent = nullptr);

    void requestBusinessPromoteList();
    void requestRecommendActionList();
    // Reads the local actions again (after sign-in and sign-out).
    void UpdatePreviewItemList();
    int recommendRequests() const { return m_recommendRequests; }
    const QList<RecommendActItemData *> &recommendations() const { return m_recommendations; }
    // Opens the recommendation at index as a click on its picture would.
    void openRecommendation(int index);

signals:
    void SigMoreBtnClicked(emActionGroup group, emActionType type);
    void sigRecommendImageClicked(RecommendActItemData *item);
    void sigBusinessPromoteImageClicked(BusinessPromoteData *item);
    void sigOnUpdatePopUpImage(const QString &imageFile);

public slots:
    void slotOnAddRecommendAction(RecommendActItemData *item);
    void slotOnAddBusinessPromoteData(BusinessPromoteData *item);
    void slotOnClickPopUpPage();

protected:
    void onMore() override;
    void retranslatePage() override;

private:
    QList<RecommendActItemData *> m_recommendations;
    QList<BusinessPromoteData *> m_promotions;
    int m_recommendRequests = 0;
};

// The action lists: one group and type at a time.
class ActionListsPage : public ActionPreviewPage
{
    Q_OBJECT
public:
    explicit ActionListsPage(QWidget *parent = nullptr);

    void SetUserLogIn(bool signedIn);
    bool isUserLogIn() const { return m_signedIn; }
    void SetQueryAction(emActionGroup group, emActionType type);
    void setButtonCurrentChecked(emActionGroup group, emActionType type);
    emActionGroup currentGroup() const { return m_group; }
    emActionType currentType() const { return m_type; }

protected:
    void retranslatePage() override;

private:
    emActionGroup m_group = eActionGroupDownloaded;
    emActionType m_type = eActionTypeAll;
    bool m_signedIn = false;
};

// The signed-in user's favourites.
class FavoritesPage : public UserActionsPage
{
    Q_OBJECT
public:
    explicit FavoritesPage(QWidget *parent = nullptr);
    void requestFavouiteActions(emActionType type);

protected:
    void retranslatePage() override;
};

// The signed-in user's uploads (the outbox records).
class MyUploadPage : public UserActionsPage
{
    Q_OBJECT
public:
    explicit MyUploadPage(QWidget *parent = nullptr);
    void requestUploadActions(emActionType type);

protected:
    void retranslatePage() override;
};

// The actions of one recommendation.
class ActionRecommendPage : public ActionPageBase
{
    Q_OBJECT
public:
    // The page id it passes with a detail request.
    static constexpr int kPageId = 4;

    explicit ActionRecommendPage(QWidget *parent = nullptr);
    void updateData(RecommendActItemData *item);

signals:
    void sigGoBack();
    void sigActionDetailedClicked(int pageId, ActItemData item);

protected:
    void onItemChosen(const ActItemData &item) override;
    void onGoBack() override;
    void retranslatePage() override;

private:
    QString m_title;
};

// One business promotion with its ranking and the way to take part.
class BusinessPromoteWidget : public ActionPageBase
{
    Q_OBJECT
public:
    static constexpr int kPageId = 5;

    explicit BusinessPromoteWidget(QWidget *parent = nullptr);
    void requestRankActionList();
    int rankRequests() const { return m_rankRequests; }

signals:
    void sigOnGoBackClicked();
    void sigOnActionUpload(int schemeId);
    void sigDetailedActionPreviewClicked(int pageId, ActItemData item);

public slots:
    void slotUpdateData(BusinessPromoteData *item);

protected:
    void onItemChosen(const ActItemData &item) override;
    void onGoBack() override;
    void onMore() override;
    void retranslatePage() override;

private:
    BusinessPromoteData *m_data = nullptr;
    int m_rankRequests = 0;
};

// One action in detail.
class ActionDetailWidget : public ActionPageBase
{
    Q_OBJECT
public:
    explicit ActionDetailWidget(QWidget *parent = nullptr);
    void SetUserLogIn(bool signedIn);
    bool isUserLogIn() const { return m_signedIn; }
    const ActItemData &currentItem() const { return m_item; }

signals:
    void SigGoBack();
    void sigOnDetailedWidgetMoreClicked(emActionGroup group, emActionType type);

public slots:
    void slotOnActionPreviewClicked(ActItemData item);

protected:
    void onItemChosen(const ActItemData &) override {}
    void onOpen() override;
    void onGoBack() override;
    void onMore() override;
    void retranslatePage() override;

private:
    void showItem();

    ActItemData m_item;
    bool m_signedIn = false;
};
