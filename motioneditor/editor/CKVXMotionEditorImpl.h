/*
 * Declares the facade that holds the editor layout pointer. The pointer starts null, is set once
 * by Connect, and is released by Disconnect, which also deletes the facade. Copying is deleted so
 * two facades can never share, and both tear down, one layout.
 */
#pragma once
// The editor facade behind IKVXMotionEditor: forwards to the editor layout.
#include "IKVXMotionEditor.h"

class IActionLayerManager;

class CKVXMotionEditorImpl : public IKVXMotionEditor
{
public:
    CKVXMotionEditorImpl() = default;
    ~CKVXMotionEditorImpl() override = default;
    CKVXMotionEditorImpl(const CKVXMotionEditorImpl &) = delete;
    CKVXMotionEditorImpl &operator=(const CKVXMotionEditorImpl &) = delete;

    bool Connect(QWidget *parent) override;
    void Disconnect() override;
    QWidget *GetWidget() override;
    bool GetData(char **data, int *length) override;
    bool SetData(char *data, int length) override;
    void UpdateLayerTimes() override;
    void Set3DRobotView(IKVXRobot3DView *view) override;
    void StopPlay() override;
    void SetLibTreeNavigation(ILibTreeNavigation *navigation) override;
    bool IsMotionModified() override;
    void SetMotionModified(bool modified) override;
    bool IsMusicModified() override;
    void SetMusicModified(bool modified) override;
    void SetProjectName(QString path) override;
    QString GetLastLoadError() override;

    // Gives direct access to the layout; null before Connect or after a failed creation.
    IActionLayerManager *Layout() const { return m_pLayout; }

private:
    // The default destructor leaves this pointer alone; only Disconnect releases the layout.
    IActionLayerManager *m_pLayout = nullptr;
};
