#include "AccountChecks.h"

#include "WidgetLogin.h"

#include <QLabel>

namespace {
// Answers of the service's user check.
constexpr int kAccountExists = 1111;
constexpr int kRequestFailed = -1;
constexpr int kNoResponse = 1;

// Results of CheckPasswordRule.
constexpr int kPasswordLength = 1;
constexpr int kPasswordCharacters = 2;
} // namespace

bool showPasswordCheck(QLabel *line, const QString &password, const PasswordRuleTexts &texts)
{
    if (password.isEmpty()) {
        line->setText(texts.empty);
        return false;
    }
    switch (CheckPasswordRule(password)) {
    case kPasswordLength:
        line->setText(texts.length);
        return false;
    case kPasswordCharacters:
        line->setText(texts.characters);
        return false;
    default:
        line->clear();
        return true;
    }
}

bool showRegisteredAccountCheck(QLabel *line, int answer, const RegisteredAccountTexts &texts)
{
    switch (answer) {
    case kAccountExists:
        line->clear();
        return true;
    case kRequestFailed:
        line->setText(texts.requestFailed);
        return false;
    case kNoResponse:
        line->setText(texts.noResponse);
        return false;
    default:
        line->setText(texts.notRegistered);
        return false;
    }
}

bool looksLikeMailAddress(const QString &text)
{
    const int at = text.indexOf(QLatin1Char('@'));
    return at > 0 && at < text.size() - 1;
}
