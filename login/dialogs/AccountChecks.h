#pragma once
// Checks that several account pages make alike. Each page passes the
// messages in its own words, already translated in its own context.
#include <QString>

#include <vector>

class QLabel;

// One check of a field: the rule its text must keep and the message shown
// when it breaks it. A page lists its checks in the order they are made.
struct FieldCheck
{
    enum class Rule {
        NotEmpty,           // some text
        MailAddress,        // the form of a mail address (looksLikeMailAddress)
        CallingCode,        // a calling code above 0
        PasswordLength,     // 6 to 15 characters
        PasswordCharacters, // ASCII letters and digits only
        SameAs,             // the same text as other
    };
    QString text;
    Rule rule;
    QString message;
    QString other = QString(); // the text a SameAs check compares with
};

// Whether line is cleared when every check passes, or left as it is (for a
// check that a request to the service follows).
enum class OnPass { Clear, Keep };

// Shows on line the message of the first check that fails and returns false;
// true when every check passes.
bool showChecks(QLabel *line, const std::vector<FieldCheck> &checks, OnPass onPass);

// Messages for a password that breaks the password rule.
struct PasswordRuleTexts
{
    QString empty;      // no password given
    QString length;     // not 6 to 15 characters
    QString characters; // a character other than an ASCII letter or digit
};

// Shows on line what is wrong with password, or clears it; true when the
// password may be used.
bool showPasswordCheck(QLabel *line, const QString &password, const PasswordRuleTexts &texts);

// Messages for the look-up of an account that must exist (a password to
// find again).
struct RegisteredAccountTexts
{
    QString requestFailed; // the request could not be made
    QString noResponse;    // the service did not answer
    QString notRegistered; // any other answer: no such account
    QString reason;        // why the request failed, shown below the first two
};

// Shows on line what the service's answer to a user check means for an
// account that must exist, or clears it; true when the account exists.
bool showRegisteredAccountCheck(QLabel *line, int answer, const RegisteredAccountTexts &texts);

// A failed request's message followed by its reason on a line of its own
// (the message alone when there is no reason), as the program's other
// failure messages are laid out.
QString withFailureReason(const QString &message, const QString &reason);

// Shows text on a status line of the account pages. A line laid out for
// one line of text grows to hold a failure's reason on the next line, and
// goes back to one line for a one-line text.
void showStatusText(QLabel *line, const QString &text);

// Whether text has the form of a mail address: an '@' that is neither its
// first nor its last character.
bool looksLikeMailAddress(const QString &text);
