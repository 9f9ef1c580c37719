/*
 * Runs the Save As dialog over the caller's SaveAsInfo: the constructor snapshots the record and
 * shows its name and folder, and each button reads the fields back into the record before acting.
 * Save to local checks the fields and writes the project through SaveProjectToLocal; Save and
 * upload does the same, then writes the robot frame file, stages the files under the temporary
 * folder, zips them and hands the archive to the global upload manager. The outcome arrives later
 * through OnUploadProgress or onTimerout, both matched against m_requestId, and only a completed
 * transfer closes the dialog. Cancel and close go through reject, which restores the snapshot
 * unless something was saved.
 */
#include "CFilesSaveAsUI.h"

#include "ActItemData.h"
#include "CActUpdateMangr.h"
#include "CConfigs.h"
#include "CLineEdit.h"
#include "CMessageBox.h"
#include "CPrompts.h"
#include "CTimerManager.h"
#include "KVXLoginGlobals.h"
#include "KVXWidget.h"
#include "MirvoRobotLog.h"
#include "MyTitleBar.h"
#include "SaveProjectToLocal.h"
#include "kmoObserver.h"
#include <motioneditor/interfaces/IKVXMotionEditor.h>
#include <shell/files/HtsExport.h>
#include <shell/files/HtsFormat.h>
#include <shell/helpers/SharedHelpers.h>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <memory>

namespace {
// Only progress reports carrying this request type belong to this dialog's upload.
const char *const kUploadRequestType = "HttpRequestUploadActionFile";
// Counted from the hand-over to the upload manager; a transfer that has not completed by then is
// reported as failed.
const int kUploadTimeoutMs = 15000;
// Character limit of the name field, applied through QLineEdit::setMaxLength.
const int kNameMaxLength = 80;
// Backslash, slash, colon, asterisk, question mark, double quote, <, >, |.
const char *const kForbiddenNameChars = "\\/:*?\"<>|";
} // namespace

CFilesSaveAsUI::CFilesSaveAsUI(SaveAsInfo *info, QWidget *parent) : CKVXDialog(parent), m_info(info)
{
    // The snapshot is taken before anything can edit the record, so reject can put back exactly
    // what the caller passed in.
    if (m_info)
        m_original = *m_info;
    // The widgets must exist before the connections and showRecord below dereference them.
    buildForm();

    connect(m_pushButtonFilePath, &QPushButton::clicked, this, &CFilesSaveAsUI::onFilePathClicked);
    connect(m_pushButtonSaveAndUpLoad, &QPushButton::clicked, this, &CFilesSaveAsUI::onSaveAndUpLoadClicked);
    connect(m_pushButtonSaveLocal, &QPushButton::clicked, this, &CFilesSaveAsUI::onSaveLocalClicked);
    connect(m_pushButtonCancel, &QPushButton::clicked, this, &CFilesSaveAsUI::onCancelClicked);
    connect(m_titleBar, &MyTitleBar::sigClose, this, &CFilesSaveAsUI::onCancelClicked);

    showRecord();
    KVXWidget::setDefaultStyle(this, QStringLiteral(":res/qss/mirvodefault.qss"));
    KVXWidget::applyKVXWinFlags(this);
    // The forbidden characters apply only from here on, so the name already shown by showRecord
    // was held only to the pixel width that the line edit checks on every change.
    m_lineEditFileName->setForbiddenChars(QString::fromLatin1(kForbiddenNameChars));
    m_lineEditFileName->setMaxLength(kNameMaxLength);
}

CFilesSaveAsUI::~CFilesSaveAsUI()
{
    stopTimeout();
}

