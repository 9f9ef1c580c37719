/*
 * Manages the music layer, whose groups hold frames carrying music file paths in their extra data.
 * Music is loaded into the layer's panel either from such a path, accepted only inside the local
 * music folder, or from the folder itself. Timeline picks, menus, template drops and music events
 * are relayed to the motion layer (layer 1) and its panel. Playback calls go to the layer manager.
 * Every relay does nothing when the motion layer or its panel is missing.
 */
#include "CUIMusicLayer.h"

#include "ActionDataEditor.h"
#include "CActionBlockDataManager.h"
#include "CConfigs.h"
#include "IUILayerManager.h"
#include "MirvoRobotLog.h"
#include "MusicOptionHandlerFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>

bool CUIMusicLayer::Connect(QWidget *parent)
{
    CUILayerCommonImpl::Connect(parent);
    return true;
}

bool CUIMusicLayer::Disconnect()
{
    CUILayerCommonImpl::Disconnect();
    return true;
}

void CUIMusicLayer::CreateOptionHandler()
{
    if (m_pOptionHandler) {
        ILayerOptionHandler *previous = m_pOptionHandler;
        m_pOptionHandler = nullptr;
        previous->Disconnect();
    }
    ILayerOptionHandler *handler = nullptr;
    if (!CreateMusicOptionHandler(&handler) || !handler)
        return;
    handler->Connect(m_pParent, this);
    m_pOptionHandler = handler;
}

QString CUIMusicLayer::GetLayerName()
{
    return QCoreApplication::translate("CUIMusicLayer", "");
}

const char16_t *CUIMusicLayer::GetFrameDescription(int groupIndex, int frameIndex)
{
    // Null is returned when either index finds nothing.
    const CActionBlockGroupManager *group = m_pDataManager ? m_pDataManager->GetAt(groupIndex) : nullptr;
    const CActionBlockData *frame = group ? group->GetAt(frameIndex) : nullptr;
    return frame ? frame->GetDescription() : nullptr;
}

void CUIMusicLayer::GetFrameExtText(int groupIndex, int frameIndex, QString *out)
{
    const CActionBlockGroupManager *group = m_pDataManager ? m_pDataManager->GetAt(groupIndex) : nullptr;
    const CActionBlockData *frame = group ? group->GetAt(frameIndex) : nullptr;
    if (!frame || !out)
        return;
    *out = QString::fromUtf8(frame->ExtBlockData());
}

// Both paths are made canonical, so that ".." parts and links are resolved before the prefix test;
// "music/../song.mp3" thus lands outside the folder. The file must exist and be a regular file,
// and the folder itself does not count.
bool CUIMusicLayer::IsInMusicFolder(const QString &path)
{
    const QString folder = QDir(CConfigs::getLocalMusicDir()).canonicalPath();
    const QFileInfo file(path);
    if (folder.isEmpty() || !file.exists() || !file.isFile())
        return false;
    const QString canonical = file.canonicalFilePath();
    return canonical.startsWith(folder + QLatin1Char('/'));
}

bool CUIMusicLayer::LoadFrameMusic(int groupIndex, int frameIndex)
{
    QString path;
    GetFrameExtText(groupIndex, frameIndex, &path);
    // ".mp3" may occur anywhere in the path, and the test is case-sensitive.
    if (path.isEmpty() || !path.contains(QLatin1String(".mp3")) || !m_pOptionHandler)
        return false;
    if (!IsInMusicFolder(path)) {
        MirvoRobotLog::getInstance()->printInfo(
            QStringLiteral("Music path of the project ignored (not in the music folder): %1").arg(path));
        return false;
    }
    m_pOptionHandler->LoadMusic(path);
    return true;
}

// found is overwritten on every match, so the mp3 last in case-insensitive name order wins; with
// "a.mp3" and "B.MP3", "B.MP3" is loaded.
bool CUIMusicLayer::LoadMusicFolder()
{
    const QDir folder(CConfigs::getLocalMusicDir());
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QString found;
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            continue;
        if (entry.fileName().endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive))
            found = QDir::toNativeSeparators(folder.path() + QLatin1Char('/') + entry.fileName());
    }
    if (found.isEmpty() || !m_pOptionHandler)
        return false;
    m_pOptionHandler->LoadMusic(found);
    return true;
}

