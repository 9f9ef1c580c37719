/*
 * Hosts the layer manager's widget as a tab of a tab widget and sits between two interfaces. Calls
 * made on it as an ILayerManager are forwarded to the IUILayerManager it creates in Connect.
 * Events from that manager come back through IUILayerManager_Event and go on to the sink given to
 * Connect. Until Connect has stored the manager and sink, the forwarding methods return false,
 * null, an empty string or 0, and the event methods do nothing. Disconnect tears the manager down
 * and deletes this object, so nothing may touch it afterwards.
 */
#include "CUIMainLayerLayout.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOption>
#include <QTabWidget>

#include <memory>

namespace {

// The layout's tool strip. It is built but never shown or connected.
std::unique_ptr<QWidget> createToolsWidget()
{
    auto tools = std::make_unique<QWidget>();
    tools->setObjectName(QStringLiteral("CUIMainLayerLayoutToolsWidget"));
    auto *row = new QHBoxLayout(tools.get());
    auto *play = new QPushButton(tools.get());
    play->setObjectName(QStringLiteral("pbtnPlay"));
    auto *stop = new QPushButton(tools.get());
    stop->setObjectName(QStringLiteral("pbtnStop"));
    auto *cell = new QLineEdit(tools.get());
    cell->setObjectName(QStringLiteral("leditCurcell"));
    auto *cellTime = new QLineEdit(tools.get());
    cellTime->setObjectName(QStringLiteral("lEditCellTime"));
    auto *curTime = new QLineEdit(tools.get());
    curTime->setObjectName(QStringLiteral("lEditCurTime"));
    auto *progress = new QProgressBar(tools.get());
    progress->setObjectName(QStringLiteral("progressBar"));
    progress->setValue(24);
    for (QWidget *w :
         {static_cast<QWidget *>(play), static_cast<QWidget *>(stop), static_cast<QWidget *>(cell),
          static_cast<QWidget *>(cellTime), static_cast<QWidget *>(curTime), static_cast<QWidget *>(progress)})
        row->addWidget(w);
    return tools;
}

} // namespace

// Returns false for a null out or a failed allocation. On success the caller receives a new layout
// that ends its own life in Disconnect.
bool CreateLayerManager(ILayerManager **out)
{
    if (!out)
        return false;
    auto *layout = new (std::nothrow) CUIMainLayerLayout;
    if (!layout)
        return false;
    *out = layout;
    return true;
}

// Widget tree: this widget, then an outer row with no spacing or margins, then a background
// widget, then an inner row, then the tab widget that later holds the layer manager's page.
CUIMainLayerLayout::CUIMainLayerLayout(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CUIMainLayerLayout"));
    resize(575, 450);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *mainRow = new QHBoxLayout;
    mainRow->setObjectName(QStringLiteral("horizontalLayoutUIMainLayer"));
    outer->addLayout(mainRow);
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("widgetForBackground"));
    background->setLayoutDirection(Qt::LeftToRight);
    mainRow->addWidget(background);
    auto *inner = new QHBoxLayout(background);
    inner->setObjectName(QStringLiteral("horizontalLayout_3"));
    inner->setContentsMargins(0, 0, 0, 0);
    auto *tabRow = new QHBoxLayout;
    tabRow->setObjectName(QStringLiteral("horizontalLayoutWidgetBackground"));
    tabRow->setSpacing(6);
    inner->addLayout(tabRow);
    m_pTabWidget = new QTabWidget(background);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidgetManager"));
    tabRow->addWidget(m_pTabWidget);
    // Kept only as an owned object; nothing adds it to the widget tree.
    m_pToolsWidget = createToolsWidget();
}

CUIMainLayerLayout::~CUIMainLayerLayout() = default;

bool CUIMainLayerLayout::Connect(QWidget *parent, ILayerManager_Event *sink)
{
    // Adding to the parent's layout also reparents this widget. Without a layout it is only
    // reparented, and a null parent leaves it top-level.
    if (parent && parent->layout())
        parent->layout()->addWidget(this);
    else
        setParent(parent);
    m_pSink = sink;
    IUILayerManager *manager = nullptr;
    // If the manager cannot be created, no tab is added and the forwarding methods keep returning
    // their empty results, yet Connect still reports true.
    if (CreateUILayerManager(&manager) && manager) {
        m_pLayerManager = manager;
        // The manager is given this object both as its parent widget and as its event sink, so its
        // events arrive in the IUILayerManager_Event methods below.
        manager->Connect(this, this);
        const QString untitled = tr("untitled");
        const int index = m_pTabWidget->addTab(manager->GetWidget(), untitled);
        m_pTabWidget->setTabToolTip(index, untitled);
        // Runs after m_pLayerManager is set, so the name reaches the manager; the manager can then
        // rename the tab through SetTabText.
        SetProjectName(untitled);
    }
    return true;
}

