/*
 * Code step of the phone tab. The message area names the last four digits of the number. A
 * CSmsCountdown drives the resend button: starting it disables the button and shows the seconds,
 * each tick rewrites them, and the finish enables the button again as "Resend Message". Resend
 * asks for a new SMS for the container's code plus number. Reset has the service verify the
 * entered code, then stops the countdown, returns the tab to the number step and hands the number
 * and code to the container, which opens the reset-password page. Each action runs in an
 * AccountRequestScope keyed on m_bBusy.
 */
#include "SubWidgetPHasFindpassword.h"

#include "AccountChecks.h"
#include "AccountRequestScope.h"
#include "AccountUrl.h"
#include "CSmsCountdown.h"
#include "LoginState.h"
#include "WidgetFindPassword.h"
#include "loginLibMgr.h"
#include "ui_SubWidgetPHasFindpassword.h"

#include <QTimer>

SubWidgetPHasFindpassword::SubWidgetPHasFindpassword(QWidget *container, loginLibMgr *mgr)
    : KVXWidget(container), ui(new Ui_SubWidgetPHasFindpassword), m_pLoginMgr(mgr),
      m_pContainer(qobject_cast<WidgetFindPassword *>(container)), m_pCountdown(new CSmsCountdown(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    // The message area only informs.
    ui->textEditSendPhoneMessage->setReadOnly(true);
    connect(ui->pBResendMsg, &QPushButton::clicked, this, &SubWidgetPHasFindpassword::onResendMsgClicked);
    connect(ui->pBResetPassword, &QPushButton::clicked, this, &SubWidgetPHasFindpassword::onResetPasswordClicked);
    connect(m_pCountdown, &CSmsCountdown::sigSecondsLeft, this, &SubWidgetPHasFindpassword::onCountdownSeconds);
    connect(m_pCountdown, &CSmsCountdown::sigFinished, this, &SubWidgetPHasFindpassword::onCountdownFinished);
}

SubWidgetPHasFindpassword::~SubWidgetPHasFindpassword()
{
    disconnect();
    // A running countdown is stopped when the step goes away.
    m_pCountdown->stop();
}

void SubWidgetPHasFindpassword::retranslateUi()
{
    ui->retranslateUi(this);
    ui->labelVerifyCodeInfo->clear();
    // The remaining milliseconds are rounded down to whole seconds: 42700 ms shows "42s". They are
    // written over whatever text the retranslated form gave the button.
    if (m_pCountdown->isRunning())
        onCountdownSeconds(m_pCountdown->remainingMs() / 1000);
    // The message area is rebuilt in the new language from the stored number.
    if (!m_phone.isEmpty())
        SetPhoneNumber(m_phone);
}

void SubWidgetPHasFindpassword::SetPhoneNumber(const QString &phone)
{
    m_phone = phone;
    QTextEdit *area = ui->textEditSendPhoneMessage;
    area->clear();
    auto insert = [area](const QString &text, int pixelSize, const QColor &colour) {
        QFont font = area->currentFont();
        font.setPixelSize(pixelSize);
        area->setCurrentFont(font);
        area->setTextColor(colour);
        area->insertPlainText(text);
    };
    const QColor grey(211, 211, 211);
    insert(tr("The code was sent to the phone ending in ", "PhoneNumberLeft"), 14, grey);
    // Only the last four characters are shown: "5551234" shows "1234"; a shorter number is shown
    // whole.
    insert(phone.right(4), 16, QColor(16, 181, 229));
    insert(tr(".", "PhoneNumberRight"), 14, grey);
    area->moveCursor(QTextCursor::Start);
}

void SubWidgetPHasFindpassword::onStartTime()
{
    m_pCountdown->start();
    ui->pBResendMsg->setText(QStringLiteral("%1s").arg(m_pCountdown->remainingMs() / 1000));
    ui->pBResendMsg->setEnabled(false);
    // Once the request that showed this step is over and the dialog is
    // enabled again.
    QTimer::singleShot(0, ui->lEVerifyCode, qOverload<>(&QWidget::setFocus));
}

void SubWidgetPHasFindpassword::onCountdownSeconds(int seconds)
{
    ui->pBResendMsg->setText(QStringLiteral("%1s").arg(seconds));
}

void SubWidgetPHasFindpassword::onCountdownFinished()
{
    ui->pBResendMsg->setEnabled(true);
    ui->pBResendMsg->setText(tr("Resend Message"));
}

void SubWidgetPHasFindpassword::onResendMsgClicked()
{
    if (!m_pContainer || m_bBusy)
        return;
    AccountRequestScope scope(this, m_pContainer->host(), m_bBusy);
    // Here the lock covers the whole handler, including the failure message.
    kmoAutoLock lock(g_requestLock);
    // Code and number are joined as the number step did, so the SMS goes to the same account.
    const QString account = m_pContainer->GetZoneCode() + m_pContainer->GetAccount();
    if (m_pLoginMgr->GetSmsCode(accountUrl("/system/getSmsCode"), account, smsLanguageKeyword())) {
        m_pCountdown->start();
        ui->pBResendMsg->setEnabled(false);
    } else {
        showStatusText(ui->labelVerifyCodeInfo, withFailureReason(tr("Message authentication code sent failure"),
                                                                  m_pLoginMgr->lastFailureReason()));
    }
}

void SubWidgetPHasFindpassword::onResetPasswordClicked()
{
    if (!m_pContainer || m_bBusy)
        return;
    AccountRequestScope scope(this, m_pContainer->host(), m_bBusy);
    const QString code = ui->lEVerifyCode->text();
    // An empty code is refused without asking the service.
    if (code.isEmpty()) {
        ui->labelVerifyCodeInfo->setText(tr("Verification code error"));
        return;
    }
    const QString phone = m_pContainer->GetAccount();
    bool verified = false;
    {
        kmoAutoLock lock(g_requestLock);
        // The verification uses the container's code plus number, the same account the SMS was
        // sent to.
        verified =
            m_pLoginMgr->VerifySmsCode(accountUrl("/system/verifySms"), m_pContainer->GetZoneCode() + phone, code);
    }
    if (!verified) {
        showStatusText(ui->labelVerifyCodeInfo,
                       withFailureReason(tr("Verification code error"), m_pLoginMgr->lastFailureReason()));
        return;
    }
    // Order matters. The countdown is stopped so it cannot re-enable the button later, the tab
    // goes back to the number step for the next visit, and only then does the container switch to
    // the reset page.
    ui->labelVerifyCodeInfo->clear();
    m_pCountdown->stop();
    m_pContainer->ShowPhoneSubPage(0);
    m_pContainer->GotoResetPassword(phone, code);
}
