/*
 * Provides the library's dialog windows. The promotion pop-up shows a picture and closes once a
 * click is passed on. The downloads window lists the files CActionLibStore finds, marks those on
 * the robot's sync list and enables copying only when the robot can take them. Uploading is two
 * steps: WidgetUploadAddAction zips the chosen project and hands it to g_actupdatemgr, then shows
 * m_pUploadWidget, which follows progress for that one request id.
 */
#include "ActionLibWindows.h"
#include "ui_DownloadWidget.h"
#include "ui_PromotePopUp.h"
#include "ui_UploadAddAction.h"
#include "ui_UploadProgress.h"

#include "CActUpdateMangr.h"
#include "CActionLibStore.h"
#include "CConfigs.h"
#include "CMessageBox.h"
#include "CPrompts.h"

#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QPixmap>

// ---- promotion pop-up ----

CPromotePopUpWidget::CPromotePopUpWidget(QWidget *parent) : QWidget(parent, Qt::Dialog), m_ui(new Ui::PromotePopUp)
{
    m_ui->setupUi(this);
    // Both action buttons emit their signal and then close the pop-up; the close button only
    // closes it.
    connect(m_ui->pbImage, &QPushButton::clicked, this, [this] {
        emit sigOnImageClicked();
        close();
    });
    connect(m_ui->pbOpenLibrary, &QPushButton::clicked, this, [this] {
        emit sigSwitchTab(1);
        close();
    });
    connect(m_ui->pbClose, &QPushButton::clicked, this, &QWidget::close);
}

CPromotePopUpWidget::~CPromotePopUpWidget() = default;

void CPromotePopUpWidget::updateImage(const QString &imageFile)
{
    m_imageFile = imageFile;
    // A file that cannot be loaded gives a null pixmap, and the button then shows the file's base
    // name as text instead.
    const QPixmap picture(imageFile);
    if (picture.isNull()) {
        m_ui->pbImage->setIcon(QIcon());
        m_ui->pbImage->setText(QFileInfo(imageFile).completeBaseName());
        return;
    }
    m_ui->pbImage->setText(QString());
    m_ui->pbImage->setIcon(QIcon(picture));
    // The icon is fitted inside the button's minimum size, keeping its proportions: an 800x400
    // picture with a 200x200 minimum gets a 200x100 icon.
    m_ui->pbImage->setIconSize(picture.size().scaled(m_ui->pbImage->minimumSize(), Qt::KeepAspectRatio));
}

void CPromotePopUpWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

// ---- downloads ----

DownloadWidget::DownloadWidget(QWidget *parent) : QWidget(parent, Qt::Dialog), m_ui(new Ui::DownloadWidget)
{
    m_ui->setupUi(this);
    connect(m_ui->pbAddToSync, &QPushButton::clicked, this, &DownloadWidget::addChosenToSync);
    connect(m_ui->pbClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->listDownloads, &QListWidget::itemSelectionChanged, this, &DownloadWidget::updateState);
    refresh();
}

DownloadWidget::~DownloadWidget() = default;

void DownloadWidget::refresh()
{
    // Rows are rebuilt in the order of m_items, so a row number is also an index into m_items,
    // which addChosenToSync relies on.
    m_items = CActionLibStore::downloadedActions();
    m_ui->listDownloads->clear();
    for (const ActItemData &item : qAsConst(m_items)) {
        QString text = item.m_sActName;
        // Sync membership is matched by action name, so two downloads with the same name are
        // marked together.
        if (m_syncing.contains(item.m_sActName))
            text += QLatin1String("  ") + tr("(on the robot's list)");
        m_ui->listDownloads->addItem(text);
    }
    updateState();
}

void DownloadWidget::addChosenToSync()
{
    QVector<ActItemData> chosen;
    for (const QListWidgetItem *row : m_ui->listDownloads->selectedItems()) {
        const int index = m_ui->listDownloads->row(row);
        if (index >= 0 && index < m_items.size())
            chosen << m_items.at(index);
    }
    if (!chosen.isEmpty())
        emit SigAddToSyncList(chosen);
}

void DownloadWidget::OnAddedAction(const QString &name)
{
    if (!m_syncing.contains(name))
        m_syncing << name;
    refresh();
}

void DownloadWidget::OnRemoveAction(const QString &name)
{
    m_syncing.removeAll(name);
    refresh();
}

void DownloadWidget::OnPortOpenChanged(int bOpen)
{
    m_portOpen = bOpen != 0;
    updateState();
}

void DownloadWidget::slotOnReceiveRobotTFCardStatus(bool hasCard)
{
    m_hasCard = hasCard;
    updateState();
}

void DownloadWidget::updateState()
{
    QString state;
    // Only the first failing condition is shown, checked in this order, and the label is cleared
    // when all hold. The card counts as present until the robot reports otherwise.
    if (m_items.isEmpty())
        state = tr("No actions downloaded yet.");
    else if (!m_portOpen)
        state = tr("Connect the robot to copy actions to it.");
    else if (!m_hasCard)
        state = tr("The robot has no storage card.");
    m_ui->labelRobotState->setText(state);
    // Copying needs an open port, a card and at least one selected row.
    m_ui->pbAddToSync->setEnabled(m_portOpen && m_hasCard && !m_ui->listDownloads->selectedItems().isEmpty());
}

void DownloadWidget::showEvent(QShowEvent *event)
{
    // Re-reads the download folder each time the window appears, so files added while it was
    // hidden show up.
    refresh();
    QWidget::showEvent(event);
}

void DownloadWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // Rows are rebuilt because their suffix and the state label hold translated text that
        // retranslateUi does not set.
        refresh();
    }
    QWidget::changeEvent(event);
}

