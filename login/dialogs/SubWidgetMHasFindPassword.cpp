/*
 * Sent page of the mail tab. SetMailAccount writes a message naming the address, and Ok takes the
 * user back to sign-in with that address.
 */
#include "SubWidgetMHasFindPassword.h"

#include "WidgetFindPassword.h"
#include "ui_SubWidgetMHasFindPassword.h"

SubWidgetMHasFindPassword::SubWidgetMHasFindPassword(QWidget *container, loginLibMgr *mgr)
    : KVXWidget(container), ui(new Ui_SubWidgetMHasFindPassword), m_pLoginMgr(mgr),
      m_pContainer(qobject_cast<WidgetFindPassword *>(container))
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    // The message area only informs.
    ui->textEditSendMailMessage->setReadOnly(true);
    connect(ui->pBFindMailPasswordOk, &QPushButton::clicked, this,
            &SubWidgetMHasFindPassword::onFindMailPasswordOkClicked);
}

SubWidgetMHasFindPassword::~SubWidgetMHasFindPassword() = default;

void SubWidgetMHasFindPassword::retranslateUi()
{
    ui->retranslateUi(this);
}

void SubWidgetMHasFindPassword::SetMailAccount(const QString &mail)
{
    m_strMail = mail;
    QTextEdit *area = ui->textEditSendMailMessage;
    area->clear();
    // insertPlainText uses the current font and colour, so each call styles only the text inserted
    // after it: a 14 px grey lead-in, the address in 16 px blue, then a 14 px red line.
    auto format = [area](int pixelSize, const QColor &colour) {
        QFont font = area->currentFont();
        font.setPixelSize(pixelSize);
        area->setCurrentFont(font);
        area->setTextColor(colour);
    };
    format(14, QColor(211, 211, 211));
    area->insertPlainText(tr("A password recovery mail has been sent to ", "MailAccountLeft"));
    format(16, QColor(16, 181, 229));
    area->insertPlainText(mail);
    format(14, QColor(249, 78, 74));
    // append starts a new paragraph, so the follow-up sits on its own line under the address.
    area->append(tr("Follow the link in the mail to set a new password.", "MailAccountRight"));
    area->moveCursor(QTextCursor::Start);
}

void SubWidgetMHasFindPassword::onFindMailPasswordOkClicked()
{
    if (!m_pContainer)
        return;
    // The tab is reset to the address step first, so the next visit starts there.
    m_pContainer->ShowMailSubPage(0);
    // onReturnLoginClicked already emits sigUpdateLoginWidget with the stored account. The next
    // line emits again with this address and eAccountMail, so the sign-in page ends up with the
    // mail account.
    m_pContainer->onReturnLoginClicked();
    m_pContainer->UpdateLoginWidget(m_strMail, QString(), eAccountMail);
}
