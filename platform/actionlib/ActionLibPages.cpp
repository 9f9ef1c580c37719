/*
 * Fills the action-library pages from local data only: downloaded actions, upload records for the
 * signed-in user, favourites held by the update manager, and the recommendation and promotion
 * objects passed in. Each page fills itself through setTexts and setItems from its base class and
 * overrides the base's button hooks to emit its own navigation signals. retranslatePage is called
 * again whenever the data shown changes, so the titles follow the current group, item or
 * promotion. Counters record how often each kind of list was requested.
 */
#include "ActionLibPages.h"
#include "ui_ActionPageForm.h"

#include "CActUpdateMangr.h"
#include "CActionLibStore.h"

#include <QLocale>

namespace {

QString groupTitle(emActionGroup group)
{
    switch (group) {
    case eActionGroupRecommend:
        return QObject::tr("Recommended actions");
    case eActionGroupLatest:
        return QObject::tr("Latest actions");
    case eActionGroupHottest:
        return QObject::tr("Most downloaded actions");
    case eActionGroupDownloaded:
        return QObject::tr("Downloaded actions");
    default:
        // Any group not named above falls back to a generic title.
        return QObject::tr("Actions");
    }
}

QString offlineHint()
{
    return QObject::tr("The online action library cannot be reached from this computer.");
}

} // namespace

// ---- pages that open the preview ----

void ActionPreviewPage::onItemChosen(const ActItemData &item)
{
    emit SigActionPreviewClicked(item);
}

void ActionPreviewPage::setItemsOfType(const QList<ActItemData> &actions, emActionType type)
{
    QList<ActItemData> items;
    for (const ActItemData &item : actions) {
        // m_nActType is compared with the enum value as an integer; eActionTypeAll lets every item
        // pass.
        if (type == eActionTypeAll || item.m_nActType == type)
            items << item;
    }
    setItems(items);
}

void UserActionsPage::showRequested(emActionType type, const QList<ActItemData> &actions)
{
    // The request is counted and its type remembered before the list is filtered and shown.
    ++m_requests;
    m_eCurrentActType = type;
    setItemsOfType(actions, type);
}

// ---- home page ----

ActionLibWidget::ActionLibWidget(QWidget *parent) : ActionPreviewPage(parent)
{
    setObjectName(QStringLiteral("ActionLibWidget"));
    // Only the "more" button is shown, and its text is set to the full-lists label by
    // retranslatePage.
    showButtons(false, true);
    retranslatePage();
    UpdatePreviewItemList();
}

void ActionLibWidget::retranslatePage()
{
    setTexts(tr("Downloaded actions"),
             tr("No actions downloaded yet. Actions you download from the library appear here."));
    form()->pbMore->setText(tr("All lists"));
}

void ActionLibWidget::requestBusinessPromoteList()
{
    // Promotions come from the library service; none is reachable here.
}

void ActionLibWidget::requestRecommendActionList()
{
    // No recommendation service is reachable, so a request only counts itself and reloads the
    // downloaded actions.
    ++m_recommendRequests;
    UpdatePreviewItemList();
}

void ActionLibWidget::UpdatePreviewItemList()
{
    setItems(CActionLibStore::downloadedActions());
}

void ActionLibWidget::slotOnAddRecommendAction(RecommendActItemData *item)
{
    // Stores the pointer itself and ignores nulls and a pointer that is already held.
    if (item && !m_recommendations.contains(item))
        m_recommendations << item;
}

void ActionLibWidget::slotOnAddBusinessPromoteData(BusinessPromoteData *item)
{
    if (!item || m_promotions.contains(item))
        return;
    m_promotions << item;
    // A promotion without an image file is still kept but does not update the pop-up.
    if (!item->m_sImageFile.isEmpty())
        emit sigOnUpdatePopUpImage(item->m_sImageFile);
}

void ActionLibWidget::slotOnClickPopUpPage()
{
    // The pop-up always stands for the most recently added promotion.
    if (!m_promotions.isEmpty())
        emit sigBusinessPromoteImageClicked(m_promotions.last());
}

