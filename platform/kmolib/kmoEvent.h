#pragma once
// The event that carries one observer notification to a widget.
#include "WinTypes.h"
#include <QCoreApplication>
#include <QEvent>
#include <QString>

class QObject;

class kmoEvent : public QEvent
{
public:
    explicit kmoEvent(int msgId) : QEvent(static_cast<QEvent::Type>(msgId)) {}

    // Posts one notification to receiver, which handles it in customEvent on
    // its own thread. Observers call this from OnNotify on any thread.
    static void post(QObject *receiver, int msgId, DWORD context, WPARAM wParam, LPARAM lParam)
    {
        auto *event = new kmoEvent(msgId);
        event->pReceiver = receiver;
        event->dwContext = context;
        event->nMsgID = msgId;
        event->wParam = wParam;
        event->lParam = lParam;
        QCoreApplication::postEvent(receiver, event);
    }

    int nFlag = 1;
    QObject *pReceiver = nullptr;
    DWORD dwContext = 0;
    int nMsgID = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    QString strText;
};