// Each selected music group is deleted with no undo step, and the motion layer is marked modified
// for each id. When the layer becomes empty, the timeline gets ceil(end / 100) + 5 cells from the
// longest layer; an end of 1234 gives 13 + 5 = 18 cells. Only the first selected id is removed
// from the selection afterwards.
void CUIMusicLayer::DeleteSelectedMusicGroups()
{
    if (!m_pDataManager)
        return;
    // The music layer's own data: its deletes record no undo step.
    ActionDataEditor editor(m_pDataManager.get(), m_pLayerManager, ActionDataEditor::Undo::Skip);
    const QList<int> ids = m_selectedGroups;
    for (int id : ids) {
        if (m_pLayerManager)
            m_pLayerManager->SetMotionModified(true);
        if (!editor.DeleteMusicGroup(id))
            continue;
        if (m_pDataManager->GetFinalBlockData()) {
            UpdateCellCount(nullptr); // the timeline's length, from the last group's end
        } else if (m_pLayerManager) {
            const int end = m_pLayerManager->GetMaxLayerEndTime(0);
            m_pLayerManager->SetCellCount(int(std::ceil(end / 100.0)) + 5);
        }
    }
    if (!m_selectedGroups.isEmpty())
        m_selectedGroups.removeFirst();
}

// ------------------------------------------------------------------ relays

ILayerUI *CUIMusicLayer::MotionLayer() const
{
    // Layer 1 counts only once its panel exists, so every relay below skips a motion layer without
    // a panel.
    if (!m_pLayerManager)
        return nullptr;
    ILayerUI *motion = m_pLayerManager->GetLayer(1);
    return motion && motion->GetOptionHandler() ? motion : nullptr;
}

ILayerOptionHandler *CUIMusicLayer::MotionPanel() const
{
    ILayerUI *motion = MotionLayer();
    return motion ? motion->GetOptionHandler() : nullptr;
}

void CUIMusicLayer::OnTimeLinePicked(int time, int x, int y, float exactTime)
{
    if (ILayerUI *motion = MotionLayer())
        motion->OnLButtonDown(time, x, y, exactTime);
}

void CUIMusicLayer::OnTimeLineDbClick(int time)
{
    if (ILayerUI *motion = MotionLayer())
        motion->OnLButtonDbClick(time);
}

void CUIMusicLayer::StopMotionPlay()
{
    if (m_pLayerManager)
        m_pLayerManager->StopAndRewind();
}

void CUIMusicLayer::PlayMotion()
{
    if (m_pLayerManager)
        m_pLayerManager->PlayLayer(1);
}

void CUIMusicLayer::PauseMotion()
{
    if (m_pLayerManager)
        m_pLayerManager->PausePlay();
}

void CUIMusicLayer::OnMusicStopped()
{
    if (m_pLayerManager)
        m_pLayerManager->OnMusicStopped();
}

void CUIMusicLayer::OnMusicLoaded(QString, QString name, int length)
{
    if (ILayerOptionHandler *panel = MotionPanel())
        panel->SetMusicInfo(name, length);
}

void CUIMusicLayer::OnMusicPositionChanged(qint64 position)
{
    if (ILayerOptionHandler *panel = MotionPanel())
        panel->SetMusicPosition(position);
}

// SelectGroup(0) runs first, since DeleteSelectedMusicGroups works on m_selectedGroups.
void CUIMusicLayer::OnMusicChanged()
{
    SelectGroup(0);
    DeleteSelectedMusicGroups();
}

void CUIMusicLayer::OnTimeLineRightClick(int time, int, int)
{
    if (ILayerUI *motion = MotionLayer())
        motion->OnRButtonDown(time);
}

void CUIMusicLayer::OnMenuAction(int code, int time)
{
    if (ILayerUI *motion = MotionLayer())
        motion->OnMenuAction(code, time);
}

void CUIMusicLayer::OnTemplateDropped(char *data, int len, int x, QString name)
{
    // x is a timeline pixel position; the motion layer works in ticks.
    const int time = m_pOptionHandler ? m_pOptionHandler->TimelinePixelToTicks(x) : x;
    if (ILayerUI *motion = MotionLayer())
        motion->AddGroupFromTemplate(data, len, time, name);
}

void CUIMusicLayer::OnTimeLineCtrlPicked(int time)
{
    if (ILayerUI *motion = MotionLayer())
        motion->OnCtrlLButtonDown(time);
}

void CUIMusicLayer::OnTimeLineShiftPicked(int time)
{
    if (ILayerUI *motion = MotionLayer())
        motion->OnShiftLButtonDown(time);
}

void CUIMusicLayer::OnCursorMoved(int ticks)
{
    if (ILayerOptionHandler *panel = MotionPanel())
        panel->SetCursorTime(ticks);
}

// False when the motion layer has no panel.
bool CUIMusicLayer::HasCopyData()
{
    ILayerOptionHandler *panel = MotionPanel();
    return panel ? panel->HasCopyData() : false;
}
