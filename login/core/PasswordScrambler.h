#pragma once
// Reversible scrambled text form of a password, as older versions kept it in
// the settings. Remembered passwords now live in the system keyring; this form
// is read once to move an old remembered password there.
//
// Byte string: version 3, flags (1 compressed, 2 CRC-16, 4 SHA-1), then a body
// of one random byte, the integrity field and the data, every body byte chained
// with the 64-bit key and the previous output byte. The text form is base64.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class CPasswordScrambler
{
public:
    enum CompressionMode { CompressionAuto = 0, CompressionAlways = 1, CompressionNever = 2 };
    enum IntegrityMode { IntegrityNone = 0, IntegrityChecksum = 1, IntegrityHash = 2 };
    enum Outcome { OutcomeOk = 0, OutcomeNoKey = 1, OutcomeUnknownVersion = 2, OutcomeIntegrity = 3 };

    CPasswordScrambler();

    void SetKey(quint64 key);
    quint64 key() const { return m_key; }
    void setCompressionMode(CompressionMode mode) { m_compression = mode; }
    void setIntegrityMode(IntegrityMode mode) { m_integrity = mode; }
    Outcome lastOutcome() const { return m_lastOutcome; }

    QByteArray Scramble(const QByteArray &plain);
    QByteArray Unscramble(const QByteArray &scrambled);
    QString ScrambleText(const QString &text);
    QString UnscrambleText(const QString &text);

private:
    quint64 m_key = 0;
    QByteArray m_keyTable;
    CompressionMode m_compression = CompressionAuto;
    IntegrityMode m_integrity = IntegrityChecksum;
    Outcome m_lastOutcome = OutcomeOk;
};
