/*
 * Filters the text on every change: first the pixel width, then the forbidden characters, then a
 * character count, each fix removing text and letting the resulting textChanged check again.
 */
#include "CLineEdit.h"

#include <QFontMetrics>

CLineEdit::CLineEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &CLineEdit::onTextChanged);
}

CLineEdit::~CLineEdit() = default;

void CLineEdit::setForbiddenChars(const QString &chars)
{
    m_forbidden = chars;
}

void CLineEdit::removeBeforeCursor(const QString &text)
{
    QString shortened = text;
    const int cursor = cursorPosition();
    // Cursor 3 in "abc" gives 2, removing c; cursor 0 picks the last character; empty text gives
    // -1 and nothing is removed.
    const int at = cursor > 0 ? qMin(cursor, shortened.size()) - 1 : shortened.size() - 1;
    if (at < 0)
        return;
    shortened.remove(at, 1);
    // setText raises textChanged again, so the checks repeat on the result.
    setText(shortened);
    setCursorPosition(at);
}

void CLineEdit::onTextChanged(const QString &text)
{
    if (m_limitWidth && m_maxTextWidth >= 0 && QFontMetrics(font()).horizontalAdvance(text) > m_maxTextWidth) {
        removeBeforeCursor(text);
        return;
    }
    if (!m_forbidden.isEmpty() && !text.isEmpty()) {
        for (const QChar c : m_forbidden) {
            if (text.contains(c, Qt::CaseInsensitive)) {
                removeBeforeCursor(text);
                return;
            }
        }
    }
    if (m_maxChars > 0 && text.size() > m_maxChars)
        setText(text.left(m_maxChars));
}
