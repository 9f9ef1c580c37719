/*
 * A push button that runs its normal double-click handling, then emits sigOnMouseDoubleClicked.
 */
#include "ServoPushButton.h"

#include <QMouseEvent>

ServoPushButton::ServoPushButton(QWidget *parent) : QPushButton(parent) {}

void ServoPushButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPushButton::mouseDoubleClickEvent(event);
    emit sigOnMouseDoubleClicked();
}
