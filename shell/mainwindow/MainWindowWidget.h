#pragma once
// The program's frameless main window.
#include <QAbstractNativeEventFilter>
#include <QWidget>

class MainWindowWidget : public QWidget, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // The first call constructs the window (without parent).
    static MainWindowWidget *getInstance();
    // Deletes the window; getInstance is not used afterwards.
    static void releaseInstance();

    ~MainWindowWidget() override;

    // Clears the edge-resize hover state when no mouse press is in progress.
    void resetResizeZone();

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

public slots:
    void onMessageFromOtherInstance(const QString &message);

private:
    MainWindowWidget();
    bool m_mousePressed = false;
    bool m_resizeHover = false;
};

// Fills g_exefileinfo from the program's version record.
void FillExeFileInfo();
