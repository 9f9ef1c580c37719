#include "DialogUserMessageEdit.h"

#include "AccountChecks.h"
#include "AccountUrl.h"
#include "CMessageBox.h"
#include "LoginState.h"
#include "NationCodes.h"
#include "loginLibMgr.h"
#include "ui_DialogUserMessageEdit.h"

#include <QRadioButton>

namespace {

// Checks or clears a radio button even when it is the checked one of its
// exclusive group (a group's last checked button cannot be cleared directly).
void setRadio(QRadioButton *button, bool checked)
{
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(true);
}

QString codeOfRow(const QString &text)
{
    const int code = text.isEmpty() ? 0 : ParseNationCode(text);
    return code > 0 ? QString::number(code) : QString();
}

} // namespace

DialogUserMessageEdit::DialogUserMessageEdit(QWidget *parent, loginLibMgr *mgr)
    : CFramelessDialog(parent), ui(new Ui_DialogUserMessageEdit), m_pLoginMgr(mgr)
{
    ui->setupUi(this);
    InitUserInfo();
    loadStyleSheet(QStringLiteral(":/res/qss/KVXUserMessageDefault.qss"));
    connect(ui->pBEditUserInfo, &QPushButton::clicked, this, &DialogUserMessageEdit::onEditUserInfoClicked);
    connect(ui->pBOk, &QPushButton::clicked, this, &DialogUserMessageEdit::onEditUserInfoOk);
    connect(ui->pBCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui->pbCloseMessage->hide();
    connect(ui->pbClose_Win, &QPushButton::clicked, this, &QDialog::reject);
    ui->horizontalLayout_8->setContentsMargins(10, -10, 10, 0);
}

DialogUserMessageEdit::~DialogUserMessageEdit() = default;

void DialogUserMessageEdit::retranslateUi()
{
    ui->retranslateUi(this);
}

void DialogUserMessageEdit::InitNationCode()
{
    for (const NationCodeItem &row : GetNationCodeList())
        ui->cBNation->addItem(QIcon(), row.first);
}

void DialogUserMessageEdit::InitUserInfo()
{
    ui->lENickName->setText(m_userNickName);
    InitNationCode();

    // Gender "1" and "2" select their button; "0" (not set) and anything
    // else select none, so an edit sends "0" unless the user picks one.
    setRadio(ui->rBMale, m_userGender == QLatin1String("1"));
    setRadio(ui->rBFemale, m_userGender == QLatin1String("2"));

    const bool mail = m_userNameInfo.contains(QLatin1Char('@'));
    m_nAccountType = mail ? 1 : 0;
    ui->labelPhoneName->setVisible(!mail);
    ui->lEPhoneName->setVisible(!mail);
    ui->labelMailName->setVisible(mail);
    ui->lEMailName->setVisible(mail);
    (mail ? ui->lEMailName : ui->lEPhoneName)->setText(m_userNameInfo);

    for (QWidget *field : {static_cast<QWidget *>(ui->lENickName), static_cast<QWidget *>(ui->rBMale),
                           static_cast<QWidget *>(ui->rBFemale), static_cast<QWidget *>(ui->cBNation),
                           static_cast<QWidget *>(ui->lEPhoneName), static_cast<QWidget *>(ui->lEMailName)})
        field->setEnabled(false);
    SelectCountry();
}

void DialogUserMessageEdit::SelectCountry()
{
    // The row of the user's calling code; the text is parsed, so rows whose
    // names end in a dot are found too.
    for (int i = 0; i < ui->cBNation->count(); ++i) {
        const QString code = codeOfRow(ui->cBNation->itemText(i));
        if (!code.isEmpty() && code.compare(m_ZoneCode, Qt::CaseInsensitive) == 0) {
            ui->cBNation->setCurrentIndex(i);
            m_strZoneCode = code;
            return;
        }
    }
    // No usable code (none yet, or "-1" for a country outside the list):
    // show the system country when the list has it, and send what is shown.
    const int systemCode = GetNationCodeByCountry(GetSystemCountryName());
    if (systemCode > 0) {
        const NationCodeItem item = FindNationCodeItem(QString::number(systemCode));
        const int index = ui->cBNation->findText(item.first);
        if (index >= 0)
            ui->cBNation->setCurrentIndex(index);
    }
    m_strZoneCode = codeOfRow(ui->cBNation->currentText());
}

void DialogUserMessageEdit::on_cBNation_currentIndexChanged(int index)
{
    const QString code = codeOfRow(ui->cBNation->itemText(index));
    if (!code.isEmpty())
        m_strZoneCode = code;
}

void DialogUserMessageEdit::onEditUserInfoClicked()
{
    ui->lENickName->setEnabled(true);
    ui->rBMale->setEnabled(true);
    ui->rBFemale->setEnabled(true);
    ui->cBNation->setEnabled(m_nAccountType != 0);
    m_bEditing = true;
}

QString DialogUserMessageEdit::ChosenGender() const
{
    const bool male = ui->rBMale->isChecked();
    const bool female = ui->rBFemale->isChecked();
    if (male && !female)
        return QStringLiteral("1");
    if (female && !male)
        return QStringLiteral("2");
    return QStringLiteral("0");
}

void DialogUserMessageEdit::onEditUserInfoOk()
{
    if (isRequestRunning())
        return;
    if (!m_bEditing) {
        accept();
        return;
    }
    const QString oldNickName = m_userNickName;
    const QString oldGender = m_userGender;
    const QString oldZoneCode = m_ZoneCode;

    setRequestRunning(true);
    g_requestLock.Lock();
    const QString nick = ui->lENickName->text();
    m_userNickName = nick;
    m_userGender = ChosenGender();
    // A phone account's calling code is part of the account and stays.
    if (m_nAccountType != 0)
        m_ZoneCode = m_strZoneCode;

    bool changed = true;
    if (m_pLoginMgr) {
        const QString url = accountUrl("/user/edit");
        int result = -1;
        bool asked = true;
        if (m_nAccountType == 0)
            result = m_pLoginMgr->SetUserInfoP(url, m_userNameInfo, nick, m_userGender);
        else if (!m_ZoneCode.isEmpty())
            result = m_pLoginMgr->SetUserInfo(url, m_userNameInfo, m_userNickName, m_userGender, m_ZoneCode);
        else
            asked = false;
        changed = result == 0;
        if (changed) {
            emit sigNickNameChanged(nick);
            CMessageBox::warning(this, QString(), tr("Successfully changed, please login again!"), QMessageBox::Ok);
        } else {
            // The service kept the old profile: so does this program.
            m_userNickName = oldNickName;
            m_userGender = oldGender;
            m_ZoneCode = oldZoneCode;
            // A refusal is the service's answer; a failed request says why.
            const bool requestFailed = asked && (result == 1 || result == -1);
            CMessageBox::warning(this, QString(),
                                 requestFailed
                                     ? withFailureReason(tr("Failed changed!"), m_pLoginMgr->lastFailureReason())
                                     : tr("Failed changed!"),
                                 QMessageBox::Ok);
        }
    }
    g_requestLock.Unlock();
    setRequestRunning(false);
    if (changed)
        accept();
}
