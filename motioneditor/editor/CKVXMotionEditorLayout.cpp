/*
 * The editor's top-level widget. The constructor loads an optional resource bundle and style
 * sheet. Connect creates the options area and the main layer layout, and this object then serves
 * as the layer layout's event sink. Facade calls go to the layer layout, the modified flags go to
 * the layer managers of layer types 1 and 4, and the layer layout's events about the current
 * options panel are passed across to the options area. Disconnect tears down both children, then
 * deletes this object.
 */
#include "CKVXMotionEditorLayout.h"

#include "EditorResources.h"

#include "ILayerOption.h"
#include "ILayerUI.h"
#include "IUILayerManager.h"
#include "MirvoCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QResource>
#include <QStyleOption>

bool CreateActionLayerManager(IActionLayerManager **out)
{
    if (!out)
        return false;
    // The nothrow form of new turns an allocation failure into a false result.
    auto *layout = new (std::nothrow) CKVXMotionEditorLayout;
    if (!layout)
        return false;
    *out = layout;
    return true;
}

CKVXMotionEditorLayout::CKVXMotionEditorLayout(QWidget *parent) : QWidget(parent)
{
    // The run-time resource bundle and the style sheet are optional: without
    // them the editor keeps the default look.
    const QString bundle =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/res/KVXMotionEditor.rcc"));
    if (QFile::exists(bundle))
        QResource::registerResource(bundle);

    // Resources are registered before the style sheet is opened, because the sheet is read from a
    // resource path.
    initEditorResources();
    setObjectName(QStringLiteral("CKVXMotionEditorLayout"));
    resize(600, 450);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(3, 0, 3, 0);
    row->addSpacerItem(new QSpacerItem(0, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // If neither the bundle nor the built-in resources provide this path, the open fails and no
    // sheet is set.
    QFile qss(QStringLiteral(":/res/qss/motiondefault.qss"));
    if (qss.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(qss.readAll()));
}

CKVXMotionEditorLayout::~CKVXMotionEditorLayout() = default;

// The parent is unused. Connect returns true even when a child could not be created; that pointer
// then stays null, and each later call checks it.
bool CKVXMotionEditorLayout::Connect(QWidget *)
{
    ILayerOption *options = nullptr;
    if (CreateLayerOption(&options) && options) {
        m_pLayerOption = options;
        // The options area is connected first, so it already exists when the layer layout starts
        // sending events through this object.
        options->Connect(this);
    }
    ILayerManager *mainLayout = nullptr;
    if (CreateLayerManager(&mainLayout) && mainLayout) {
        m_pLayerManager = mainLayout;
        mainLayout->Connect(this, this);
    }
    return true;
}

void CKVXMotionEditorLayout::Disconnect()
{
    // The main layout goes first, so the options area is still live for any panel event raised
    // while it disconnects. Each pointer is cleared before its Disconnect, which deletes that
    // child.
    if (m_pLayerManager) {
        ILayerManager *mainLayout = m_pLayerManager;
        m_pLayerManager = nullptr;
        mainLayout->Disconnect();
    }
    if (m_pLayerOption) {
        ILayerOption *options = m_pLayerOption;
        m_pLayerOption = nullptr;
        options->Disconnect();
    }
    // Drops this widget's Qt signal connections before it deletes itself.
    disconnect();
    delete this;
}

QWidget *CKVXMotionEditorLayout::GetWidget()
{
    return this;
}

bool CKVXMotionEditorLayout::GetData(char **data, int *length)
{
    MIRVO_CHECK_OR_RETURN(m_pLayerManager, false);
    return m_pLayerManager->GetData(data, length);
}

bool CKVXMotionEditorLayout::SetData(char *data, int length)
{
    MIRVO_CHECK_OR_RETURN(m_pLayerManager, false);
    // Keep the current panel when the project is refused: the layers stay.
    ILayerOptionHandler *previous = m_pLayerOption ? m_pLayerOption->GetOptionHandler() : nullptr;
    if (m_pLayerOption)
        m_pLayerOption->ClearOptionHandler();
    const bool loaded = m_pLayerManager->SetData(data, length);
    // The old panel is restored only when the load fails and no new panel was set during the
    // attempt. A panel chosen during a failed load wins.
    if (!loaded && m_pLayerOption && !m_pLayerOption->GetOptionHandler())
        m_pLayerOption->SetOptionHandler(previous);
    return loaded;
}

void CKVXMotionEditorLayout::UpdateLayerTimes()
{
    if (m_pLayerManager)
        m_pLayerManager->UpdateLayerTimes();
}

void CKVXMotionEditorLayout::Set3DRobotView(IKVXRobot3DView *view)
{
    if (m_pLayerManager)
        m_pLayerManager->Set3DRobotView(view);
}

void CKVXMotionEditorLayout::StopPlay()
{
    if (m_pLayerManager)
        m_pLayerManager->StopPlay();
}

void CKVXMotionEditorLayout::SetLibTreeNavigation(ILibTreeNavigation *navigation)
{
    if (m_pLayerManager)
        m_pLayerManager->SetLibTreeNavigation(navigation);
}

IUILayerManager *CKVXMotionEditorLayout::LayerManagerOf(int type)
{
    // Null when there is no main layout, no layer of that type, or a layer without a manager; the
    // callers then report false or do nothing.
    ILayerUI *layer = m_pLayerManager ? m_pLayerManager->GetLayer(type) : nullptr;
    return layer ? layer->GetLayerManager() : nullptr;
}

bool CKVXMotionEditorLayout::IsMotionModified()
{
    // The motion flag is read from the layer of type 1; without that layer the motion counts as
    // unmodified.
    IUILayerManager *manager = LayerManagerOf(1);
    return manager ? manager->IsMotionModified() : false;
}

void CKVXMotionEditorLayout::SetMotionModified(bool modified)
{
    if (IUILayerManager *manager = LayerManagerOf(1))
        manager->SetMotionModified(modified);
}

bool CKVXMotionEditorLayout::IsMusicModified()
{
    // The music flag is read from the layer of type 4; without that layer the music counts as
    // unmodified.
    IUILayerManager *manager = LayerManagerOf(4);
    return manager ? manager->IsMusicModified() : false;
}

void CKVXMotionEditorLayout::SetMusicModified(bool modified)
{
    if (IUILayerManager *manager = LayerManagerOf(4))
        manager->SetMusicModified(modified);
}

void CKVXMotionEditorLayout::SetProjectName(QString path)
{
    if (m_pLayerManager)
        m_pLayerManager->SetProjectName(path);
}

QString CKVXMotionEditorLayout::GetLastLoadError()
{
    return m_pLayerManager ? m_pLayerManager->GetLastLoadError() : QString();
}

void CKVXMotionEditorLayout::OnLayerOptionHandler(ILayerOptionHandler *handler)
{
    // Panel events are dropped when the options area was never created.
    if (m_pLayerOption)
        m_pLayerOption->SetOptionHandler(handler);
}

void CKVXMotionEditorLayout::OnActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex)
{
    if (m_pLayerOption)
        m_pLayerOption->SetActionBlockDataManager(manager, groupId, frameIndex);
}

void CKVXMotionEditorLayout::OnLayerOptionHandlerRemoved(ILayerOptionHandler *handler)
{
    if (m_pLayerOption)
        m_pLayerOption->RemoveOptionHandler(handler);
}

void CKVXMotionEditorLayout::paintEvent(QPaintEvent *)
{
    // Drawing PE_Widget lets style-sheet backgrounds apply to this QWidget subclass, which
    // otherwise ignores them.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
