#pragma once
// The template dock: lists the built-in ("System") and the user's ("Custom")
// action templates, searches them, adds template files, deletes custom
// templates undoably (undo code 4) and is the drag source of templates. The
// motion layer saves groups as custom templates through ILibTreeNavigation.
//
// Template files are matched to their items by the whole file name without
// ".tpl". Undo and redo of the custom list only restore or remove the files
// that recorded deletions removed; templates saved or added later stay.
#include "CDockWidget.h"
#include "ILibTreeNavigation.h"
#include "kmoObserver.h"

#include <QSet>
#include <QStringList>
#include <memory>

class CStringListContainer;
class CTemplateActTreeWdg;
class QCompleter;
class QTreeWidgetItem;
class Ui_KVXTreeWidget;

class KVXTreeWidget : public CDockWidget, public ILibTreeNavigation, public kmoObserverBaseEx
{
    Q_OBJECT
public:
    explicit KVXTreeWidget(QWidget *parent = nullptr);
    ~KVXTreeWidget() override;

    // ---- ILibTreeNavigation ----
    // Writes name + ".tpl" into the custom folder and lists it. A name that
    // would leave the folder or cannot be a file name, and a failed write,
    // are reported to the user; nothing is listed then and false returned.
    bool SaveToTemplate(char *data, int len, QString name) override;
    bool Connect(QWidget *parent) override;
    void Disconnect() override;
    QWidget *GetWidget() override;
    void SetNavigationEvent(void *handler) override;

    // ---- kmoObserverBaseEx ----
    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;

    void retranslateUi() override;

    // Brings the custom folder and list to the restored list of an undo or
    // redo (see the class comment).
    void RestoreCustomTemplates(const QStringList &restored);

    // ---- inspection ----
    QStringList DefaultFiles() const;
    QStringList CustomFiles() const;
    int CurrentTab() const { return m_nCurrentTab; }
    CTemplateActTreeWdg *DefaultTree() const;
    CTemplateActTreeWdg *CustomTree() const;
    QCompleter *Completer() const { return m_pCompleter; }

public slots:
    void slotOnAddFileButtonClicked();
    void slotOnDeleteFileButtonClicked();
    void on_CustomTreeWidget_itemPressed(QTreeWidgetItem *item, int column);
    void onExpandShrinkPressed();
    void on_tabWidgetModel_currentChanged(int index);
    void slotOnSearch();
    void slotOnSearchTextEditFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitTemplateLists();
    void FitTabsToWidth();
    void FillCustomTree();
    // Copies path into the temporary folder, then removes it; false (the file
    // kept) when the copy or the removal fails.
    bool BackUpAndRemove(const QString &path);
    QString BackupPathOf(const QString &path) const;
    void ListCustomFile(const QString &path);

    void *m_pNavigationEvent = nullptr;
    std::unique_ptr<Ui_KVXTreeWidget> m_pUi;
    int m_nCurrentTab = 0;
    bool m_bShrunk = false;
    QString m_searchText;
    std::unique_ptr<CStringListContainer> m_pDefaultFiles;
    std::unique_ptr<CStringListContainer> m_pCustomFiles;
    QCompleter *m_pCompleter = nullptr; // a child; each tab switch replaces it
    // Custom templates that a recorded deletion removed: the only files an
    // undo or redo of the list may restore or remove.
    QSet<QString> m_undoablePaths;
};
