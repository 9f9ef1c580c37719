#pragma once
// Validator of the frame table's time field: whole milliseconds from 200 to
// 600000. An input left unfinished is put back to the last committed text.
#include <QIntValidator>

class FrameTimeValidator : public QIntValidator
{
    Q_OBJECT
public:
    // committedText is the panel's remembered time text; it must outlive the validator.
    FrameTimeValidator(int minimum, int maximum, const QString *committedText, QObject *parent);

    void fixup(QString &input) const override;

private:
    const QString *m_pCommitted;
};
