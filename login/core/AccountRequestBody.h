#pragma once
// Request bodies of the account service, filled from fixed JSON text templates:
// each "%s" takes a text value written as JSON string content (UTF-8, with
// quotation mark, reverse solidus and control characters escaped), each "%d"
// a decimal integer.
#include <QByteArray>
#include <QString>
#include <QVector>

struct BodyValue
{
    enum Kind { Text, Number };
    Kind kind = Text;
    QString text;
    int number = 0;
    bool secret = false; // left out of log copies of the body

    static BodyValue str(const QString &value) { return {Text, value, 0, false}; }
    static BodyValue secretStr(const QString &value) { return {Text, value, 0, true}; }
    static BodyValue num(int value) { return {Number, QString(), value, false}; }
};

// The body; with maskSecrets every secret value is written as "***". Returns
// an empty array when the values do not match the template.
QByteArray formatAccountBody(const char *bodyTemplate, const QVector<BodyValue> &values, bool maskSecrets = false);

// JSON string content of a text (without the enclosing quotation marks).
QByteArray jsonEscape(const QString &text);

// A copy of a JSON text with the value of every "token" member replaced by
// "***", for log lines.
QString maskTokenValues(const QString &json);
