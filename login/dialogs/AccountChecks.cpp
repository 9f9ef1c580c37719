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

// The message of what is wrong, null when nothing is.
const QString *passwordProblem(const QString &password, const PasswordRuleTexts &texts)
{
    if (password.isEmpty())
        return &texts.empty;
    switch (CheckPasswordRule(password)) {
    case kPasswordLength:
        return &texts.length;
    case kPasswordCharacters:
        return &texts.characters;
    default:
        return nullptr;
    }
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

bool showPasswordCheck(QLabel *line, const QString &password, const PasswordRuleTexts &texts)
{
    return showProblem(line, passwordProblem(password, texts));
}

bool showRegisteredAccountCheck(QLabel *line, int answer, const RegisteredAccountTexts &texts)
{
    const QString problem = registeredAccountProblem(answer, texts);
    return showProblem(line, problem.isEmpty() ? nullptr : &problem);
}

void showStatusText(QLabel *line, const QString &text)
{
    // The height the form gave the line, kept on its first use.
    static const char kMin[] = "mirvoStatusMinHeight";
    static const char kMax[] = "mirvoStatusMaxHeight";
    if (!line->property(kMin).isValid()) {
        line->setProperty(kMin, line->minimumHeight());
        line->setProperty(kMax, line->maximumHeight());
    }
    line->setText(text);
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
    return at > 0 && at < text.size() - 1;
}
