// The music panel's frame: the form, the hand-over of the layer's calls to
// the timeline view, the observer bus, and adding, deleting and restoring the
// project's music as undoable steps.
#include "MainWidget.h"

#include "CIniConfig.h"
#include "CMessageBox.h"
#include "CPrompts.h"
#include "IOperation.h"
#include "KVXUndoRedoManager.h"
#include "MP3Widget.h"
#include "WaveLayer.h"
#include "kmoEvent.h"
#include "kmoMessageIds.h"
#include "mp3Container.h"
#include "ui_MainWidget.h"
#include <motioneditor/interfaces/MusicOptionHandlerFactory.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QResource>
#include <QThread>
#include <cmath>
#include <new>

bool CreateMusicOptionHandler(ILayerOptionHandler **out)
{
    if (!out)
        return false;
    auto *panel = new (std::nothrow) MainWidget;
    if (!panel)
        return false;
    *out = panel;
    return true;
}

namespace {

// The run-time resource bundle beside the program; registered once per process.
void registerResourceBundle()
{
    static const bool registered = QResource::registerResource(
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/res/mp3proj.rcc")),
        QString());
    Q_UNUSED(registered);
}

} // namespace

MainWidget::MainWidget(QWidget *parent) : KVXWidget(parent), m_ui(std::make_unique<Ui::MainWidget>())
{
    m_ui->setupUi(this);
    m_pContainer = new mp3Container(this);
    m_ui->horizontalLayout_mp3->addWidget(m_pContainer);
    m_pMP3Widget = m_pContainer->GetMP3Widget();

    connect(this, &MainWidget::SigMotionPlayStop, this, &MainWidget::OnMotionPlayStop);
    connect(m_pMP3Widget, &MP3Widget::SigFinishMusicPlaying, this, &MainWidget::OnFinishMusicPlaying);
    connect(this, &MainWidget::SigSetControlState, this, &MainWidget::OnSetControlState);
    connect(m_pMP3Widget, &MP3Widget::SigNotifyReleasedMusic, this, &MainWidget::OnReleaseMusic);
    connect(m_pMP3Widget, &MP3Widget::SigNotifyLoadedMusic, this, &MainWidget::OnLoadedMusic);
    // Every answer of the decoder, also a refusal, ends a user's add. While
    // a load or release is on its way the music buttons wait, so that the
    // steps the user records follow one another in the order made.
    connect(m_pMP3Widget, &MP3Widget::SigLoadMusic, this, [this] {
        ++m_nLoadsOnTheirWay;
        UpdateMusicGate();
    });
    connect(
        m_pMP3Widget->GetWaveLayer(), &WaveLayer::SigMusicLoaded, this,
        [this](bool succeeded, Constants::MP3Info, int bitRate) {
            // The view has handled this answer already (it was connected
            // first), so a copy that failed there is known here.
            OnLoadAnswered(succeeded && m_pMP3Widget->GetMusicCopyFailure().isEmpty(), bitRate);
            m_nLoadsOnTheirWay = qMax(0, m_nLoadsOnTheirWay - 1);
            UpdateMusicGate();
        },
        Qt::QueuedConnection);
    connect(m_pMP3Widget->GetWaveLayer(), &WaveLayer::SigLoadingChanged, this, [this] { UpdateMusicGate(); });

    m_ui->pauseMP3->hide();
    m_ui->pauseMotion->hide();
    connect(m_ui->pauseMP3, &QPushButton::clicked, this, &MainWidget::on_playMP3_clicked);
    connect(m_ui->pauseMotion, &QPushButton::clicked, this, &MainWidget::on_playMotion_clicked);

    m_ui->btnDeleteMusic->setEnabled(false);
    for (QWidget *button : {static_cast<QWidget *>(m_ui->btnAddMusic), static_cast<QWidget *>(m_ui->btnDeleteMusic),
                            static_cast<QWidget *>(m_ui->playMP3), static_cast<QWidget *>(m_ui->pauseMP3),
                            static_cast<QWidget *>(m_ui->stopMP3)})
        m_musicGate.Add(button);
    SetMusicGroupEnabled(false);
    SetMotionGroupEnabled(false);
    m_bMotionButtonsEnabled = false;

    AddSubscribe({WM_MSG_EXECUTE_REDO, WM_MSG_EXECUTE_UNDO, NOTIFY_MSG_UNITED_PLAY, NOTIFY_MSG_PLAY_MUSIC,
                  NOTIFY_MSG_PLAY_MOTION, NOTIFY_MSG_STOP_PLAY});
    EnableRecvNotify(1);
    qRegisterMetaType<emPlayStatus>("emPlayStatus");
}

