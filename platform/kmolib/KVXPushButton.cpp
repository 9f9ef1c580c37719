#include "KVXPushButton.h"

#include <QCoreApplication>
#include <QEvent>

KVXPushButton::KVXPushButton(QWidget *parent) : QPushButton(parent) {}

KVXPushButton::KVXPushButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

KVXPushButton::~KVXPushButton() = default;

void KVXPushButton::setTranslatedText(const char *context, const char *sourceText)
{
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
