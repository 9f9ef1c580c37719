/*
 * Creates and drives the editor facade. CreateKVXMotionEditor allocates it, and Connect creates
 * the layout once and moves its widget under the caller's parent. Every other call forwards to the
 * layout, or returns false, null or an empty string when there is none. Disconnect tears the
 * layout down and then deletes the facade itself, so the caller's pointer is dangling afterwards.
 */
#include "CKVXMotionEditorImpl.h"

#include "IActionLayerManager.h"

#include <QWidget>
#include <new>

bool CreateKVXMotionEditor(IKVXMotionEditor **out)
{
    if (!out)
        return false;
    // The nothrow form of new makes an allocation failure come back as false instead of an
    // exception.
    auto *editor = new (std::nothrow) CKVXMotionEditorImpl;
    if (!editor)
        return false;
    *out = editor;
    return true;
}

bool CKVXMotionEditorImpl::Connect(QWidget *parent)
{
    // A second Connect does nothing and reports success; the new parent is ignored.
    if (m_pLayout)
        return true;
    IActionLayerManager *layout = nullptr;
    if (!CreateActionLayerManager(&layout) || !layout)
        return false;
    m_pLayout = layout;
    // The layout is built where the caller shows it: a finished editor moved
    // under another parent would be styled again as a whole.
    if (parent && layout->GetWidget())
        layout->GetWidget()->setParent(parent);
    return m_pLayout->Connect(parent);
}

void CKVXMotionEditorImpl::Disconnect()
{
    if (m_pLayout) {
        // The member is cleared before the layout disconnects, because the layout's Disconnect
        // deletes the layout object.
        IActionLayerManager *layout = m_pLayout;
        m_pLayout = nullptr;
        layout->Disconnect();
    }
    // The facade is gone after this line; no member may be used and the caller must not call it
    // again.
    delete this;
}

QWidget *CKVXMotionEditorImpl::GetWidget()
{
    return m_pLayout ? m_pLayout->GetWidget() : nullptr;
}

bool CKVXMotionEditorImpl::GetData(char **data, int *length)
{
    return m_pLayout ? m_pLayout->GetData(data, length) : false;
}

bool CKVXMotionEditorImpl::SetData(char *data, int length)
{
    if (!m_pLayout)
        return false;
    // Playback stops before new project data is loaded, even when the load then fails.
    StopPlay();
    return m_pLayout->SetData(data, length);
}

void CKVXMotionEditorImpl::UpdateLayerTimes()
{
    if (m_pLayout)
        m_pLayout->UpdateLayerTimes();
}

void CKVXMotionEditorImpl::Set3DRobotView(IKVXRobot3DView *view)
{
    if (m_pLayout)
        m_pLayout->Set3DRobotView(view);
}

void CKVXMotionEditorImpl::StopPlay()
{
    if (m_pLayout)
        m_pLayout->StopPlay();
}

void CKVXMotionEditorImpl::SetLibTreeNavigation(ILibTreeNavigation *navigation)
{
    if (m_pLayout)
        m_pLayout->SetLibTreeNavigation(navigation);
}

bool CKVXMotionEditorImpl::IsMotionModified()
{
    return m_pLayout ? m_pLayout->IsMotionModified() : false;
}

void CKVXMotionEditorImpl::SetMotionModified(bool modified)
{
    if (m_pLayout)
        m_pLayout->SetMotionModified(modified);
}

bool CKVXMotionEditorImpl::IsMusicModified()
{
    return m_pLayout ? m_pLayout->IsMusicModified() : false;
}

void CKVXMotionEditorImpl::SetMusicModified(bool modified)
{
    if (m_pLayout)
        m_pLayout->SetMusicModified(modified);
}

void CKVXMotionEditorImpl::SetProjectName(QString path)
{
    if (m_pLayout)
        m_pLayout->SetProjectName(path);
}

QString CKVXMotionEditorImpl::GetLastLoadError()
{
    return m_pLayout ? m_pLayout->GetLastLoadError() : QString();
}
