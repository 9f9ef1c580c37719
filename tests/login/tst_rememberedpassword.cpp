// The scrambled password form of older versions and the remembered sign-in
// kept in the settings and the password vault.
#include "AccountSettings.h"
#include "CIniConfig.h"
#include "PasswordScrambler.h"
#include "PasswordVault.h"
#include "RememberedSignIn.h"
#include "TestSupport.h"

#include <QFile>
#include <QtTest>

namespace {

// Tests CPasswordScrambler's stored form, a version byte and a flags byte followed by a keyed,
// chained body, together with its round trips under the compression and integrity modes and the
// outcome it reports on bad input. Tests also cover CRememberedSignIn, which keeps the account
// details in the settings through CIniConfig and the password in a vault, and moves a password
// left scrambled in the settings into the vault on first read. init blanks every login key before
// each test, so settings never carry over between tests. CMemoryPasswordVault holds entries in
// memory and can be made unavailable to test the fallbacks.
constexpr quint64 kKey = Q_UINT64_C(0x0123456789ABCDEF);

// The stored form built byte by byte from its description, independent of
// the scrambler: version 3, flags 2, then the chained body (random byte,
// CRC-16 most significant first, data).
QByteArray handMadeScrambled(const QByteArray &plain, quint64 key, char randomByte)
{
    // Big-endian 16-bit checksum over the plain bytes, placed after the random byte.
    const quint16 sum = qChecksum(plain.constData(), uint(plain.size()));
    QByteArray body;
    body.append(randomByte);
    body.append(char(sum >> 8));
    body.append(char(sum & 0xFF));
    body.append(plain);
    // Each body byte is XORed with key byte i % 8, least significant first, and with the previous
    // output byte. Byte 0 uses the key's low byte and 0, and byte 9 uses key byte 1 and output
    // byte 8.
    char previous = 0;
    for (int i = 0; i < body.size(); ++i) {
        body[i] = char(body[i] ^ char((key >> (8 * (i % 8))) & 0xFF) ^ previous);
        previous = body[i];
    }
    return QByteArray("\x03\x02", 2) + body;
}

QString settingsText()
{
    // Synced first so values just set through CIniConfig are in the file being read.
    CIniConfig::getInstance()->sync();
    QFile file(CIniConfig::getInstance()->filePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString readSetting(const QString &key)
{
    QString value;
    CIniConfig::getInstance()->getValue(key, value);
    return value;
}

} // namespace

class TestRememberedPassword : public QObject
{
    Q_OBJECT
private:
    mirvo::test::TempHome m_home;

    // Returns a scrambler keyed with kKey unless another key is given. Without SetKey, Scramble
    // fails with OutcomeNoKey.
    CPasswordScrambler keyed(quint64 key = kKey)
    {
        CPasswordScrambler s;
        s.SetKey(key);
        return s;
    }

private slots:
    void init()
    {
        // Blanks every phone and mail login key, so the remembered-sign-in tests start with no
        // stored account or password.
        for (const char *key : {"PhoneLogin/UserName", "PhoneLogin/Password", "PhoneLogin/IsSave",
                                "PhoneLogin/UserType", "PhoneLogin/CountryCode", "MailLogin/UserName",
                                "MailLogin/Password", "MailLogin/IsSave", "MailLogin/UserType"})
            CIniConfig::getInstance()->setValue(QString::fromLatin1(key), QString());
    }

    // compression and integrity are cast to the scrambler's enums. The 200-character row is
    // repetitive enough to compress in the default mode, while the "always compressed" row forces
    // compression on short text.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("compression");
        QTest::addColumn<int>("integrity");
        QTest::newRow("plain") << "abc123" << 0 << 1;
        QTest::newRow("unicode") << QString::fromUtf8("pässwörd\xE4\xB8\xAD") << 0 << 1;
        QTest::newRow("repetitive, compressed") << QString(200, 'a') << 0 << 1;
        QTest::newRow("always compressed") << "abc" << 1 << 1;
        QTest::newRow("SHA-1") << "abc123" << 2 << 2;
        QTest::newRow("no integrity") << "abc123" << 2 << 0;
    }
    void roundTrip()
    {
        QFETCH(QString, password);
        QFETCH(int, compression);
        QFETCH(int, integrity);
        CPasswordScrambler s = keyed();
        s.setCompressionMode(CPasswordScrambler::CompressionMode(compression));
        s.setIntegrityMode(CPasswordScrambler::IntegrityMode(integrity));
        const QString text = s.ScrambleText(password);
        // The encoded text must never contain the password in clear.
        QVERIFY(!text.contains(password));
        QCOMPARE(s.UnscrambleText(text), password);
        QCOMPARE(s.lastOutcome(), CPasswordScrambler::OutcomeOk);
    }

    void layoutOfTheStoredForm()
    {
        CPasswordScrambler s = keyed();
        const QByteArray empty = s.Scramble(QByteArray());
        // An empty input still gives 2 header bytes plus the random byte and 2 checksum bytes, and
        // those 5 bytes are 8 characters in Base64.
        QCOMPARE(empty.size(), 5);
        QCOMPARE(empty.at(0), char(3));
        QCOMPARE(empty.at(1), char(2));
        QCOMPARE(s.ScrambleText(QString()).size(), 8);
        QCOMPARE(s.UnscrambleText(s.ScrambleText(QString())), QString());

        // Flags 3 marks compressed and checksummed, and flags 2 checksummed only, so bit 0 is the
        // compression flag.
        QCOMPARE(s.Scramble(QByteArray(100, 'x')).at(1), char(3)); // compressed and checksummed
        // Distinct characters never compress (the compressed form has framing).
        QCOMPARE(s.Scramble("abcdefghijklmnop").at(1), char(2));

        // A text written by an older version, built from the format alone.
        for (const char random : {'\x00', '\x5A', '\xFF'}) {
            // Three random bytes, including 0 and 0xFF, make sure decoding doesn't depend on that
            // byte's value.
            const QByteArray stored = handMadeScrambled("OldPass1", kKey, random);
            QCOMPARE(s.Unscramble(stored), QByteArray("OldPass1"));
            QCOMPARE(s.UnscrambleText(QString::fromLatin1(stored.toBase64())), QStringLiteral("OldPass1"));
        }
    }

    void sameTextScramblesDifferently()
    {
        CPasswordScrambler s = keyed();
        const QString first = s.ScrambleText("abc123");
        QString other = first;
        // The random byte can repeat by chance, so up to 20 attempts are made before requiring a
        // different text.
        for (int i = 0; i < 20 && other == first; ++i)
            other = s.ScrambleText("abc123");
        QVERIFY(other != first);
        QCOMPARE(s.UnscrambleText(other), s.UnscrambleText(first));
    }

    void tamperedTextsFailTheChecksum_data()
    {
        QTest::addColumn<int>("bodyOffset");
        QTest::newRow("random byte") << 0;
        QTest::newRow("checksum byte") << 1;
        QTest::newRow("first data byte") << 3;
        QTest::newRow("middle data byte") << 6;
        QTest::newRow("last data byte") << 10;
    }
    void tamperedTextsFailTheChecksum()
    {
        QFETCH(int, bodyOffset);
        CPasswordScrambler s = keyed();
        QByteArray stored = s.Scramble("password9");
        // The offset 2 skips the version and flags bytes. Because of the chaining, flipping a body
        // byte also alters the next decoded byte, so even the random byte's change reaches the
        // checksum.
        stored[2 + bodyOffset] = char(stored.at(2 + bodyOffset) ^ 0x10);
        QVERIFY(s.Unscramble(stored).isEmpty());
        QCOMPARE(s.lastOutcome(), CPasswordScrambler::OutcomeIntegrity);
    }

    void otherKeyFailsTheChecksum()
    {
        CPasswordScrambler writer = keyed();
        const QString text = writer.ScrambleText(QString());
        // Both keys differ from kKey in key byte 1 or 2 only. Those bytes mask the two checksum
        // bytes of the 3-byte body of an empty text, so the decoded checksum is wrong.
        for (const quint64 key : {kKey ^ Q_UINT64_C(0x100), kKey ^ Q_UINT64_C(0x10000)}) {
            CPasswordScrambler reader = keyed(key);
            QCOMPARE(reader.UnscrambleText(text), QString());
            QCOMPARE(reader.lastOutcome(), CPasswordScrambler::OutcomeIntegrity);
        }
    }

    void badInput()
    {
        CPasswordScrambler s = keyed();
        // Empty input decodes to empty with OutcomeOk and no warning.
        QCOMPARE(s.UnscrambleText(QString()), QString()); // no warning
        QCOMPARE(s.lastOutcome(), CPasswordScrambler::OutcomeOk);

        QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
        // Version byte 2 is refused with a warning and OutcomeUnknownVersion.
        QCOMPARE(s.UnscrambleText(QString::fromLatin1(QByteArray("\x02\x02xyzw").toBase64())), QString());
        QCOMPARE(s.lastOutcome(), CPasswordScrambler::OutcomeUnknownVersion);

        CPasswordScrambler noKey;
        QTest::ignoreMessage(QtWarningMsg, "No key set.");
        QVERIFY(noKey.Scramble("x").isEmpty());
        QCOMPARE(noKey.lastOutcome(), CPasswordScrambler::OutcomeNoKey);

        // A checksummed compressed body that claims a huge plain length is
        // refused before anything is reserved for it.
        QByteArray claim("\xFF\xFF\xFF\xF0", 4);
        // The four bytes 0xFFFFFFF0 take the place of the big-endian length prefix qCompress
        // writes, followed by qCompress's own data without its prefix.
        claim.append(qCompress("x").mid(4));
        CPasswordScrambler compressing = keyed();
        compressing.setCompressionMode(CPasswordScrambler::CompressionNever);
        QByteArray stored = compressing.Scramble(claim);
        // Sets the compression flag on a body written uncompressed, so the reader tries to expand
        // the forged claim.
        stored[1] = char(stored.at(1) | 0x01);
        QVERIFY(compressing.Unscramble(stored).isEmpty());
        QCOMPARE(compressing.lastOutcome(), CPasswordScrambler::OutcomeIntegrity);
    }

    void rememberedPasswordGoesToTheVault()
    {
        CMemoryPasswordVault vault;
        CRememberedSignIn remembered(&vault);
        QCOMPARE(remembered.save(CRememberedSignIn::PhoneTab, "13800000000", "Secret12", true, "China"),
                 CRememberedSignIn::Saved);
        QCOMPARE(remembered.save(CRememberedSignIn::MailTab, "a@b.c", "Mailpw34", true), CRememberedSignIn::Saved);
        // One vault entry per tab. The settings file holds neither password, and the phone
        // password key stays empty.
        QCOMPARE(vault.entries().size(), 2);
        const QString settings = settingsText();
        QVERIFY(!settings.contains("Secret12") && !settings.contains("Mailpw34"));
        QCOMPARE(readSetting("PhoneLogin/Password"), QString());

        // Starts as true so a later false shows that load wrote it.
        bool unavailable = true;
        const RememberedLogin phone = remembered.load(CRememberedSignIn::PhoneTab, &unavailable);
        QVERIFY(!unavailable);
        // userType follows the tab: 0 for phone and 1 for mail.
        QCOMPARE(phone.userType, 0);
        QCOMPARE(phone.userName, QStringLiteral("13800000000"));
        QCOMPARE(phone.password, QStringLiteral("Secret12"));
        QVERIFY(phone.remember);
        QCOMPARE(phone.countryKey, QStringLiteral("China"));
        const RememberedLogin mail = remembered.load(CRememberedSignIn::MailTab);
        QCOMPARE(mail.userType, 1);
        QCOMPARE(mail.password, QStringLiteral("Mailpw34"));

        // Not remembering any more forgets the password.
        QCOMPARE(remembered.save(CRememberedSignIn::MailTab, "a@b.c", "Mailpw34", false), CRememberedSignIn::Saved);
        QCOMPARE(vault.entries().size(), 1);
        QCOMPARE(remembered.load(CRememberedSignIn::MailTab).password, QString());
        QCOMPARE(remembered.load(CRememberedSignIn::MailTab).userName, QStringLiteral("a@b.c"));

        // Another account replaces the previous one's entry.
        remembered.save(CRememberedSignIn::PhoneTab, "13900000000", "Other567", true, "China");
        // The entry is named by entryName(tab, account), and saving a new phone account leaves
        // only the new account's entry.
        QCOMPARE(vault.entries().keys(),
                 QStringList{CRememberedSignIn::entryName(CRememberedSignIn::PhoneTab, "13900000000")});
    }

    void withoutKeyringOnlyTheAccountIsRemembered()
    {
        // A vault built with false is unavailable, so save reports SavedWithoutPassword and load
        // reports remember as off.
        CMemoryPasswordVault vault(false);
        CRememberedSignIn remembered(&vault);
        QCOMPARE(remembered.save(CRememberedSignIn::PhoneTab, "13800000000", "Secret12", true, "China"),
                 CRememberedSignIn::SavedWithoutPassword);
        QVERIFY(!settingsText().contains("Secret12"));
        const RememberedLogin login = remembered.load(CRememberedSignIn::PhoneTab);
        QCOMPARE(login.userName, QStringLiteral("13800000000"));
        QVERIFY(!login.remember);
        QVERIFY(login.password.isEmpty());

        // A vault that goes away after the password was remembered.
        CMemoryPasswordVault flaky;
        CRememberedSignIn second(&flaky);
        second.save(CRememberedSignIn::MailTab, "a@b.c", "Mailpw34", true);
        // The vault disappears after saving. Load then reports it unavailable through the flag and
        // returns an empty password.
        flaky.setAvailable(false);
        bool unavailable = false;
        const RememberedLogin mail = second.load(CRememberedSignIn::MailTab, &unavailable);
        QVERIFY(unavailable);
        QVERIFY(mail.password.isEmpty());
    }

    void oldScrambledPasswordMovesToTheVault()
    {
        CPasswordScrambler old;
        // Writes a password the old way, scrambled with the settings key straight into the
        // settings.
        old.SetKey(AccountSettings::rememberedPasswordKey());
        CIniConfig *config = CIniConfig::getInstance();
        config->setValuePLUserName("13800000000");
        config->setValuePLIsSave(true);
        config->setValuePLUserType(0);
        config->setValue("PhoneLogin/Password", old.ScrambleText("Legacy99"));

        CMemoryPasswordVault vault;
        CRememberedSignIn remembered(&vault);
        // The first load decodes the old value, moves it into the vault, and blanks the settings
        // key.
        QCOMPARE(remembered.load(CRememberedSignIn::PhoneTab).password, QStringLiteral("Legacy99"));
        QCOMPARE(readSetting("PhoneLogin/Password"), QString());
        QCOMPARE(vault.entries().value(CRememberedSignIn::entryName(CRememberedSignIn::PhoneTab, "13800000000")),
                 QStringLiteral("Legacy99"));
        // Read once: afterwards it comes from the vault.
        QCOMPARE(remembered.load(CRememberedSignIn::PhoneTab).password, QStringLiteral("Legacy99"));
    }

    void oldPasswordWithoutKeyringIsStillBlanked()
    {
        CPasswordScrambler old;
        old.SetKey(AccountSettings::rememberedPasswordKey());
        CIniConfig *config = CIniConfig::getInstance();
        config->setValueMLUserName("a@b.c");
        config->setValueMLIsSave(true);
        config->setValue("MailLogin/Password", old.ScrambleText("Legacy99"));
        CMemoryPasswordVault vault(false);
        CRememberedSignIn remembered(&vault);
        bool unavailable = false;
        // Even with no vault, the old password is returned once and blanked from the settings.
        QCOMPARE(remembered.load(CRememberedSignIn::MailTab, &unavailable).password, QStringLiteral("Legacy99"));
        QVERIFY(unavailable);
        QCOMPARE(readSetting("MailLogin/Password"), QString());
    }

    void oldPasswordUnderAnotherKeyIsDropped()
    {
        CPasswordScrambler old;
        // Only the key differs, so decoding fails the checksum. The value is dropped from the
        // settings and never reaches the vault.
        old.SetKey(AccountSettings::rememberedPasswordKey() ^ Q_UINT64_C(0xFF00));
        CIniConfig *config = CIniConfig::getInstance();
        config->setValuePLUserName("13800000000");
        config->setValuePLIsSave(true);
        config->setValue("PhoneLogin/Password", old.ScrambleText("Legacy99"));
        CMemoryPasswordVault vault;
        CRememberedSignIn remembered(&vault);
        QCOMPARE(remembered.load(CRememberedSignIn::PhoneTab).password, QString());
        QVERIFY(vault.entries().isEmpty());
        QCOMPARE(readSetting("PhoneLogin/Password"), QString());
    }

    void unreadableUserTypeBecomesTheTabsOwn()
    {
        // A number outside the two types and a value that isn't a number both fall back to the
        // tab's own type.
        CIniConfig::getInstance()->setValue("PhoneLogin/UserType", "7");
        CIniConfig::getInstance()->setValue("MailLogin/UserType", "x");
        CMemoryPasswordVault vault;
        CRememberedSignIn remembered(&vault);
        QCOMPARE(remembered.load(CRememberedSignIn::PhoneTab).userType, 0);
        QCOMPARE(remembered.load(CRememberedSignIn::MailTab).userType, 1);
    }

    void keySettings()
    {
        // The original key is saved and restored at the end, so the tests after this one still
        // read passwords with it.
        const quint64 before = AccountSettings::rememberedPasswordKey();
        AccountSettings::setRememberedPasswordKey(Q_UINT64_C(0xFEDCBA9876543210));
        QCOMPARE(AccountSettings::rememberedPasswordKey(), Q_UINT64_C(0xFEDCBA9876543210));
        CIniConfig::getInstance()->setValue("Account/RememberedPasswordKey", "not hex");
        QCOMPARE(AccountSettings::rememberedPasswordKey(), before); // falls back to the default
        AccountSettings::setRememberedPasswordKey(before);

        // The accepted signing keys are 16 characters long, may contain a space, and are refused
        // at 15 characters, with a tab, or with a non-ASCII last character.
        QVERIFY(AccountSettings::isValidSigningKey("MirvoAccount2026"));
        QVERIFY(!AccountSettings::isValidSigningKey("MirvoAccount202"));
        QVERIFY(AccountSettings::isValidSigningKey("Mirvo Account026"));
        QVERIFY(!AccountSettings::isValidSigningKey("Mirvo\tAccount026"));
        QVERIFY(!AccountSettings::isValidSigningKey(QString::fromUtf8("MirvoAccount202\xC3\xA9")));
    }
};

// QTEST_GUILESS_MAIN runs these tests without a GUI application, since no widgets are created.
QTEST_GUILESS_MAIN(TestRememberedPassword)
#include "tst_rememberedpassword.moc"
