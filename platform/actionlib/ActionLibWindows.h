#pragma once
// The action library's windows: the promotion pop-up, the downloads window
// and the two steps of an upload (choose and describe, then progress).
#include "ActItemData.h"

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <memory>

namespace Ui {
class PromotePopUp;
class DownloadWidget;
class UploadAddAction;
class UploadProgress;
} // namespace Ui

class CPromotePopUpWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CPromotePopUpWidget(QWidget *parent = nullptr);
    ~CPromotePopUpWidget() override;
    // Shows the picture of imageFile (a missing file shows its name).
    void updateImage(const QString &imageFile);
    QString imageFile() const { return m_imageFile; }

signals:
    void sigOnImageClicked();
    void sigSwitchTab(int tab);

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::PromotePopUp> m_ui;
    QString m_imageFile;
};

class DownloadWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadWidget(QWidget *parent = nullptr);
    ~DownloadWidget() override;

    // Reads the downloaded actions again.
    void refresh();
    const QList<ActItemData> &items() const { return m_items; }
    QStringList syncingNames() const { return m_syncing; }
    bool isPortOpen() const { return m_portOpen; }
    Ui::DownloadWidget *form() const { return m_ui.get(); }

signals:
    // The chosen actions go to the robot's sync list.
    void SigAddToSyncList(QVector<ActItemData> &items);

public slots:
    void OnAddedAction(const QString &name);
    void OnRemoveAction(const QString &name);
    void OnPortOpenChanged(int bOpen);
    void slotOnReceiveRobotTFCardStatus(bool hasCard);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void addChosenToSync();
    void updateState();

    std::unique_ptr<Ui::DownloadWidget> m_ui;
    QList<ActItemData> m_items;
    QStringList m_syncing;
    bool m_portOpen = false;
    bool m_hasCard = true;
};

class WidgetUpload;

class WidgetUploadAddAction : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetUploadAddAction(QWidget *parent = nullptr);
    ~WidgetUploadAddAction() override;

    void ClearContents();
    void setSchemId(int schemeId);
    int schemeId() const { return m_schemeId; }
    Ui::UploadAddAction *form() const { return m_ui.get(); }
    // Stages the chosen file for upload; false (with a message) when it cannot.
    bool upload();

    // The progress window shown once the upload starts.
    WidgetUpload *m_pUploadWidget = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void chooseFile();
    void updateButtons();

    std::unique_ptr<Ui::UploadAddAction> m_ui;
    int m_schemeId = -1;
    int m_requestId = 0;
};

class WidgetUpload : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetUpload(QWidget *parent = nullptr);
    ~WidgetUpload() override;

    // Follows the transfer of requestId for the action named name.
    void start(int requestId, const QString &name);
    int percent() const;
    Ui::UploadProgress *form() const { return m_ui.get(); }

    // The window the user came from (to go back to it).
    WidgetUploadAddAction *m_pAddActionWidget = nullptr;

public slots:
    void onUploadProgress(const QString &requestType, int requestId, qlonglong actionId, qlonglong done,
                          qlonglong total);

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::UploadProgress> m_ui;
    int m_requestId = -1;
    QString m_name;
};