void CFilesSaveAsUI::buildForm()
{
    setObjectName(QStringLiteral("CFilesSaveAsUI"));
    // Children are placed by coordinates rather than by a layout of the dialog itself, and
    // resizeEvent keeps the title bar's width in step.
    resize(537, 354);

    m_titleBar = new MyTitleBar(this);
    m_titleBar->setObjectName(QStringLiteral("myTitleBar"));
    m_titleBar->setGeometry(1, 0, 531, 61);
    m_titleBar->setMinimumHeight(45);
    if (m_titleBar->titleLayout())
        m_titleBar->titleLayout()->setContentsMargins(15, 20, 20, 10);

    auto *fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("layoutWidget1"));
    fields->setGeometry(10, 80, 501, 71);
    auto *grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    m_labelFileName = new QLabel(fields);
    m_labelFileName->setObjectName(QStringLiteral("labelFileName"));
    m_labelFileName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lineEditFileName = new CLineEdit(fields);
    m_lineEditFileName->setObjectName(QStringLiteral("lineEditFileName"));
    m_labelFilePath = new QLabel(fields);
    m_labelFilePath->setObjectName(QStringLiteral("labelFilePath"));
    m_labelFilePath->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lineEditFilePath = new QLineEdit(fields);
    m_lineEditFilePath->setObjectName(QStringLiteral("lineEditFilePath"));
    m_pushButtonFilePath = new QPushButton(fields);
    m_pushButtonFilePath->setObjectName(QStringLiteral("pushButtonFilePath"));
    m_pushButtonFilePath->setMinimumHeight(30);
    grid->addWidget(m_labelFileName, 0, 0);
    // The two edits span columns 1 and 2, and the Select button sits in column 3 of the path row
    // only.
    grid->addWidget(m_lineEditFileName, 0, 1, 1, 2);
    grid->addWidget(m_labelFilePath, 1, 0);
    grid->addWidget(m_lineEditFilePath, 1, 1, 1, 2);
    grid->addWidget(m_pushButtonFilePath, 1, 3);

    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("layoutWidget"));
    buttons->setGeometry(80, 190, 371, 61);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_pushButtonSaveAndUpLoad = new QPushButton(buttons);
    m_pushButtonSaveAndUpLoad->setObjectName(QStringLiteral("pushButtonSaveAndUpLoad"));
    m_pushButtonSaveLocal = new QPushButton(buttons);
    m_pushButtonSaveLocal->setObjectName(QStringLiteral("pushButtonSaveLocal"));
    m_pushButtonCancel = new QPushButton(buttons);
    m_pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *button : {m_pushButtonSaveAndUpLoad, m_pushButtonSaveLocal, m_pushButtonCancel}) {
        button->setMinimumHeight(30);
        // With no button auto-default, Enter in a line edit does not trigger a save or Cancel.
        button->setAutoDefault(false);
        row->addWidget(button);
    }

    m_labelNotice = new QLabel(this);
    m_labelNotice->setObjectName(QStringLiteral("labelNotice"));
    m_labelNotice->setGeometry(30, 300, 471, 41);

    // Texts are set last, once every widget they name exists; a language change calls
    // retranslateUi again on the same widgets.
    retranslateUi();
}

void CFilesSaveAsUI::retranslateUi()
{
    setWindowTitle(tr("Save File"));
    m_titleBar->setTitle(tr("Save File"));
    m_labelFileName->setText(tr("File name"));
    m_labelFilePath->setText(tr("File path"));
    m_pushButtonFilePath->setText(tr("Select"));
    m_pushButtonSaveAndUpLoad->setText(tr("Save and upload"));
    m_pushButtonSaveLocal->setText(tr("Save to local"));
    m_pushButtonCancel->setText(tr("Cancel"));
    m_labelNotice->setText(tr("Uploading to server can synchronize to <My creations> of App"));
}

void CFilesSaveAsUI::resizeEvent(QResizeEvent *event)
{
    // The title bar is a free child, so it follows the dialog's width here; its height stays as
    // buildForm set it.
    m_titleBar->setFixedWidth(event->size().width());
    CKVXDialog::resizeEvent(event);
}

void CFilesSaveAsUI::showRecord()
{
    if (!m_info)
        return;
    m_lineEditFileName->setText(m_info->name);
    // An empty folder in the record shows the configured download folder, which takeFields then
    // writes back as the record's folder.
    m_lineEditFilePath->setText(m_info->folder.isEmpty() ? CConfigs::getLocalDownloadDir() : m_info->folder);
}

void CFilesSaveAsUI::takeFields()
{
    if (!m_info)
        return;
    // Both values are trimmed, so a name of only spaces counts as empty in checkFields.
    m_info->name = m_lineEditFileName->text().trimmed();
    m_info->folder = m_lineEditFilePath->text().trimmed();
}

