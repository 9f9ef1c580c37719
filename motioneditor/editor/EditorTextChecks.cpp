/*
 * Character tests on entered text: one checks that the text is digits only, the other that it
 * contains any of a set of characters.
 */
#include "EditorTextChecks.h"

bool IsDigitsOnly(const QString &text)
{
    for (const QChar c : text) {
        // Characters beyond Latin-1 are rejected before the digit comparison.
        if (c.unicode() > 0xff)
            return false;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool ContainsAnyOf(const QString &text, const QString &characters, bool caseSensitive)
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // An empty characters string yields false.
    for (const QChar c : characters) {
        if (text.contains(c, cs))
            return true;
    }
    return false;
}
