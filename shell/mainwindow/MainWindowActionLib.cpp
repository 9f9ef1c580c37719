// The main window's Action Library tab: one page at a time below the tab's
// button row, the routes between the pages, the sign-in gate of downloads
// and uploads, the promotion pop-up and the download button's animation.
#include "MainWindowForm.h"
#include "MainWindowWidget.h"

#include "ActionLibPages.h"
#include "ActionLibWindows.h"
#include "CActUpdateMangr.h"
#include "KVXLoginGlobals.h"
#include "KVXWidget.h"
#include "MovieButton.h"
#include "TitleBar.h"
#include "kmoObserver.h"

#include <QButtonGroup>
#include <QVBoxLayout>

namespace {
// Each progress signal restarts the timer, so the download button stays highlighted and animated
// until 1.5 s after the last progress signal, then returns to its stored style.
constexpr int kDownloadRestoreMs = 1500;
// This is applied only when the restore timer is idle, so a run of progress signals sets the size
// and sheet once, not on every signal.
const char *const kDownloadHighlightStyle = "border-image: url(:/res/images/btn_nav_hl.png);"
                                            "qproperty-iconSize: 20px 20px;font:12pt;color: #cfcfcf;";

// The page, made on first use; a chosen action opens in the window's preview.
template <typename Page> Page *ensurePreviewPage(std::unique_ptr<Page> &page, MainWindowWidget *window)
{
    // The preview connection is made only when the page is created, so switching back to Favorites
    // or My Upload again and again never adds a second connection, which would open the detail
    // page twice per click.
    if (!page) {
        page = std::make_unique<Page>(nullptr);
        QObject::connect(page.get(), &ActionPreviewPage::SigActionPreviewClicked, window,
                         &MainWindowWidget::OnActionPreviewClicked);
    }
    return page.get();
}
} // namespace

