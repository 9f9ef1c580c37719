#pragma once
// A frameless modal dialog with the program's caption strip that hosts one
// content widget: the caption shows the content's window title, and the
// close button rejects the dialog.
#include "CKVXDialog.h"
#include "kmolib_global.h"

class MyTitleBar;
class QVBoxLayout;

class KMOLIB_EXPORT CDialogContainer : public CKVXDialog
{
    Q_OBJECT
public:
    explicit CDialogContainer(QWidget *parent = nullptr);
    ~CDialogContainer() override;

    // Takes content into the dialog (the dialog becomes its parent) and sizes
    // the dialog around it.
    void setContentWidget(QWidget *content);
    QWidget *contentWidget() const { return m_content; }
    MyTitleBar *titleBar() const { return m_titleBar; }

    void retranslateUi() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MyTitleBar *m_titleBar = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;
};
