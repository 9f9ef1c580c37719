/*
 * Builds JSON request bodies by filling text templates, and masks secrets for log copies.
 * jsonEscape works on the UTF-8 bytes, so multi-byte characters pass through unchanged and only
 * ASCII specials are escaped.
 */
#include "AccountRequestBody.h"

#include <QRegularExpression>

QByteArray jsonEscape(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 8);
    for (const char c : utf8) {
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (u < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out.append("\\u00");
                out.append(hex[u >> 4]);
                out.append(hex[u & 0x0F]);
            } else {
                out.append(c);
            }
        }
    }
    return out;
}

QByteArray formatAccountBody(const char *bodyTemplate, const QVector<BodyValue> &values, bool maskSecrets)
{
    QByteArray out;
    int next = 0;
    for (const char *p = bodyTemplate; *p; ++p) {
        // A '%' not followed by s or d is copied as it stands.
        if (p[0] != '%' || (p[1] != 's' && p[1] != 'd')) {
            out.append(*p);
            continue;
        }
        const bool wantText = p[1] == 's';
        ++p;
        if (next >= values.size())
            return QByteArray();
        const BodyValue &value = values.at(next++);
        // Running out of values, a kind that does not match its placeholder, or values left over
        // all yield an empty body; "{\"id\":%d}" with num(7) gives {"id":7}, with a str value it
        // gives nothing.
        if (wantText != (value.kind == BodyValue::Text))
            return QByteArray();
        if (!wantText)
            out.append(QByteArray::number(value.number));
        else if (value.secret && maskSecrets)
            out.append("***");
        else
            out.append(jsonEscape(value.text));
    }
    return next == values.size() ? out : QByteArray();
}

QString maskTokenValues(const QString &json)
{
    // A string value (with escapes), or any other value up to the next
    // separator.
    static const QRegularExpression tokenValue(
        QStringLiteral("(\"token\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"?|[^,}\\]\\s]*)"));
    QString masked = json;
    masked.replace(tokenValue, QStringLiteral("\\1\"***\""));
    return masked;
}