MainWidget::~MainWidget()
{
    // No bus message may reach the members while they go.
    EnableRecvNotify(0);
}

void MainWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
}

// --------------------------------------------------------- the layer's calls

bool MainWidget::Connect(QWidget *parent, ILayerOptionHandler_Event *layer)
{
    setParent(parent);
    if (parent && parent->layout())
        parent->layout()->addWidget(this);
    m_pMP3Widget->SetLayerEvent(parent, layer);
    connect(m_pMP3Widget, &MP3Widget::SigLButtonDoubleClick, this, &MainWidget::OnLButtonDoubleClick,
            Qt::UniqueConnection);
    m_pLayerEvent = layer;
    registerResourceBundle();
    QFile sheet(QStringLiteral(":/res/qss/mp3projdefault.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}

void MainWidget::Disconnect()
{
    disconnect();
    delete this;
}

QWidget *MainWidget::GetWidget()
{
    return this;
}

void MainWidget::SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex)
{
    m_pMP3Widget->SetActionBlockDataManager(manager, groupId, frameIndex);
}

int MainWidget::GetCurrentTime()
{
    // A cursor placed at a whole tick reads as that tick through the pixel scale.
    return int(std::trunc(m_pMP3Widget->GetCurrentTime() + 1e-6));
}

void MainWidget::SetTimeScale(int msPerTick)
{
    m_pMP3Widget->SetTimeScale(msPerTick);
}

void MainWidget::UpdatePlayPosition(int ticks)
{
    if (QThread::currentThread() != thread()) {
        // Queued calls keep their order.
        QMetaObject::invokeMethod(
            this, [this, ticks] { m_pMP3Widget->UpdatePlayPosition(ticks); }, Qt::QueuedConnection);
        return;
    }
    m_pMP3Widget->UpdatePlayPosition(ticks);
}

void MainWidget::SetCurrentGroupAndTime(int groupId, float ticks)
{
    m_pMP3Widget->SetCurrentGroupAndTime(groupId, ticks);
}

void MainWidget::SetCellCount(int cells)
{
    m_pMP3Widget->SetCellCount(cells);
}

void MainWidget::LoadMusic(QString path)
{
    if (path.isEmpty())
        return;
    // The music the project comes with: loading it changes nothing of the
    // project. The view redraws once the queued load has answered.
    m_pMP3Widget->LoadProjectMusic(path);
}

void MainWidget::UpdateMusicGate()
{
    m_musicGate.SetClosed(m_nLoadsOnTheirWay > 0 || m_pMP3Widget->GetWaveLayer()->IsLoading());
}

bool MainWidget::IsMusicLoaded()
{
    return m_pMP3Widget->IsMusicLoaded();
}

void MainWidget::InsertPoseAsGroup(int) {}

int MainWidget::TimelinePixelToTicks(int x)
{
    return m_pMP3Widget->PixelToTicks(x);
}

void MainWidget::OnLButtonDoubleClick(int nCol)
{
    if (m_pLayerEvent)
        m_pLayerEvent->OnTimeLineDbClick(nCol);
}

// ----------------------------------------------------------------- the bus

void MainWidget::OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam)
{
    if (nMsgID == NOTIFY_MSG_STOP_PLAY) {
        if (QThread::currentThread() != thread()) {
            kmoEvent::post(this, nMsgID, dwContext, wParam, lParam);
            return;
        }
        if (lParam == ePlayModeMusic)
            on_stopMP3_clicked();
        else if (lParam == ePlayModeMotion)
            on_stopMotion_clicked();
        return;
    }
    kmoEvent *event = kmoEvent::create(this, nMsgID, dwContext, wParam, lParam);
    // The undo manager may drop the step before the event is handled: keep the path.
    const bool musicStep = (nMsgID == WM_MSG_EXECUTE_UNDO || nMsgID == WM_MSG_EXECUTE_REDO) &&
                           dwContext == DWORD(Constants::eOperateMusicFile);
    if (musicStep) {
        const char *path = KVXUndoRedoManager::musicPathOf(lParam);
        event->strText = path ? QString::fromUtf8(path) : QString();
    }
    QCoreApplication::postEvent(this, event);
}

void MainWidget::customEvent(QEvent *event)
{
    auto *notify = dynamic_cast<kmoEvent *>(event);
    if (!notify) {
        KVXWidget::customEvent(event);
        return;
    }
    switch (notify->nMsgID) {
    case WM_MSG_EXECUTE_UNDO:
    case WM_MSG_EXECUTE_REDO:
        if (notify->dwContext == DWORD(Constants::eOperateMarkLines)) {
            if (const CMarkLineContainer *lines = KVXUndoRedoManager::markLinesOf(notify->lParam))
                m_pMP3Widget->RestoreMarkLines(lines);
        } else if (notify->dwContext == DWORD(Constants::eOperateMusicFile)) {
            RestoreMusic(notify->strText.toUtf8().constData());
        }
        break;
    case NOTIFY_MSG_PLAY_MOTION:
    case NOTIFY_MSG_PLAY_MUSIC:
    case NOTIFY_MSG_UNITED_PLAY:
        OnPlayNotify(notify->nMsgID, int(notify->lParam));
        break;
    case NOTIFY_MSG_STOP_PLAY:
        // A stop broadcast from another thread, handed over to this one.
        OnNotify(notify->nMsgID, notify->dwContext, notify->wParam, notify->lParam);
        break;
    default:
        break;
    }
}

// -------------------------------------------------------------------- music

void MainWidget::RestoreMusic(const char *path)
{
    // The player must not run on while its music changes.
    on_stopMP3_clicked();
    const QString text = path ? QString::fromUtf8(path) : QString();
    if (text.isEmpty()) {
        m_pMP3Widget->OnDeleteSelectedMusic();
        return;
    }
    // Answers come in the order asked: a user's add still on its way keeps
    // its place.
    if (!m_pendingLoad)
        m_pendingLoad = PendingLoad{m_pMP3Widget->GetMusicPath().toUtf8(), false};
    m_pMP3Widget->LoadMusic(text);
}

void MainWidget::on_btnAddMusic_clicked()
{
    const QString filter = QStringLiteral("%1(*%2)").arg(tr("Music File"), QStringLiteral(".mp3"));
    QString folder;
    CIniConfig::getInstance()->getPath(CIniConfig::ePathMusic, folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::currentPath();
    const QString chosen = CPrompts::getOpenFileName(nullptr, tr("Choose a music file"), folder, filter);
    if (chosen.isEmpty())
        return;
    on_stopMP3_clicked();
    CIniConfig::getInstance()->setPath(CIniConfig::ePathMusic, QFileInfo(chosen).path());
    // The step is recorded once the decoder has accepted the file.
    m_pendingLoad = PendingLoad{m_pMP3Widget->GetMusicPath().toUtf8(), true};
    m_pMP3Widget->LoadMusic(QDir::toNativeSeparators(chosen));
}

void MainWidget::OnLoadAnswered(bool succeeded, int bitRate)
{
    if (!m_pendingLoad)
        return;
    const PendingLoad pending = *m_pendingLoad;
    m_pendingLoad.reset();
    const QByteArray &before = pending.before;
    if (succeeded) {
        if (!pending.userAdd)
            return;
        if (IOperation *op = KVXUndoRedoManager::getInstance()->createOperation(Constants::eOperateMusicFile)) {
            op->SetBeforeData(before.constData(), 0);
            m_pMP3Widget->SaveMusicAfter(op);
        }
        return;
    }
    // The view has told the user about a bit rate above the limit; any
    // other failure is told here. The previous music comes back, as it was.
    const QString copyFailure = m_pMP3Widget->GetMusicCopyFailure();
    const QString reason = copyFailure.isEmpty() ? m_pMP3Widget->GetWaveLayer()->GetLastErrorText() : copyFailure;
    if (bitRate <= 128 && !reason.isEmpty())
        CMessageBox::warning(nullptr, pending.userAdd ? tr("Add music") : tr("Music"), reason, QMessageBox::Ok,
                             QMessageBox::NoButton);
    if (before.isEmpty())
        m_pMP3Widget->ForgetMusicPath();
    else
        LoadMusic(QString::fromUtf8(before));
}

void MainWidget::on_btnDeleteMusic_clicked()
{
    on_stopMP3_clicked();
    // Deleting nothing is no step.
    if (m_pMP3Widget->GetMusicPath().isEmpty())
        return;
    IOperation *op = KVXUndoRedoManager::getInstance()->createOperation(Constants::eOperateMusicFile);
    m_pMP3Widget->SaveMusicBefore(op);
    m_pMP3Widget->OnDeleteSelectedMusic();
    m_pMP3Widget->SaveMusicAfter(op);
}
