/*
 * Turns a page's field checks and the service's user-check answers into one status message on a
 * QLabel. passes judges one rule, and firstFailure walks the checks in order and stops at the
 * first that fails. showProblem then either clears the label or hands the message to
 * showStatusText. showStatusText grows the label for multi-line text and goes back to its recorded
 * heights for one-line text. Those heights are stored as properties on the label the first time it
 * is used.
 */
#include "AccountChecks.h"

#include "WidgetLogin.h"

#include <QLabel>
#include <QVariant>

namespace {
// Answers of the service's user check.
constexpr int kAccountExists = 1111;
constexpr int kRequestFailed = -1;
constexpr int kNoResponse = 1;

// Results of CheckPasswordRule.
constexpr int kPasswordLength = 1;
constexpr int kPasswordCharacters = 2;

bool passes(const FieldCheck &check)
{
    switch (check.rule) {
    case FieldCheck::Rule::NotEmpty:
        return !check.text.isEmpty();
    case FieldCheck::Rule::MailAddress:
        return looksLikeMailAddress(check.text);
    case FieldCheck::Rule::CallingCode:
        // toInt gives 0 for text that is not a number, such as "abc", so that text fails just like
        // 0 or a negative code.
        return check.text.toInt() > 0;
    case FieldCheck::Rule::PasswordLength:
        // CheckPasswordRule reports a single result, so each password rule fails only on its own
        // code; a too-short password fails here but passes the PasswordCharacters check.
        return CheckPasswordRule(check.text) != kPasswordLength;
    case FieldCheck::Rule::PasswordCharacters:
        return CheckPasswordRule(check.text) != kPasswordCharacters;
    case FieldCheck::Rule::SameAs:
        return check.text == check.other;
    }
    // Reached only for a value outside the enum, which counts as a failed check.
    return false;
}

// The message of the first check that fails, null when all pass.
const QString *firstFailure(const std::vector<FieldCheck> &checks)
{
    for (const FieldCheck &check : checks) {
        if (!passes(check))
            return &check.message;
    }
    return nullptr;
}

// The message for the answer, empty when the account exists.
QString registeredAccountProblem(int answer, const RegisteredAccountTexts &texts)
{
    switch (answer) {
    case kAccountExists:
        return QString();
    case kRequestFailed:
        return withFailureReason(texts.requestFailed, texts.reason);
    case kNoResponse:
        return withFailureReason(texts.noResponse, texts.reason);
    default:
        // Any other answer, for example 0, means the account is not registered.
        return texts.notRegistered;
    }
}

// Shows problem on line, or clears line when there is none; true then.
bool showProblem(QLabel *line, const QString *problem)
{
    if (!problem) {
        line->clear();
        return true;
    }
    showStatusText(line, *problem);
    return false;
}

} // namespace

bool showChecks(QLabel *line, const std::vector<FieldCheck> &checks, OnPass onPass)
{
    const QString *failure = firstFailure(checks);
    // With Keep, a passing list leaves the line as it is, so the text stays until the request that
    // follows shows its own.
    if (!failure && onPass == OnPass::Keep)
        return true;
    return showProblem(line, failure);
}

bool showPasswordCheck(QLabel *line, const QString &password, const PasswordRuleTexts &texts)
{
    using Rule = FieldCheck::Rule;
    // The checks run in this order, so an empty password shows texts.empty and never the length
    // message.
    return showChecks(line,
                      {{password, Rule::NotEmpty, texts.empty},
                       {password, Rule::PasswordLength, texts.length},
                       {password, Rule::PasswordCharacters, texts.characters}},
                      OnPass::Clear);
}

bool showRegisteredAccountCheck(QLabel *line, int answer, const RegisteredAccountTexts &texts)
{
    const QString problem = registeredAccountProblem(answer, texts);
    // An empty problem means the account exists; it becomes null so that showProblem clears the
    // line and returns true.
    return showProblem(line, problem.isEmpty() ? nullptr : &problem);
}

void showStatusText(QLabel *line, const QString &text)
{
    // The height the form gave the line, kept on its first use.
    static const char kMin[] = "mirvoStatusMinHeight";
    static const char kMax[] = "mirvoStatusMaxHeight";
    // The heights are recorded only once, so a height that an earlier multi-line text enlarged is
    // never taken as the form's own.
    if (!line->property(kMin).isValid()) {
        line->setProperty(kMin, line->minimumHeight());
        line->setProperty(kMax, line->maximumHeight());
    }
    line->setText(text);
    // Counts newlines, so "Failed\nTimeout" gives 2 lines.
    const int lines = text.count(QLatin1Char('\n')) + 1;
    if (lines == 1) {
        line->setToolTip(QString());
        line->setMinimumHeight(line->property(kMin).toInt());
        line->setMaximumHeight(line->property(kMax).toInt());
        return;
    }
    // The whole text also in the tooltip: a long reason may be wider than
    // the fixed-size page.
    line->setToolTip(text);
    // With a line spacing of 16 px, 2 lines need 34 px; qMax only raises the limits above the
    // recorded heights and never lowers them.
    const int needed = lines * line->fontMetrics().lineSpacing() + 2;
    line->setMinimumHeight(qMax(line->property(kMin).toInt(), needed));
    line->setMaximumHeight(qMax(line->property(kMax).toInt(), needed));
}

QString withFailureReason(const QString &message, const QString &reason)
{
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

bool looksLikeMailAddress(const QString &text)
{
    const int at = text.indexOf(QLatin1Char('@'));
    // For "a@b", at is 1 and the size is 3, so 1 > 0 and 1 < 2 and it passes; "@b" and "a@" fail.
    // Only the first '@' is looked at.
    return at > 0 && at < text.size() - 1;
}