// ---- upload: choose and describe ----

WidgetUploadAddAction::WidgetUploadAddAction(QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_ui(new Ui::UploadAddAction)
{
    m_ui->setupUi(this);
    connect(m_ui->pbChooseFile, &QPushButton::clicked, this, &WidgetUploadAddAction::chooseFile);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->pbUpload, &QPushButton::clicked, this, [this] {
        if (upload())
            close();
    });
    connect(m_ui->lineEditName, &QLineEdit::textChanged, this, &WidgetUploadAddAction::updateButtons);
    updateButtons();
}

WidgetUploadAddAction::~WidgetUploadAddAction() = default;

void WidgetUploadAddAction::ClearContents()
{
    m_ui->lineEditFile->clear();
    m_ui->lineEditName->clear();
    m_ui->plainTextEditDescription->clear();
    updateButtons();
}

void WidgetUploadAddAction::setSchemId(int schemeId)
{
    m_schemeId = schemeId;
}

void WidgetUploadAddAction::chooseFile()
{
    const QString path =
        CPrompts::getOpenFileName(this, tr("Choose the action to upload"), QString(), tr("Action projects (*.mvox)"));
    // An empty path means the dialog was cancelled, and the fields stay as they were.
    if (path.isEmpty())
        return;
    m_ui->lineEditFile->setText(path);
    // A typed name is kept. Otherwise the file's base name, cut to 30 characters, is proposed.
    if (m_ui->lineEditName->text().isEmpty())
        m_ui->lineEditName->setText(QFileInfo(path).completeBaseName().left(30));
    updateButtons();
}

void WidgetUploadAddAction::updateButtons()
{
    // The name is trimmed, so a name of only spaces does not enable uploading.
    m_ui->pbUpload->setEnabled(!m_ui->lineEditFile->text().isEmpty() &&
                               !m_ui->lineEditName->text().trimmed().isEmpty());
}

bool WidgetUploadAddAction::upload()
{
    const QString file = m_ui->lineEditFile->text();
    const QString name = m_ui->lineEditName->text().trimmed();
    // Sign-in is checked before the fields, and -1 means nobody is signed in. Returning false
    // keeps the window open.
    if (!g_actupdatemgr || g_actupdatemgr->GetUserID() == -1) {
        CMessageBox::warning(this, QString(), tr("Please sign in before uploading."));
        return false;
    }
    const QFileInfo info(file);
    if (name.isEmpty() || !info.isFile()) {
        CMessageBox::warning(this, QString(), tr("Please choose an action file and give it a name."));
        return false;
    }
    const QString zip = CConfigs::getLocalTempDir() + QStringLiteral("/upload.zip");
    ActItemData item;
    // The current time in milliseconds becomes the action's id, and saveFileActInfoToServer names
    // the outbox archive and record after it.
    item.m_nActionOriginalId = QDateTime::currentMSecsSinceEpoch();
    item.m_sActName = name;
    item.m_sActDesc = m_ui->plainTextEditDescription->toPlainText();
    // 4 is eActionTypeCreation, a user's own action.
    item.m_nActType = 4;
    // The recorded size is that of the project file, not of the archive.
    item.m_nActSize = info.size();
    QString reason;
    if (!CActUpdateMangr::zipFiles({info.absoluteFilePath()}, zip, &reason)) {
        QString text = tr("The action could not be packed for upload.");
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        CMessageBox::warning(this, QString(), text);
        return false;
    }
    // The previous id is passed so the manager issues a larger one. Its progress arrives queued
    // after this returns, once start below has stored the id.
    const int id = g_actupdatemgr->saveFileActInfoToServer(zip, item, g_actupdatemgr->GetUserID(), m_requestId);
    if (id < 0) {
        CMessageBox::warning(this, QString(), tr("The upload could not be started."));
        return false;
    }
    m_requestId = id;
    if (m_pUploadWidget) {
        m_pUploadWidget->start(id, name);
        m_pUploadWidget->show();
    }
    return true;
}

void WidgetUploadAddAction::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

// ---- upload: progress ----

WidgetUpload::WidgetUpload(QWidget *parent) : QWidget(parent, Qt::Dialog), m_ui(new Ui::UploadProgress)
{
    m_ui->setupUi(this);
    connect(m_ui->pbClose, &QPushButton::clicked, this, &QWidget::close);
    // Progress is received only if the manager already exists when this window is built.
    if (g_actupdatemgr)
        connect(g_actupdatemgr, &CActUpdateMangr::SigUploadProgress, this, &WidgetUpload::onUploadProgress);
}

WidgetUpload::~WidgetUpload() = default;

void WidgetUpload::start(int requestId, const QString &name)
{
    m_requestId = requestId;
    m_name = name;
    m_ui->progressBar->setValue(0);
    m_ui->labelState->setText(tr("Uploading %1").arg(name));
}

int WidgetUpload::percent() const
{
    return m_ui->progressBar->value();
}

void WidgetUpload::onUploadProgress(const QString &, int requestId, qlonglong, qlonglong done, qlonglong total)
{
    // Progress for other requests, or with no known total, is ignored.
    if (requestId != m_requestId || total <= 0)
        return;
    // The value is clamped to 0..100, so 512 of 1024 bytes gives 50.
    const int value = int(qBound<qlonglong>(0, done * 100 / total, 100));
    m_ui->progressBar->setValue(value);
    if (value == 100)
        m_ui->labelState->setText(tr("%1 is waiting in the outbox for the library.").arg(m_name));
}

void WidgetUpload::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
