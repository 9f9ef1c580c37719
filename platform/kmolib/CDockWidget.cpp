/*
 * On a language change it calls the virtual retranslateUi before the base handler; the base
 * retranslateUi does nothing.
 */
#include "CDockWidget.h"

#include <QEvent>

CDockWidget::CDockWidget(QWidget *parent, Qt::WindowFlags flags) : QDockWidget(parent, flags) {}

CDockWidget::~CDockWidget() = default;

void CDockWidget::retranslateUi() {}

void CDockWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDockWidget::changeEvent(event);
}
