#pragma once
// What the frame exports share: their texts, in the translation context
// "HtsExport", and how they hand an error to the caller. Internal to the
// exports.
#include <QCoreApplication>
#include <QString>

class HtsExportText
{
    Q_DECLARE_TR_FUNCTIONS(HtsExport)
};

namespace hts {

// Stores text as the error (when asked for) and returns false.
inline bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace hts
