#pragma once
// Base of the program's widgets: re-applies its texts through retranslateUi
// whenever the application language changes, and paints its style-sheet
// background.
#include "kmolib_global.h"
#include <QWidget>

class KMOLIB_EXPORT KVXWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KVXWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~KVXWidget() override;

    virtual void retranslateUi();

    // Shows widget application-modally and waits until it is hidden or closed.
    static void execByAppModal(QWidget *widget);
    // Frameless top-level window flags used by the program's own windows.
    static void applyKVXWinFlags(QWidget *widget);
    static void setDefaultStyle(QWidget *widget, const QString &qssResource);

    // A press within the top titleBarHeight pixels, followed by moves, drags
    // the window when moving is enabled (off by default).
    void setTitleBarHeight(int height) { m_titleBarHeight = height; }
    int titleBarHeight() const { return m_titleBarHeight; }
    void setEnableMove(bool enable) { m_enableMove = enable; }
    bool isMoveEnabled() const { return m_enableMove; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_titleBarHeight = 0;
    bool m_enableMove = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
