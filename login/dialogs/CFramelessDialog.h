#pragma once
// Base of the account dialogs: a frameless, translucent dialog that paints
// its style-sheet background, is dragged with the left mouse button, takes
// its look from a compiled-in style sheet and refuses to close while one of
// its account requests is waiting.
#include "KVXLoginGlobals.h"

#include <QDialog>
#include <QPoint>

class KVXLOGIN_EXPORT CFramelessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CFramelessDialog(QWidget *parent = nullptr);
    ~CFramelessDialog() override;

    // Marks an account request of this dialog as waiting (the dialog is
    // disabled and does not close meanwhile) or as over.
    void setRequestRunning(bool running);
    bool isRequestRunning() const { return m_bRequestRunning; }

    // Whole content (UTF-8) of the style sheet resource becomes the dialog's
    // style sheet; a resource that cannot be opened leaves none.
    void loadStyleSheet(const QString &resource);

    QPoint dragOffset() const { return m_dragPos; }

    void done(int result) override;

    // Re-applies the form's texts; runs on every language change.
    virtual void retranslateUi() {}

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_dragPos{-1, -1};
    bool m_bRequestRunning = false;
};
