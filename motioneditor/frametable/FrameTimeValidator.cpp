/*
 * Lets the time field keep a trimmed entry that passes validation; any other entry is replaced by
 * the committed text the validator points to.
 */
#include "FrameTimeValidator.h"

FrameTimeValidator::FrameTimeValidator(int minimum, int maximum, const QString *committedText, QObject *parent)
    : QIntValidator(minimum, maximum, parent), m_pCommitted(committedText)
{
}

void FrameTimeValidator::fixup(QString &input) const
{
    QString trimmed = input.trimmed();
    int position = 0;
    if (validate(trimmed, position) == QValidator::Acceptable) {
        input = trimmed;
        return;
    }
    // With no committed text given, the untrimmed input stays as typed.
    if (m_pCommitted)
        input = *m_pCommitted;
}
