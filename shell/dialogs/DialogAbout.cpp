#include "DialogAbout.h"

#include "CConfigs.h"
#include "VersionBlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

const char *const DialogAbout::kWebAddress = "www.mirvo-robot.com";

void Ui_DialogAbout::setupUi(QDialog *DialogAbout)
{
    if (DialogAbout->objectName().isEmpty())
        DialogAbout->setObjectName(QStringLiteral("DialogAbout"));
    DialogAbout->resize(382, 250);
    DialogAbout->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *outer = new QVBoxLayout(DialogAbout);
    auto *upper = new QHBoxLayout;
    IconLable = new QLabel(DialogAbout);
    IconLable->setObjectName(QStringLiteral("IconLable"));
    IconLable->setAlignment(Qt::AlignCenter);
    upper->addWidget(IconLable);

    auto *column = new QVBoxLayout;
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    QFont font(QStringLiteral("Arial"), 12);
    auto makeLabel = [&](const char *name) {
        auto *label = new QLabel(DialogAbout);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(font);
        column->addWidget(label);
        return label;
    };
    label_appname = makeLabel("label_appname");
    label_version = makeLabel("label_version");
    label_company = makeLabel("label_company");
    label_copyright = makeLabel("label_copyright");
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    upper->addLayout(column, 1);
    outer->addLayout(upper, 1);

    auto *lower = new QHBoxLayout;
    lower->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pBClose = new QPushButton(DialogAbout);
    pBClose->setObjectName(QStringLiteral("pBClose"));
    pBClose->setMinimumSize(77, 32);
    pBClose->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lower->addWidget(pBClose);
    outer->addLayout(lower);

    retranslateUi(DialogAbout);
}

void Ui_DialogAbout::retranslateUi(QDialog *DialogAbout)
{
    DialogAbout->setWindowTitle(QCoreApplication::translate("DialogAbout", "ABout MirvoRobot"));
    IconLable->setText(QCoreApplication::translate("DialogAbout", "icon"));
    label_appname->setText(QCoreApplication::translate("DialogAbout", "appname"));
    label_version->setText(QCoreApplication::translate("DialogAbout", "version"));
    label_company->setText(QCoreApplication::translate("DialogAbout", "company"));
    label_copyright->setText(QCoreApplication::translate("DialogAbout", "copyright"));
    pBClose->setText(QCoreApplication::translate("DialogAbout", "Close"));
}

DialogAbout::DialogAbout(QWidget *parent)
    : CKVXDialog(parent), m_ui(new Ui_DialogAbout),
      m_programFile(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()))
{
    m_ui->setupUi(this);
    connect(m_ui->pBClose, &QPushButton::clicked, this, &QDialog::close);
    loadInfo();
}

DialogAbout::~DialogAbout()
{
    delete m_ui;
}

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

    m_ui->label_appname->setText(productName + QLatin1Char(' ') + fileVersion);
    m_ui->label_version->hide();
    m_ui->label_company->setText(QString::fromLatin1(kWebAddress));
    m_ui->label_copyright->setText(legalCopyright);
}