void ActionLibWidget::openRecommendation(int index)
{
    // An index outside the list is ignored and emits nothing.
    if (index >= 0 && index < m_recommendations.size())
        emit sigRecommendImageClicked(m_recommendations.at(index));
}

void ActionLibWidget::onMore()
{
    // The home page's "more" always opens the downloaded group with every type.
    emit SigMoreBtnClicked(eActionGroupDownloaded, eActionTypeAll);
}

// ---- action lists ----

ActionListsPage::ActionListsPage(QWidget *parent) : ActionPreviewPage(parent)
{
    setObjectName(QStringLiteral("ActionListsPage"));
    showButtons(false, false);
    // Fills the page at once with the default group, downloaded actions of all types.
    SetQueryAction(m_group, m_type);
}

void ActionListsPage::SetUserLogIn(bool signedIn)
{
    m_signedIn = signedIn;
}

void ActionListsPage::SetQueryAction(emActionGroup group, emActionType type)
{
    m_group = group;
    m_type = type;
    // The title and hint are set before the list, so an empty non-downloaded group shows the
    // offline hint.
    retranslatePage();
    if (group != eActionGroupDownloaded) {
        // Only the downloaded group has local data; every other group is shown empty.
        setItems({});
        return;
    }
    setItemsOfType(CActionLibStore::downloadedActions(), type);
}

void ActionListsPage::setButtonCurrentChecked(emActionGroup group, emActionType type)
{
    SetQueryAction(group, type);
}

void ActionListsPage::retranslatePage()
{
    setTexts(groupTitle(m_group), m_group == eActionGroupDownloaded ? tr("No actions downloaded yet.") : offlineHint());
}

// ---- favourites ----

FavoritesPage::FavoritesPage(QWidget *parent) : UserActionsPage(parent)
{
    setObjectName(QStringLiteral("FavoritesPage"));
    showButtons(false, false);
    retranslatePage();
}

void FavoritesPage::requestFavouiteActions(emActionType type)
{
    // Without an update manager the page is shown empty, but the request is still counted.
    showRequested(type, g_actupdatemgr ? g_actupdatemgr->favourites() : QList<ActItemData>());
}

void FavoritesPage::retranslatePage()
{
    setTexts(tr("My Favorites"), tr("No favourites yet. Open an action and choose \"Add to favourites\"."));
}

// ---- my uploads ----

MyUploadPage::MyUploadPage(QWidget *parent) : UserActionsPage(parent)
{
    setObjectName(QStringLiteral("MyUploadPage"));
    showButtons(false, false);
    retranslatePage();
}

void MyUploadPage::requestUploadActions(emActionType type)
{
    const int user = g_actupdatemgr ? g_actupdatemgr->GetUserID() : -1;
    // A user id of -1 gives an empty list instead of a store lookup.
    showRequested(type, user != -1 ? CActionLibStore::uploadedActions(user) : QList<ActItemData>());
}

void MyUploadPage::retranslatePage()
{
    setTexts(tr("My Uploads"), tr("No uploads yet. Use \"Upload Action\" to share an action."));
}

// ---- recommendation ----

ActionRecommendPage::ActionRecommendPage(QWidget *parent) : ActionPageBase(parent)
{
    setObjectName(QStringLiteral("ActionRecommendPage"));
    showButtons(true, false);
    retranslatePage();
}

void ActionRecommendPage::updateData(RecommendActItemData *item)
{
    // A null item gives an empty title, which makes retranslatePage fall back to the generic
    // heading.
    m_title = item ? item->m_sTitle : QString();
    retranslatePage();
    setItems(item ? item->m_actions : QList<ActItemData>());
}

void ActionRecommendPage::retranslatePage()
{
    setTexts(m_title.isEmpty() ? tr("Recommended actions") : m_title, tr("This recommendation holds no actions."));
}

void ActionRecommendPage::onItemChosen(const ActItemData &item)
{
    // Detail requests carry kPageId (4), so the receiver can tell which page opened the detail.
    emit sigActionDetailedClicked(kPageId, item);
}

