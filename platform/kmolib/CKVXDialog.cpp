/*
 * Frameless dialog base that reapplies its texts on language change and moves with a left-button
 * drag.
 */
#include "CKVXDialog.h"

#include <QEvent>
#include <QMouseEvent>

CKVXDialog::CKVXDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Dialog | Qt::FramelessWindowHint)
{
}

CKVXDialog::~CKVXDialog() = default;

void CKVXDialog::retranslateUi() {}

void CKVXDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void CKVXDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void CKVXDialog::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_dragOffset != QPoint(-1, -1))
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void CKVXDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = QPoint(-1, -1);
    QDialog::mouseReleaseEvent(event);
}
