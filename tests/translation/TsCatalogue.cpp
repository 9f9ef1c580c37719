/*
 * Reads a .ts file as a stream of XML elements and keeps two pieces of running state: the current
 * context name and the message being built. Each translation element completes a message and
 * appends it to catalogue->messages, after whatever the catalogue already holds.
 */
#include "TsCatalogue.h"

#include <QFile>
#include <QXmlStreamReader>

bool readTsCatalogue(const QString &path, TsCatalogue *catalogue, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            catalogue->language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("context")) {
            // The name is cleared so that a context without a name element gives its messages an
            // empty context.
            context.clear();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = TsMessage();
            message.context = context;
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // Child elements are included, so plural forms nested in a translation come back as
            // one joined text instead of a read error.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // A message is stored only when its translation is reached, so a message element with
            // no translation is never stored.
            catalogue->messages << message;
        }
    }
    // On an XML error, the messages read before it stay in the catalogue.
    if (xml.hasError()) {
        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}
