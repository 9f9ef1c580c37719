/*
 * Push button that translates its text again on language changes and can swallow presses that come
 * too soon after the last click. Each clicked signal restarts m_lastClick, and the mouse and key
 * press handlers ask withinPressInterval before passing a press on.
 */
#include "KVXPushButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

KVXPushButton::KVXPushButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { m_lastClick.start(); });
}

KVXPushButton::KVXPushButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    connect(this, &QPushButton::clicked, this, [this] { m_lastClick.start(); });
}

KVXPushButton::~KVXPushButton() = default;

void KVXPushButton::setTranslatedText(const char *context, const char *sourceText)
{
    // Only the pointers are kept, so both strings must stay valid for the button's lifetime, as
    // string literals do.
    m_context = context;
    m_sourceText = sourceText;
    setText(QCoreApplication::translate(context, sourceText));
}

void KVXPushButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_context && m_sourceText)
        setText(QCoreApplication::translate(m_context, m_sourceText));
    QPushButton::changeEvent(event);
}

bool KVXPushButton::withinPressInterval() const
{
    // False until the first click, because an unstarted timer is invalid; with an interval of 300,
    // a press 120 ms after a click is swallowed.
    return m_pressIntervalEnabled && m_pressInterval > 0 && m_lastClick.isValid() &&
           m_lastClick.elapsed() < m_pressInterval;
}

void KVXPushButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && withinPressInterval()) {
        event->ignore();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void KVXPushButton::keyPressEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat() && withinPressInterval() &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