// Ids 0 to 3 of the exclusive group are the values OnActionLibBGToggled switches on. Ids 4 and 5
// have no button: they arrive only through m_actLibReturnPageId when OnGoBack replays the handler.
void MainWindowWidget::buildActionLibrary()
{
    m_actLibButtons = new QButtonGroup(this);
    m_actLibButtons->setExclusive(true);
    m_actLibButtons->addButton(m_ui->pbHomePage, 0);
    m_actLibButtons->addButton(m_ui->pbActions, 1);
    m_actLibButtons->addButton(m_ui->pbFavorites, 2);
    m_actLibButtons->addButton(m_ui->pbMyUpload, 3);
    // Favorites and My Upload stay hidden until applyActionLibSignIn(true) shows them after a
    // sign-in.
    m_ui->pbFavorites->hide();
    m_ui->pbMyUpload->hide();
    m_ui->pbDownLoads->setIcon(QIcon(QStringLiteral(":/res/images/btn_download.png")));
    m_ui->pbDownLoads->setToolTip(tr("Downloads")); // again in retranslateUi

    connect(m_ui->pbDownLoads, &QPushButton::clicked, this, &MainWindowWidget::OnDownloadBtnClicked);
    // idToggled fires twice per switch: once for the button losing its check and once for the one
    // gaining it. The handler acts only on the second.
    connect(m_actLibButtons, &QButtonGroup::idToggled, this, &MainWindowWidget::OnActionLibBGToggled);

    // Only the home page is made here and placed as the current page. Every other page is made on
    // its first visit.
    m_actLibHome = std::make_unique<ActionLibWidget>(nullptr);
    ActionLibWidget *home = m_actLibHome.get();
    connect(home, &ActionLibWidget::SigMoreBtnClicked, this, &MainWindowWidget::OnMoreBtnClicked);
    connect(home, &ActionLibWidget::SigActionPreviewClicked, this, &MainWindowWidget::OnActionPreviewClicked);
    connect(home, &ActionLibWidget::sigRecommendImageClicked, this, &MainWindowWidget::slotOnRecommendFlowImageClicked);
    connect(home, &ActionLibWidget::sigBusinessPromoteImageClicked, this,
            &MainWindowWidget::slotOnBusinessPromoteImageClicked);
    connect(home, &ActionLibWidget::sigOnUpdatePopUpImage, this, &MainWindowWidget::slotOnUpdatePopUp);
    // Without the update manager, the home page is never sent recommended actions or promotion
    // items.
    if (g_actupdatemgr) {
        connect(g_actupdatemgr, &CActUpdateMangr::sigAddRecommendAction, home,
                &ActionLibWidget::slotOnAddRecommendAction);
        connect(g_actupdatemgr, &CActUpdateMangr::sigOnAddPromoteItem, home,
                &ActionLibWidget::slotOnAddBusinessPromoteData);
    }
    m_ui->tabActionsVL->addWidget(home, 1);
    // m_actLibCurrent is the page that now sits in the tab's layout. showActionLibPage takes it
    // out before placing the next one.
    m_actLibCurrent = home;

    // The download and upload windows are made once, hidden and application-modal, and are shown
    // again on each request instead of being rebuilt.
    m_downloadWindow = new DownloadWidget(this);
    m_downloadWindow->setWindowModality(Qt::ApplicationModal);
    m_downloadWindow->hide();
    home->requestBusinessPromoteList();

    m_uploadAddWindow = new WidgetUploadAddAction(this);
    m_uploadAddWindow->setWindowModality(Qt::ApplicationModal);
    m_uploadAddWindow->hide();
    m_uploadWindow = new WidgetUpload(this);
    m_uploadWindow->setWindowModality(Qt::ApplicationModal);
    m_uploadWindow->hide();
    // Each upload window holds a pointer to the other, and both are children of this window, so
    // both pointers stay valid as long as the window does.
    m_uploadAddWindow->m_pUploadWidget = m_uploadWindow;
    m_uploadWindow->m_pAddActionWidget = m_uploadAddWindow;

    connect(m_ui->pushButton_actupload, &QPushButton::clicked, this, &MainWindowWidget::OnActionUploadBtnClicked);
    if (g_actupdatemgr)
        connect(g_actupdatemgr, &CActUpdateMangr::SigDownloadProgress, this,
                &MainWindowWidget::onUpdateDownLoadBtnStatus);

    connect(&m_downloadRestoreTimer, &QTimer::timeout, this, &MainWindowWidget::onRestoreDownLoadBtn);
    connect(this, &MainWindowWidget::sigOnPortOpenChanged, m_downloadWindow, &DownloadWidget::OnPortOpenChanged);
    connect(this, &MainWindowWidget::sigOnRcvRobotTFCardStatus, m_downloadWindow,
            &DownloadWidget::slotOnReceiveRobotTFCardStatus);
}

// This does nothing until m_cardSync has a widget. Each call adds another set of the three
// connections below.
void MainWindowWidget::connectDownloadWindowToSync()
{
    QObject *sync = m_cardSync ? m_cardSync->GetWidget() : nullptr;
    if (!sync)
        return;
    // The sync panel keeps its list by action name.
    connect(m_downloadWindow, &DownloadWidget::SigAddToSyncList, sync, [sync](QVector<ActItemData> &items) {
        QStringList names;
        for (const ActItemData &item : qAsConst(items))
            names << item.m_sActName;
        // The slot is called by name through the meta-object system. A renamed slot fails only at
        // run time, where invokeMethod returns false and nothing is synced.
        QMetaObject::invokeMethod(sync, "OnSyncingAction", Q_ARG(QStringList, names));
    });
    // These string-based connections are resolved at run time, because sync is only known as a
    // QObject here.
    connect(sync, SIGNAL(SigAddedAction(QString)), m_downloadWindow, SLOT(OnAddedAction(QString)));
    connect(sync, SIGNAL(SigRemoveAction(QString)), m_downloadWindow, SLOT(OnRemoveAction(QString)));
}

