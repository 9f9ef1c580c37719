#pragma once
// "My Mirvo": the robot's firmware versions and the actions stored on it.
// Folders are read one after the other and actions deleted one at a time,
// each request going out when the previous result has arrived.
#include "CSafeQueue.h"
#include "KVXWidget.h"
#include "WinTypes.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"

#include <QPushButton>
#include <QStringList>
#include <memory>

namespace Ui {
class CMyMirvo;
}
class QCheckBox;

class CMyMirvo : public KVXWidget, public kmoObserverBase
{
    Q_OBJECT
public:
    static constexpr int kFolderQueueCapacity = 100;
    static constexpr int kDeleteQueueCapacity = 10000;

    explicit CMyMirvo(QWidget *parent = nullptr);
    ~CMyMirvo() override;

    // Back to an empty dialog: versions unknown, no actions, nothing queued.
    void ResetContents();
    // Starts reading the robot's action folders.
    void RequestActionLists();

    // Whether a name the robot reported may be used in a path on the robot:
    // a plain file name, no separators, not "." or "..".
    static bool isPlainActionName(const QString &name);

    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;
    // Only the texts of the results it handles; it frees them.
    bool TakesNotifyText(int nMsgID) const override
    {
        return nMsgID == WM_MSG_GET_ROBOT_ACTION_LIST_RST || nMsgID == WM_MSG_DELETE_ROBOT_ACTION_RST;
    }
    void retranslateUi() override;

    // For the robot panel and tests.
    Ui::CMyMirvo *form() const { return m_ui.get(); }
    QPushButton *rowDeleteButton() const { return m_rowDelete; }
    QCheckBox *selectAllBox() const { return m_selectAll; }
    const QStringList &actionPaths() const { return m_actionPaths; }
    int hoveredRow() const { return m_hoveredRow; }
    int folderQueueCount() const { return m_folderQueue.count(); }
    int deleteQueueCount() const { return m_deleteQueue.count(); }
    QString currentFolder() const { return m_currentFolder; }

public slots:
    void slotOnGetSystemEmbedVersionInfo(QString strCurrentVersion, QString strLatestVersion, int nStatus);
    void slotOnPortOpenChanged(BOOL bConnected);
    void slotOnTableRowChanged(int nRowCount);
    void slotOnRowCheckBoxStateChanged(int state);
    void slotOnSelAllCheckBoxClicked(bool checked);
    void slotOnDeleteSelectItemsButtonClicked();
    void slotOnDeleteRowItemButtonClicked();
    void slotOnTableCellEnter(int nRow, int nCol);
    void slotOnUpdateButtonClicked();
    void slotOnTableScrollValueChanged(int nValue);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void RequestNextFolder();
    void SendNextDelete();
    void RebuildActionTable();
    void updateCheckState();
    void onActionListResult(WPARAM ok, LPARAM name);
    void onDeleteResult(WPARAM code, LPARAM path);
    void setRowBackground(int row, const QColor &color);
    void placeRowDeleteButton();
    void clearHover();
    void placeSelectAllBox();
    void pushDelete(const QString &path);
    void showRobotIdentity();

    std::unique_ptr<Ui::CMyMirvo> m_ui;
    QPushButton *m_rowDelete = nullptr;
    QCheckBox *m_selectAll = nullptr;
    int m_hoveredRow = -1;
    QString m_currentFolder;
    CSafeQueue<QString> m_folderQueue{kFolderQueueCapacity};
    QStringList m_actionPaths;
    // Names the robot reported that are not plain file names: listed, never
    // used in a path.
    QStringList m_unsafeNames;
    CSafeQueue<QString> m_deleteQueue{kDeleteQueueCapacity};
    // A delete request is out and its result not yet in.
    bool m_deletePending = false;
};
