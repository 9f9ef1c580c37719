#pragma once
// The event that carries one observer notification to a widget.
#include "WinTypes.h"
#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <memory>

class QObject;

class kmoEvent : public QEvent
{
public:
    explicit kmoEvent(int msgId) : QEvent(static_cast<QEvent::Type>(msgId)) {}

    // Posts one notification to receiver, which handles it in customEvent on
    // its own thread. Observers call this from OnNotify on any thread.
    static void post(QObject *receiver, int msgId, DWORD context, WPARAM wParam, LPARAM lParam)
    {
        QCoreApplication::postEvent(receiver, create(receiver, msgId, context, wParam, lParam));
    }

    // The same for a notification whose lParam is a text (from new char[])
    // that the receiver takes over: the event holds it until the receiver
    // takes it with takeText(), and frees it when the event is dropped
    // undelivered (the receiver was destroyed first).
    static void postText(QObject *receiver, int msgId, DWORD context, WPARAM wParam, LPARAM text)
    {
        kmoEvent *event = create(receiver, msgId, context, wParam, text);
        event->m_ownedText.reset(reinterpret_cast<char *>(text));
        QCoreApplication::postEvent(receiver, event);
    }

    // Hands the text of postText over to the caller (0 when there is none).
    LPARAM takeText()
    {
        lParam = 0;
        return reinterpret_cast<LPARAM>(m_ownedText.release());
    }

    // A notification event for receiver, to be posted by the caller (who may
    // add a text first).
    static kmoEvent *create(QObject *receiver, int msgId, DWORD context, WPARAM wParam, LPARAM lParam)
    {
        auto *event = new kmoEvent(msgId);
        event->pReceiver = receiver;
        event->dwContext = context;
        event->nMsgID = msgId;
        event->wParam = wParam;
        event->lParam = lParam;
        return event;
    }

    int nFlag = 1;
    QObject *pReceiver = nullptr;
    DWORD dwContext = 0;
    int nMsgID = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    QString strText;

private:
    std::unique_ptr<char[]> m_ownedText;
};