// The outgoing page is taken out of the layout and hidden, not deleted, so it keeps its state for
// the next visit. Passing the current page removes it and adds it back with stretch 1 again. page
// must not be null.
void MainWindowWidget::showActionLibPage(QWidget *page)
{
    if (m_actLibCurrent) {
        m_ui->tabActionsVL->removeWidget(m_actLibCurrent);
        m_actLibCurrent->hide();
    }
    m_ui->tabActionsVL->addWidget(page, 1);
    m_actLibCurrent = page;
    page->show();
}

// The sign-in state is taken from the user id only when the page is created. Later changes reach
// it through applyActionLibSignIn.
ActionListsPage *MainWindowWidget::ensureActionListsPage()
{
    if (!m_actLibLists) {
        m_actLibLists = std::make_unique<ActionListsPage>(nullptr);
        m_actLibLists->SetUserLogIn(g_actupdatemgr && g_actupdatemgr->GetUserID() != -1);
        connect(m_actLibLists.get(), &ActionListsPage::SigActionPreviewClicked, this,
                &MainWindowWidget::OnActionPreviewClicked);
    }
    return m_actLibLists.get();
}

// m_actLibReturnPageId records where the detail page's Back leads. Cases 4 and 5 set it to 0, so
// Back from a detail opened on those pages goes to the home page.
void MainWindowWidget::OnActionLibBGToggled(int id, bool checked)
{
    if (!checked)
        return;
    switch (id) {
    case 0:
        showActionLibPage(m_actLibHome.get());
        m_actLibReturnPageId = 0;
        break;
    case 1:
        showActionLibPage(ensureActionListsPage());
        m_actLibReturnPageId = 1;
        break;
    case 2:
        showActionLibPage(ensurePreviewPage(m_actLibFavorites, this));
        // Favorites and My Upload ask again for their list of the current action type on every
        // visit, so each visit shows fresh content.
        m_actLibFavorites->requestFavouiteActions(m_actLibFavorites->m_eCurrentActType);
        m_actLibReturnPageId = 2;
        break;
    case 3:
        showActionLibPage(ensurePreviewPage(m_actLibMyUpload, this));
        m_actLibMyUpload->requestUploadActions(m_actLibMyUpload->m_eCurrentActType);
        m_actLibReturnPageId = 3;
        break;
    case 4:
        // If the recommend page has never been made, nothing is shown here and the current page
        // stays in place.
        if (m_actLibRecommend)
            showActionLibPage(m_actLibRecommend.get());
        m_actLibReturnPageId = 0;
        break;
    case 5:
        if (m_actLibPromote) {
            m_actLibPromote->requestRankActionList();
            showActionLibPage(m_actLibPromote);
        }
        m_actLibReturnPageId = 0;
        break;
    default:
        break;
    }
}

// The detail page takes its sign-in state from g_userinfo.bLogin, while the lists page reads the
// user id. onUserLogin and onUserLogout update both together.
void MainWindowWidget::showActionDetail(const ActItemData &item)
{
    if (!m_actLibDetail) {
        m_actLibDetail = std::make_unique<ActionDetailWidget>(nullptr);
        m_actLibDetail->SetUserLogIn(g_userinfo.bLogin);
        connect(m_actLibDetail.get(), &ActionDetailWidget::SigGoBack, this, &MainWindowWidget::OnGoBack);
        connect(m_actLibDetail.get(), &ActionDetailWidget::sigOnDetailedWidgetMoreClicked, this,
                &MainWindowWidget::slotOnDetailedWidgetMoreClicked);
    }
    showActionLibPage(m_actLibDetail.get());
    // The item is loaded after the page is shown in the layout.
    m_actLibDetail->slotOnActionPreviewClicked(item);
}

// The return page is left unchanged here, so Back from the detail page goes to the tab page that
// was last switched to.
void MainWindowWidget::OnActionPreviewClicked(ActItemData itemData)
{
    showActionDetail(itemData);
}

