// The account pages' table of field checks: the first check that fails puts
// its message on the line; when all pass the line is cleared or kept, as the
// page asks.
#include "AccountChecks.h"

#include <QLabel>
#include <QtTest>

#include <vector>

// Needed so the data columns below can hold the check list and the pass behaviour.
Q_DECLARE_METATYPE(std::vector<FieldCheck>)
Q_DECLARE_METATYPE(OnPass)

namespace {
using Rule = FieldCheck::Rule;
} // namespace

// Drives showChecks and showPasswordCheck on a QLabel that starts with the text "old", so each row
// shows whether the line was set, cleared or kept.
class TestAccountChecks : public QObject
{
    Q_OBJECT
private slots:
    // Each FieldCheck gives the text, the rule, the message shown on failure and, for SameAs, the
    // text to compare with.
    void firstFailureIsShown_data()
    {
        QTest::addColumn<std::vector<FieldCheck>>("checks");
        QTest::addColumn<OnPass>("onPass");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("shown"); // the line held "old" before
        const QString old = QStringLiteral("old");
        // The empty text fails NotEmpty first, so "empty" is shown, not "form".
        QTest::newRow("empty text") << std::vector<FieldCheck>{{"", Rule::NotEmpty, "empty"},
                                                               {"", Rule::MailAddress, "form"}}
                                    << OnPass::Keep << false << "empty";
        // "fan@" passes NotEmpty and fails MailAddress, so the second message wins.
        QTest::newRow("second check fails")
            << std::vector<FieldCheck>{{"fan@", Rule::NotEmpty, "empty"}, {"fan@", Rule::MailAddress, "form"}}
            << OnPass::Keep << false << "form";
        // With Keep, a full pass leaves the earlier "old" text.
        QTest::newRow("all pass, line kept")
            << std::vector<FieldCheck>{{"a@b", Rule::NotEmpty, "empty"}, {"a@b", Rule::MailAddress, "form"}}
            << OnPass::Keep << true << old;
        QTest::newRow("all pass, line cleared")
            << std::vector<FieldCheck>{{"a@b", Rule::MailAddress, "form"}} << OnPass::Clear << true << "";
        // "0" is refused as a calling code while "86" passes.
        QTest::newRow("calling code 0") << std::vector<FieldCheck>{{"0", Rule::CallingCode, "country"}} << OnPass::Keep
                                        << false << "country";
        QTest::newRow("calling code 86") << std::vector<FieldCheck>{{"86", Rule::CallingCode, "country"}}
                                         << OnPass::Keep << true << old;
        // "ab1" is too short, and the length check comes before the character check.
        QTest::newRow("password too short") << std::vector<FieldCheck>{{"ab1", Rule::PasswordLength, "length"},
                                                                       {"ab1", Rule::PasswordCharacters, "characters"}}
                                            << OnPass::Clear << false << "length";
        // "abc 123" has an acceptable length, so the blank is caught by the character check.
        QTest::newRow("password with a blank")
            << std::vector<FieldCheck>{{"abc 123", Rule::PasswordLength, "length"},
                                       {"abc 123", Rule::PasswordCharacters, "characters"}}
            << OnPass::Clear << false << "characters";
        // SameAs compares the text with the fourth member.
        QTest::newRow("confirmation differs")
            << std::vector<FieldCheck>{{"secret12", Rule::SameAs, "differ", "secret13"}} << OnPass::Clear << false
            << "differ";
        QTest::newRow("confirmation matches")
            << std::vector<FieldCheck>{{"secret12", Rule::SameAs, "differ", "secret12"}} << OnPass::Clear << true << "";
        // An empty list passes and, with Keep, touches nothing.
        QTest::newRow("no checks") << std::vector<FieldCheck>{} << OnPass::Keep << true << old;
    }
    void firstFailureIsShown()
    {
        QFETCH(std::vector<FieldCheck>, checks);
        QFETCH(OnPass, onPass);
        QFETCH(bool, passed);
        QFETCH(QString, shown);
        // The starting text tells a kept line from a cleared one.
        QLabel line(QStringLiteral("old"));
        QCOMPARE(showChecks(&line, checks, onPass), passed);
        QCOMPARE(line.text(), shown);
    }

    // showPasswordCheck takes its three messages in order: empty, length, characters.
    void passwordRuleMessages_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << "" << false << "empty";
        // Five characters are too short and sixteen too long, while the eight of "secret12" pass.
        QTest::newRow("five characters") << "abc12" << false << "length";
        QTest::newRow("sixteen characters") << "abcdefgh12345678" << false << "length";
        // Length is checked before characters, so "a b" reports length.
        QTest::newRow("short with a blank") << "a b" << false << "length";
        // A non-ASCII letter fails the character check.
        QTest::newRow("a non-ASCII letter") << QString::fromUtf8("abcdé12") << false << "characters";
        // A passing password clears the line.
        QTest::newRow("good") << "secret12" << true << "";
    }
    void passwordRuleMessages()
    {
        QFETCH(QString, password);
        QFETCH(bool, passed);
        QFETCH(QString, shown);
        QLabel line(QStringLiteral("old"));
        QCOMPARE(showPasswordCheck(&line, password, {"empty", "length", "characters"}), passed);
        QCOMPARE(line.text(), shown);
    }
};

QTEST_MAIN(TestAccountChecks)
#include "tst_accountchecks.moc"
