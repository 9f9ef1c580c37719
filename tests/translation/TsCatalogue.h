#pragma once
// A translation source (.ts) file read into memory, for the tests that check
// the catalogues.
#include <QList>
#include <QString>

struct TsMessage
{
    QString context;
    QString source;
    QString translation;
    QString type; // empty when finished; "unfinished", "obsolete" or "vanished" otherwise

    QString key() const { return context + QStringLiteral(" | ") + source; }
};

struct TsCatalogue
{
    QString language;
    QList<TsMessage> messages;
};

// Reads a .ts file; returns false and sets error when it cannot be read.
bool readTsCatalogue(const QString &path, TsCatalogue *catalogue, QString *error);
