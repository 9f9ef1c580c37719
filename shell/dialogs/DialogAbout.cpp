/*
 * About box that fills its labels from the version record of m_programFile, at construction and
 * again on each retranslation. The path is set in the initializer list, before the constructor's
 * loadInfo. A setProgramFile call after construction takes effect only at the next loadInfo.
 */
#include "DialogAbout.h"

#include "CConfigs.h"
#include "DialogAboutForm.h"
#include "VersionBlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

const char *const DialogAbout::kWebAddress = "www.mirvo-robot.com";

DialogAbout::DialogAbout(QWidget *parent)
    : CKVXDialog(parent), m_ui(std::make_unique<Ui::DialogAbout>()),
      m_programFile(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()))
{
    m_ui->setupUi(this);
    connect(m_ui->pBClose, &QPushButton::clicked, this, &QDialog::close);
    loadInfo();
}

DialogAbout::~DialogAbout() = default;

void DialogAbout::retranslateUi()
{
    // Re-applying the form texts puts the placeholders back; fill them again.
    m_ui->retranslateUi(this);
    loadInfo();
}

void DialogAbout::onCloseDlgClicked()
{
    close();
}

void DialogAbout::loadInfo()
{
    const QImage image(CConfigs::getLocalResPath(QStringLiteral("MirvoRobot.ico")));
    m_ui->IconLable->setGeometry(0, 0, 500, 500);
    m_ui->IconLable->setPixmap(QPixmap::fromImage(image));

    QString fields[8];
    ReadFileVersionInfo(m_programFile, fields);
    const QString &productName = fields[4];
    const QString &legalCopyright = fields[2];
    const QString &fileVersion = fields[7];

    // For example, product "X" with version "1.0" gives "X 1.0", so the separate version label is
    // hidden.
    m_ui->label_appname->setText(productName + QLatin1Char(' ') + fileVersion);
    m_ui->label_version->hide();
    m_ui->label_company->setText(QString::fromLatin1(kWebAddress));
    m_ui->label_copyright->setText(legalCopyright);
}