void CUIMainLayerLayout::Disconnect()
{
    // The member is cleared before the manager's Disconnect, so any forwarding call made during
    // that teardown finds no manager.
    if (m_pLayerManager) {
        IUILayerManager *manager = m_pLayerManager;
        m_pLayerManager = nullptr;
        manager->Disconnect();
    }
    // Self-deletion: the caller's pointer dangles from here on, and no member may be read after
    // this line.
    delete this;
}

QWidget *CUIMainLayerLayout::GetWidget()
{
    return this;
}

bool CUIMainLayerLayout::GetData(char **data, int *length)
{
    return m_pLayerManager ? m_pLayerManager->GetData(data, length) : false;
}

bool CUIMainLayerLayout::SetData(char *data, int length)
{
    return m_pLayerManager ? m_pLayerManager->SetData(data, length) : false;
}

void CUIMainLayerLayout::UpdateLayerTimes()
{
    if (m_pLayerManager)
        m_pLayerManager->UpdateLayerTimes();
}

ILayerUI *CUIMainLayerLayout::GetLayer(int type)
{
    return m_pLayerManager ? m_pLayerManager->GetLayer(type) : nullptr;
}

void CUIMainLayerLayout::Set3DRobotView(IKVXRobot3DView *view)
{
    if (m_pLayerManager)
        m_pLayerManager->Set3DRobotView(view);
}

void CUIMainLayerLayout::SetLibTreeNavigation(ILibTreeNavigation *navigation)
{
    if (m_pLayerManager)
        m_pLayerManager->SetLibTreeNavigation(navigation);
}

void CUIMainLayerLayout::StopPlay()
{
    if (m_pLayerManager)
        m_pLayerManager->StopPlay();
}

void CUIMainLayerLayout::SetProjectName(QString path)
{
    // The manager receives this layout together with the name, so it can update the tab that shows
    // its widget.
    if (m_pLayerManager)
        m_pLayerManager->SetProjectName(this, path);
}

QString CUIMainLayerLayout::GetLastLoadError()
{
    return m_pLayerManager ? m_pLayerManager->GetLastLoadError() : QString();
}

void CUIMainLayerLayout::OnLayerOptionHandler(ILayerOptionHandler *handler)
{
    if (m_pSink)
        m_pSink->OnLayerOptionHandler(handler);
}

// Only the handler goes on to the sink, as the same event OnLayerOptionHandler uses; the layer
// type and the four numbers are dropped.
void CUIMainLayerLayout::OnLayerSelected(ILayerOptionHandler *handler, int, int, int, int, int)
{
    if (m_pSink)
        m_pSink->OnLayerOptionHandler(handler);
}

void CUIMainLayerLayout::RequestTimeScale(int msPerTick)
{
    if (m_pLayerManager)
        m_pLayerManager->SetTimeScale(msPerTick);
}

void CUIMainLayerLayout::OnActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex)
{
    if (m_pSink)
        m_pSink->OnActionBlockDataManager(manager, groupId, frameIndex);
}

void CUIMainLayerLayout::OnLayerOptionHandlerRemoved(ILayerOptionHandler *handler)
{
    if (m_pSink)
        m_pSink->OnLayerOptionHandlerRemoved(handler);
}

int CUIMainLayerLayout::GetLayoutState()
{
    // Without a sink the state reads as 0.
    return m_pSink ? m_pSink->GetLayoutState() : 0;
}

void CUIMainLayerLayout::SetTabText(QWidget *widget, const QString &text)
{
    // indexOf gives -1 for a widget that is not a tab page, and such a widget is left unchanged.
    const int index = m_pTabWidget->indexOf(widget);
    if (index >= 0)
        m_pTabWidget->setTabText(index, text);
}

void CUIMainLayerLayout::SetTabToolTip(QWidget *widget, const QString &text)
{
    const int index = m_pTabWidget->indexOf(widget);
    if (index >= 0)
        m_pTabWidget->setTabToolTip(index, text);
}

// A plain QWidget subclass paints no style-sheet background unless it draws PE_Widget itself; this
// does that with the widget's current style options.
void CUIMainLayerLayout::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