// For example, a recommend page that passes nPageId 4 makes Back run case 4, which shows that
// recommend page again.
void MainWindowWidget::onFlowCoverActionPreviewClicked(int nPageId, ActItemData itemData)
{
    m_actLibReturnPageId = nPageId;
    showActionDetail(itemData);
}

// The toggle handler is called directly, without changing which button is checked. That is the
// only way ids 4 and 5 are reached.
void MainWindowWidget::OnGoBack()
{
    OnActionLibBGToggled(m_actLibReturnPageId, true);
}

// The page is made on the first click and reused afterwards. It is shown first and then filled
// with the clicked item.
void MainWindowWidget::slotOnRecommendFlowImageClicked(RecommendActItemData *pRecommendItem)
{
    if (!m_actLibRecommend) {
        m_actLibRecommend = std::make_unique<ActionRecommendPage>(nullptr);
        connect(m_actLibRecommend.get(), &ActionRecommendPage::sigGoBack, this, &MainWindowWidget::OnGoBack);
        connect(m_actLibRecommend.get(), &ActionRecommendPage::sigActionDetailedClicked, this,
                &MainWindowWidget::onFlowCoverActionPreviewClicked);
    }
    showActionLibPage(m_actLibRecommend.get());
    m_actLibRecommend->updateData(pRecommendItem);
}

void MainWindowWidget::slotOnBusinessPromoteImageClicked(BusinessPromoteData *pPromoteItem)
{
    // Unlike the other pages, the promotion page is a child widget held by a raw pointer. Case 5
    // checks it for null before showing it.
    if (!m_actLibPromote) {
        m_actLibPromote = new BusinessPromoteWidget(this);
        connect(m_actLibPromote, &BusinessPromoteWidget::sigOnGoBackClicked, this, &MainWindowWidget::OnGoBack);
        connect(m_actLibPromote, &BusinessPromoteWidget::sigOnActionUpload, this,
                &MainWindowWidget::slotOnActionUpload);
        connect(m_actLibPromote, &BusinessPromoteWidget::sigDetailedActionPreviewClicked, this,
                &MainWindowWidget::onFlowCoverActionPreviewClicked);
        if (g_actupdatemgr)
            connect(g_actupdatemgr, &CActUpdateMangr::sigOnUpdatePromoteData, m_actLibPromote,
                    &BusinessPromoteWidget::slotUpdateData);
    }
    // The rank list is requested here and again by case 5 each time Back returns to this page.
    showActionLibPage(m_actLibPromote);
    m_actLibPromote->slotUpdateData(pPromoteItem);
    m_actLibPromote->requestRankActionList();
}

// Checking Actions runs case 1 through idToggled, which makes and shows the lists page before its
// query is set. If Actions was already checked, the lists page already exists from that earlier
// switch.
void MainWindowWidget::OnMoreBtnClicked(emActionGroup actGroup, emActionType actType)
{
    m_ui->pbActions->setChecked(true);
    if (m_actLibLists)
        m_actLibLists->SetQueryAction(actGroup, actType);
}

void MainWindowWidget::slotOnDetailedWidgetMoreClicked(emActionGroup eGroup, emActionType eType)
{
    // The detail page's More must show the lists even when Actions is already checked, and then
    // setChecked emits nothing. With signals blocked, the lists are shown directly here and not a
    // second time.
    QAbstractButton *actions = m_actLibButtons ? m_actLibButtons->button(1) : nullptr;
    if (!actions)
        return;
    // Checking an already checked button switches nothing: show the lists here.
    const QSignalBlocker block(m_actLibButtons);
    actions->setChecked(true);
    showActionLibPage(ensureActionListsPage());
    m_actLibReturnPageId = 1;
    m_actLibLists->setButtonCurrentChecked(eGroup, eType);
}

