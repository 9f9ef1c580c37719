#pragma once
// Base of the program's dialogs: frameless, moved by dragging anywhere on its
// background, and re-applies its texts through retranslateUi whenever the
// application language changes.
#include "kmolib_global.h"
#include <QDialog>
#include <QPoint>

class KMOLIB_EXPORT CKVXDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CKVXDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CKVXDialog() override;

    virtual void retranslateUi();

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_dragOffset{-1, -1};
};