bool CFilesSaveAsUI::checkFields(bool askOverwrite)
{
    if (!m_info)
        return false;
    if (m_info->name.isEmpty()) {
        CMessageBox::warning(this, QString(), tr("File name is empty"), QMessageBox::Ok);
        return false;
    }
    if (m_info->folder.isEmpty()) {
        CMessageBox::warning(this, QString(), tr("File path is empty"), QMessageBox::Ok);
        return false;
    }
    // The question looks at the .mvox path built from the trimmed record, e.g. folder C:/work and
    // name dance give C:/work/dance.mvox.
    if (askOverwrite && QFileInfo::exists(projectFilePath(*m_info))) {
        const auto answer = CMessageBox::warning(this, QString(), tr("File exists"),
                                                 QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save);
        // Cancel, or closing the box, leaves the dialog open with nothing written.
        if (answer != QMessageBox::Save)
            return false;
    }
    return true;
}

bool CFilesSaveAsUI::saveLocally()
{
    // Cleared first, so a reason from an earlier attempt is never shown for this one.
    m_saveError.clear();
    if (!m_info || !m_editor || !SaveProjectToLocal(m_editor, m_info, &m_saveError))
        return false;
    // m_saved never goes back to false, so from the first success on reject leaves the record as
    // saved.
    m_saved = true;
    return true;
}

void CFilesSaveAsUI::onFilePathClicked()
{
    if (!m_info)
        return;
    // The picker starts at the record's folder; an empty result changes nothing.
    const QString folder = CPrompts::getExistingDirectory(this, tr("Save Project"), m_info->folder);
    if (folder.isEmpty())
        return;
    // The typed name goes into the record first, because showRecord rewrites both fields from the
    // record and would otherwise bring back the old name.
    m_info->name = m_lineEditFileName->text().trimmed();
    m_info->folder = folder;
    showRecord();
}

void CFilesSaveAsUI::onSaveLocalClicked()
{
    takeFields();
    if (!checkFields(true))
        return;
    // The mode is set before the save, so after a failed save it stays 1 in the record until
    // reject restores the snapshot.
    m_info->saveMode = 1;
    if (!saveLocally()) {
        // The previous file is untouched; the dialog stays open so another
        // folder or name can be tried.
        CMessageBox::warning(this, QString(), appendReason(tr("Save the file failed"), m_saveError), QMessageBox::Ok);
        return;
    }
    // accept does not pass through reject, so the updated record stays with the caller.
    accept();
}

void CFilesSaveAsUI::onSaveAndUpLoadClicked()
{
    // Without a login nothing is saved; the login request goes out to the observers and the dialog
    // stays as it is.
    if (!g_userinfo.bLogin) {
        kmoLib::NotifyObservers(int(NOTIFY_MSG_LOGIN_REQUEST), 0, 0, 0);
        return;
    }
    // Both lists start empty, so nothing from an earlier attempt is staged again.
    m_sizeSourcePath.clear();
    m_uploadFiles.clear();

    takeFields();
    if (!checkFields(true))
        return;
    m_info->saveMode = 2;
    // Checked ahead of saveLocally so the message names the missing project instead of a general
    // save failure.
    if (!m_editor) {
        warnUploadFailed(tr("There is no project to upload."));
        return;
    }
    if (!saveLocally()) {
        warnUploadFailed(appendReason(tr("Save the file failed"), m_saveError));
        return;
    }
    // Only the music copy just written beside the project goes along.
    const QString besideMusic = musicPathBesideProject(projectFilePath(*m_info));
    if (!m_info->musicFile.isEmpty() && m_info->musicFile == besideMusic && QFileInfo::exists(besideMusic))
        m_uploadFiles.push_back(m_info->musicFile);
    // The result is not needed here: each failure inside has already been shown to the user.
    uploadSavedProject();
    // Cleared once the archive was handed over or the attempt failed; the staged copies under the
    // temporary folder are not removed here.
    m_uploadFiles.clear();
}