// The function returns the user id, or -1 when there is no manager or the user is still signed
// out. A login request goes to the observers, and the id is read again afterwards, so a sign-in
// completed during that notification lets the upload go on.
int MainWindowWidget::slotOnActionUpload(int nSchemId)
{
    if (!g_actupdatemgr)
        return -1;
    if (g_actupdatemgr->GetUserID() == -1)
        kmoLib::NotifyObservers(NOTIFY_MSG_LOGIN_REQUEST, 0, 0, 0);
    const int user = g_actupdatemgr->GetUserID();
    if (user == -1)
        return -1;
    m_uploadAddWindow->ClearContents();
    m_uploadAddWindow->setSchemId(nSchemId);
    m_uploadAddWindow->show();
    return user;
}

void MainWindowWidget::OnActionUploadBtnClicked()
{
    slotOnActionUpload(-1);
}

// The sign-in check runs again after onUserLogin, because its dialog runs to completion there. A
// cancelled or failed sign-in leaves the download window closed.
void MainWindowWidget::OnDownloadBtnClicked()
{
    if (!g_userinfo.bLogin)
        onUserLogin();
    if (!g_userinfo.bLogin)
        return;
    m_downloadWindow->show();
}

// Example: progress at 0 ms and 1000 ms sets the highlight at 0, restarts the timer at 1000, and
// restores the button at 2500.
void MainWindowWidget::onUpdateDownLoadBtnStatus()
{
    if (!m_downloadRestoreTimer.isActive()) {
        m_ui->pbDownLoads->setFixedSize(20, 20);
        m_ui->pbDownLoads->setStyleSheet(QString::fromLatin1(kDownloadHighlightStyle));
    }
    m_ui->pbDownLoads->setMovieFile(QStringLiteral(":/res/images/btn_download.gif"));
    m_downloadRestoreTimer.start(kDownloadRestoreMs);
}

// Only the animation and the style sheet are restored. The 20 × 20 fixed size set by
// onUpdateDownLoadBtnStatus stays.
void MainWindowWidget::onRestoreDownLoadBtn()
{
    m_ui->pbDownLoads->setMovieRunning(false);
    m_ui->pbDownLoads->setStyleSheet(m_downloadBtnStyle);
}

// One pop-up is made on the first request and reused for every later image.
void MainWindowWidget::slotOnUpdatePopUp(QString strImageFile)
{
    if (!m_promotePopUp) {
        m_promotePopUp = new CPromotePopUpWidget(this);
        connect(m_promotePopUp, &CPromotePopUpWidget::sigOnImageClicked, m_actLibHome.get(),
                &ActionLibWidget::slotOnClickPopUpPage);
        connect(m_promotePopUp, &CPromotePopUpWidget::sigSwitchTab, m_titleBar, &TitleBar::slotOnSwitchTab);
    }
    m_promotePopUp->updateImage(strImageFile);
    KVXWidget::execByAppModal(m_promotePopUp);
}

// On sign-out, checking Home while Favorites or My Upload is checked switches the page through
// idToggled before those buttons are hidden.
void MainWindowWidget::applyActionLibSignIn(bool signedIn)
{
    if (signedIn) {
        m_ui->pbFavorites->show();
        m_ui->pbMyUpload->show();
        m_ui->pbDownLoads->show();
        m_ui->pushButton_actupload->show();
    } else {
        // A page whose button goes away is left for the home page.
        if (m_ui->pbFavorites->isChecked() || m_ui->pbMyUpload->isChecked())
            m_ui->pbHomePage->setChecked(true);
        m_ui->pbFavorites->hide();
        m_ui->pbMyUpload->hide();
    }
    if (m_actLibLists)
        m_actLibLists->SetUserLogIn(signedIn);
    if (m_actLibDetail)
        m_actLibDetail->SetUserLogIn(signedIn);
    // The home page rebuilds its preview items for the new sign-in state.
    if (m_actLibHome)
        m_actLibHome->UpdatePreviewItemList();
}
