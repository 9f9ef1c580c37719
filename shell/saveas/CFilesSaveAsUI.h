#pragma once
// The "Save As" dialog: asks for the project name and folder, then saves the
// project locally ("Save to local") or saves it and hands it to the online
// action library ("Save and upload"). It reads and updates the caller's
// SaveAsInfo in place; Cancel gives the record back as it was, unless a save
// already happened in this dialog.
#include "CKVXDialog.h"
#include "SaveAsInfo.h"

#include <QString>
#include <vector>

class CLineEdit;
class IKVXMotionEditor;
class MyTitleBar;
class QLabel;
class QLineEdit;
class QPushButton;

class CFilesSaveAsUI : public CKVXDialog
{
    Q_OBJECT
public:
    explicit CFilesSaveAsUI(SaveAsInfo *info, QWidget *parent = nullptr);
    ~CFilesSaveAsUI() override;

    void setMotionEditor(IKVXMotionEditor *editor) { m_editor = editor; }

    // True once the project file was written by this dialog (locally or as
    // the first step of an upload).
    bool hasSaved() const { return m_saved; }
    int currentRequestId() const { return m_requestId; }

    void retranslateUi() override;

public slots:
    void onTimerout(int nTimerID);
    void OnUploadProgress(QString sRequestType, int nRequestID, qlonglong nActionID, qlonglong bytesUploaded,
                          qlonglong bytesTotal);
    void onFilePathClicked();
    void onSaveAndUpLoadClicked();
    void onSaveLocalClicked();
    void onCancelClicked();
    // Escape and the window's close go the way of Cancel.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void showRecord();
    void takeFields();
    // Checks name, folder and (when askOverwrite) an existing project file;
    // false with a warning shown when the save must not go on.
    bool checkFields(bool askOverwrite);
    bool saveLocally();
    // The upload steps after the local save; false after reporting a failure.
    bool uploadSavedProject();
    // Writes the robot frame file of the project; reason receives why not.
    bool writeHtsFile(const QString &path, QString *reason);
    void stopTimeout();
    // "File upload failed" with the reason below it.
    void warnUploadFailed(const QString &reason);

    MyTitleBar *m_titleBar = nullptr;
    QLabel *m_labelFileName = nullptr;
    CLineEdit *m_lineEditFileName = nullptr;
    QLabel *m_labelFilePath = nullptr;
    QLineEdit *m_lineEditFilePath = nullptr;
    QPushButton *m_pushButtonFilePath = nullptr;
    QPushButton *m_pushButtonSaveAndUpLoad = nullptr;
    QPushButton *m_pushButtonSaveLocal = nullptr;
    QPushButton *m_pushButtonCancel = nullptr;
    QLabel *m_labelNotice = nullptr;

    IKVXMotionEditor *m_editor = nullptr;
    SaveAsInfo *m_info = nullptr;
    SaveAsInfo m_original;
    QString m_sizeSourcePath;
    QString m_saveError; // the system's reason of the last failed local save
    std::vector<QString> m_uploadFiles;
    int m_requestId = -1;
    int m_highestPercent = 0;
    bool m_saved = false;
};