bool CFilesSaveAsUI::writeHtsFile(const QString &path, QString *reason)
{
    char *data = nullptr;
    int length = 0;
    const bool haveData = m_editor->GetData(&data, &length);
    // The buffer is owned from here on and released on every return, including when GetData
    // reported failure but left a pointer.
    const std::unique_ptr<char[]> releaseData(data);
    if (!haveData || !data || length <= 0) {
        *reason = tr("There is no project to upload.");
        return false;
    }
    char *hts = nullptr;
    int htsLength = 0;
    QString error;
    // The export reason is both logged and handed back, so the warning and the log agree.
    if (!ExportHtsData(data, length, &hts, &htsLength, &error)) {
        MirvoRobotLog::getInstance()->printError(QStringLiteral("Frame export failed: %1").arg(error));
        *reason = error;
        return false;
    }
    const std::unique_ptr<char[]> releaseHts(hts);
    if (WriteWholeFile(path, hts, htsLength, &error))
        return true;
    *reason = tr("The robot frame file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), error);
    return false;
}

bool CFilesSaveAsUI::uploadSavedProject()
{
    // The .hts file sits beside the project, e.g. name dance gives <folder>/dance.hts, and is
    // overwritten on each upload.
    const QString htsPath = CConfigs::getFilePath(m_info->folder, m_info->name + QStringLiteral(".hts"));
    QString reason;
    const bool htsWritten = writeHtsFile(htsPath, &reason);
    // Appended after any music file, so the frame file is staged last.
    m_uploadFiles.push_back(htsPath);
    if (!htsWritten) {
        warnUploadFailed(reason);
        return false;
    }

    // A project without an id gets the current time in milliseconds; since the local save already
    // set m_saved, the new id stays in the record even after Cancel.
    if (m_info->actionId <= 0)
        m_info->actionId = QDateTime::currentMSecsSinceEpoch();
    const QString id = QString::number(m_info->actionId);

    ActItemData item;
    item.m_nActionOriginalId = m_info->actionId;
    item.m_sActName = m_info->name;
    item.m_sActDesc = tr("Action info is empty");
    item.m_nActType = 4;
    {
        QFile hts(htsPath);
        if (hts.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = hts.readAll();
            int totalMs = -1;
            GetHtsTotalTime(bytes.constData(), bytes.size(), &totalMs);
            // Whole seconds, rounded down: 12500 ms gives 12, and a total the reader left at -1
            // gives 0.
            item.m_nActTimeLen = qMax(0, totalMs) / 1000;
        }
    }

    // All staged files go into a folder named after the id under the temporary folder.
    const QString staging = CConfigs::getFilePath(CConfigs::getLocalTempDir(), id);
    int copies = 0;
    std::vector<QString> staged;
    for (const QString &file : m_uploadFiles) {
        // Each copy takes the id as its name and keeps the original suffix, e.g. id 42 with
        // dance.mp3 gives <temp>/42/42.mp3 and the frame file gives <temp>/42/42.hts.
        const QString target = CConfigs::getFilePath(staging, id + QLatin1Char('.') + GetFileSuffix(file));
        // The first failed copy stops the upload; copies made before it stay in the staging
        // folder.
        if (!copyFileSafely(file, target, &reason)) {
            warnUploadFailed(tr("%1 cannot be copied for the upload: %2").arg(QDir::toNativeSeparators(file), reason));
            return false;
        }
        staged.push_back(target);
        ++copies;
    }
    if (copies == 0) {
        warnUploadFailed(tr("There is no file to upload."));
        return false;
    }

    // %lld matches the qlonglong id.
    const QString zipPath = CConfigs::getFilePath(staging, QString::asprintf("%lld.zip", m_info->actionId));
    if (!g_actupdatemgr) {
        warnUploadFailed(tr("The upload service is not available."));
        return false;
    }
    reason.clear();
    // The staged copies, not the originals, go into the archive, so it holds only id-named files.
    if (!CActUpdateMangr::zipFiles(staged, zipPath, &reason)) {
        warnUploadFailed(
            appendReason(tr("The upload archive %1 cannot be written.").arg(QDir::toNativeSeparators(zipPath)), reason));
        return false;
    }
    // The size sent with the item is that of the archive, not of the project file.
    item.m_nActSize = QFileInfo(zipPath).size();

    // A repeated upload replaces the earlier request: its time-out goes, and
    // the connections are made once.
    stopTimeout();
    connect(g_actupdatemgr, &CActUpdateMangr::SigUploadProgress, this, &CFilesSaveAsUI::OnUploadProgress,
            Qt::UniqueConnection);
    const int userId = g_actupdatemgr->GetUserID();
    // Reset so that the first progress report of this request is logged and checked for
    // completion.
    m_highestPercent = 0;
    // The previous request id is passed along with the archive and user; the returned id keys both
    // the progress filter and the time-out, and zero or less means the manager did not take the
    // request.
    m_requestId = g_actupdatemgr->saveFileActInfoToServer(zipPath, item, userId, m_requestId);
    if (m_requestId <= 0) {
        warnUploadFailed(tr("The upload service did not take the upload."));
        return false;
    }
    // The time-out starts only after the manager took the request, so a refused request leaves no
    // timer behind.
    connect(CTimerManager::getInstance(), &CTimerManager::sigTimeout, this, &CFilesSaveAsUI::onTimerout,
            Qt::UniqueConnection);
    CTimerManager::getInstance()->addTimer(m_requestId, kUploadTimeoutMs);
    return true;
}

void CFilesSaveAsUI::OnUploadProgress(QString sRequestType, int nRequestID, qlonglong nActionID,
                                      qlonglong bytesUploaded, qlonglong bytesTotal)
{
    // Reports of other requests or request types reach every connected dialog and are ignored
    // here.
    if (nRequestID != m_requestId || sRequestType != QLatin1String(kUploadRequestType))
        return;
    // Nothing to measure against: only the time-out can end such a transfer.
    if (bytesTotal <= 0)
        return;
    // Truncated toward zero: 512 of 2048 bytes gives 25, and 2047 of 2048 gives 99.
    const int percent = int(double(bytesUploaded) / double(bytesTotal) * 100.0);
    // Only a strictly higher percentage goes on, so a repeated or lower report produces no log
    // line and no second completion.
    if (percent <= m_highestPercent)
        return;
    m_highestPercent = percent;
    qDebug().noquote() << QString::asprintf("UploadType:%s, ActionID:%lld, Percent:%d%%",
                                            sRequestType.toUtf8().constData(), nActionID, percent);
    if (bytesUploaded >= bytesTotal) {
        // The time-out is removed before the message box, so it cannot fire while the box is open.
        stopTimeout();
        // The upload service here is a local outbox: say what really happened.
        CMessageBox::information(this, QString(), tr("Saved for upload"), QMessageBox::Ok);
        accept();
    }
}

void CFilesSaveAsUI::onTimerout(int nTimerID)
{
    // Reported once (the time-out is removed with the report); the transfer
    // itself is not cancelled.
    if (nTimerID != m_requestId || m_requestId <= 0 || !CTimerManager::getInstance()->hasTimer(m_requestId))
        return;
    // Removing the timer first makes any later signal for this id fail the hasTimer check above.
    stopTimeout();
    warnUploadFailed(tr("The upload did not finish within %1 seconds.").arg(kUploadTimeoutMs / 1000));
}

void CFilesSaveAsUI::stopTimeout()
{
    // Does nothing before a request was taken (id -1 or refused) or once the timer is gone, so the
    // destructor and every path can call it.
    if (m_requestId > 0 && CTimerManager::getInstance()->hasTimer(m_requestId))
        CTimerManager::getInstance()->removeTimer(m_requestId);
}

void CFilesSaveAsUI::warnUploadFailed(const QString &reason)
{
    // Every upload failure goes through here, with the general text first and the specific reason
    // appended.
    CMessageBox::warning(this, QString(), appendReason(tr("File upload failed"), reason), QMessageBox::Ok);
}

void CFilesSaveAsUI::onCancelClicked()
{
    // Cancel and the title bar's close both end here, so they take the same path as Escape.
    reject();
}

void CFilesSaveAsUI::reject()
{
    // After a save the record names the file that was written; otherwise
    // everything the dialog changed is undone.
    if (m_info && !m_saved)
        *m_info = m_original;
    CKVXDialog::reject();
}
