#pragma once
// The event that carries one observer notification to a widget.
#include "WinTypes.h"
#include <QEvent>
#include <QString>

class QObject;

class kmoEvent : public QEvent
{
public:
    explicit kmoEvent(int msgId) : QEvent(static_cast<QEvent::Type>(msgId)) {}

    int nFlag = 1;
    QObject *pReceiver = nullptr;
    DWORD dwContext = 0;
    int nMsgID = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    QString strText;
};