void ActionRecommendPage::onGoBack()
{
    emit sigGoBack();
}

// ---- business promotion ----

BusinessPromoteWidget::BusinessPromoteWidget(QWidget *parent) : ActionPageBase(parent)
{
    setObjectName(QStringLiteral("BusinessPromoteWidget"));
    showButtons(true, true);
    retranslatePage();
}

void BusinessPromoteWidget::slotUpdateData(BusinessPromoteData *item)
{
    m_data = item;
    retranslatePage();
    setItems(item ? item->m_rankActions : QList<ActItemData>());
}

void BusinessPromoteWidget::requestRankActionList()
{
    ++m_rankRequests;
    // Shows the stored promotion's ranking again, or nothing when no promotion has been set.
    setItems(m_data ? m_data->m_rankActions : QList<ActItemData>());
}

void BusinessPromoteWidget::retranslatePage()
{
    setTexts(m_data && !m_data->m_sTitle.isEmpty() ? m_data->m_sTitle : tr("Promotion"),
             tr("No actions have been entered yet."));
    form()->pbMore->setText(tr("Upload Action"));
}

void BusinessPromoteWidget::onItemChosen(const ActItemData &item)
{
    emit sigDetailedActionPreviewClicked(kPageId, item);
}

void BusinessPromoteWidget::onGoBack()
{
    emit sigOnGoBackClicked();
}

void BusinessPromoteWidget::onMore()
{
    // -1 stands for "no promotion" when nothing has been set yet.
    emit sigOnActionUpload(m_data ? m_data->m_nSchemeId : -1);
}

// ---- detail ----

ActionDetailWidget::ActionDetailWidget(QWidget *parent) : ActionPageBase(parent)
{
    setObjectName(QStringLiteral("ActionDetailWidget"));
    showButtons(true, true);
    form()->listActions->hide();
    // Title and text stay together at the top.
    form()->verticalLayoutPage->insertStretch(form()->verticalLayoutPage->indexOf(form()->listActions) + 1, 1);
    retranslatePage();
}

void ActionDetailWidget::SetUserLogIn(bool signedIn)
{
    m_signedIn = signedIn;
    // The favourite button follows the sign-in state, here and again in showItem.
    form()->pbOpen->setEnabled(signedIn);
}

void ActionDetailWidget::slotOnActionPreviewClicked(ActItemData item)
{
    m_item = item;
    showItem();
}

void ActionDetailWidget::showItem()
{
    const QLocale locale;
    QString text = m_item.m_sActDesc.isEmpty() ? tr("No description.") : m_item.m_sActDesc;
    // Size and length lines are added only when they are positive, so unknown values (0) are left
    // out.
    if (m_item.m_nActSize > 0)
        text += QLatin1Char('\n') + tr("Size: %1").arg(locale.formattedDataSize(m_item.m_nActSize));
    if (m_item.m_nActTimeLen > 0)
        text += QLatin1Char('\n') + tr("Length: %1 s").arg(m_item.m_nActTimeLen);
    setTexts(m_item.m_sActName, text);
    form()->labelHint->setVisible(true);
    form()->pbOpen->setEnabled(m_signedIn);
}

void ActionDetailWidget::retranslatePage()
{
    form()->pbOpen->setText(tr("Add to favourites"));
    form()->pbMore->setText(tr("More like this"));
    // Re-renders the current item, so the translated labels in the description update as well.
    showItem();
}

void ActionDetailWidget::onOpen()
{
    // Does nothing unless the user is signed in and an update manager exists.
    if (m_signedIn && g_actupdatemgr)
        g_actupdatemgr->addFavourite(m_item);
}

void ActionDetailWidget::onGoBack()
{
    emit SigGoBack();
}

void ActionDetailWidget::onMore()
{
    // Asks for downloaded actions of the same type as the item, converted to the enum as it is
    // stored.
    emit sigOnDetailedWidgetMoreClicked(eActionGroupDownloaded, emActionType(m_item.m_nActType));
}
