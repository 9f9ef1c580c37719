/*
 * Builds a dialog whose vertical layout holds a 36-pixel caption strip above one content widget
 * that takes the remaining space. The dialog installs an event filter on the content, so a later
 * change of the content's window title updates both the caption and the dialog's own title.
 * Closing from the caption rejects the dialog.
 */
#include "CDialogContainer.h"

#include "MyTitleBar.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

CDialogContainer::CDialogContainer(QWidget *parent) : CKVXDialog(parent)
{
    setObjectName(QStringLiteral("CDialogContainer"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_titleBar = new MyTitleBar(this);
    m_titleBar->setFixedHeight(36);
    m_titleBar->closeButton()->setToolTip(tr("Close"));
    m_layout->addWidget(m_titleBar);
    connect(m_titleBar, &MyTitleBar::sigClose, this, &QDialog::reject);
}

CDialogContainer::~CDialogContainer() = default;

void CDialogContainer::setContentWidget(QWidget *content)
{
    // Stops watching the previous content before the new one is taken.
    if (m_content)
        m_content->removeEventFilter(this);
    m_content = content;
    if (!content)
        return;
    // Qt::Widget makes the content a child widget rather than a separate window.
    content->setParent(this, Qt::Widget);
    m_layout->addWidget(content, 1);
    content->installEventFilter(this);
    m_titleBar->setTitle(content->windowTitle());
    setWindowTitle(content->windowTitle());
    // Adds the caption height so the content keeps its own size.
    resize(content->size().width(), content->size().height() + m_titleBar->height());
    content->show();
}

void CDialogContainer::retranslateUi()
{
    m_titleBar->closeButton()->setToolTip(tr("Close"));
}

bool CDialogContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::WindowTitleChange) {
        m_titleBar->setTitle(m_content->windowTitle());
        setWindowTitle(m_content->windowTitle());
    }
    // The event is passed on in every case, so the title update never consumes it.
    return CKVXDialog::eventFilter(watched, event);
}
