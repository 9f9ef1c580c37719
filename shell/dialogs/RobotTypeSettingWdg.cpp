#include "RobotTypeSettingWdg.h"

#include "CIniConfig.h"
#include "KVXBase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

const char *const robotTypeSettingWdg::kRobotK8 = "RobotK8";
const char *const robotTypeSettingWdg::kRobotK9 = "RobotK9";

void Ui_robotTypeSettingWdg::setupUi(QWidget *w)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("robotTypeSettingWdg"));
    w->resize(320, 222);
    groupBox = new QGroupBox(w);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    // Laid out, so that the page fits whatever width the dialog leaves it.
    auto *page = new QVBoxLayout(w);
    page->setContentsMargins(10, 10, 10, 10);
    page->addWidget(groupBox);
    auto *boxLayout = new QVBoxLayout(groupBox);
    boxLayout->setContentsMargins(14, 8, 8, 8);
    layoutWidget = new QWidget(groupBox);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    boxLayout->addWidget(layoutWidget);
    boxLayout->addStretch(1);
    auto *column = new QVBoxLayout(layoutWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    radioButtonRobotK8 = new QRadioButton(layoutWidget);
    radioButtonRobotK8->setObjectName(QStringLiteral("radioButtonRobotK8"));
    radioButtonRobotK9 = new QRadioButton(layoutWidget);
    radioButtonRobotK9->setObjectName(QStringLiteral("radioButtonRobotK9"));
    radioButtonRobotK8->setMinimumHeight(35);
    radioButtonRobotK9->setMinimumHeight(35);
    column->addWidget(radioButtonRobotK8);
    column->addWidget(radioButtonRobotK9);
    retranslateUi(w);
    QMetaObject::connectSlotsByName(w);
}

void Ui_robotTypeSettingWdg::retranslateUi(QWidget *w)
{
    w->setWindowTitle(QCoreApplication::translate("robotTypeSettingWdg", "Form"));
    groupBox->setTitle(QString());
    radioButtonRobotK8->setText(QCoreApplication::translate("robotTypeSettingWdg", "Robot K7/K8"));
    radioButtonRobotK9->setText(QCoreApplication::translate("robotTypeSettingWdg", "Robot K9"));
}

robotTypeSettingWdg::robotTypeSettingWdg(QWidget *parent) : QWidget(parent), m_ui(new Ui_robotTypeSettingWdg)
{
    m_ui->setupUi(this);
    // Arrow keys move the check without a click: follow the checked button.
    connect(m_ui->radioButtonRobotK8, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            m_value = QString::fromLatin1(kRobotK8);
    });
    connect(m_ui->radioButtonRobotK9, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            m_value = QString::fromLatin1(kRobotK9);
    });
}

robotTypeSettingWdg::~robotTypeSettingWdg()
{
    delete m_ui;
}

void robotTypeSettingWdg::on_radioButtonRobotK8_clicked()
{
    m_value = QString::fromLatin1(kRobotK8);
}

void robotTypeSettingWdg::on_radioButtonRobotK9_clicked()
{
    m_value = QString::fromLatin1(kRobotK9);
}

void robotTypeSettingWdg::loadSettings()
{
    CIniConfig *config = CIniConfig::getInstance();
    m_value = config->getValueRobotType();
    if (m_value != QLatin1String(kRobotK8) && m_value != QLatin1String(kRobotK9)) {
        m_value = QString::fromLatin1(kRobotK8);
        config->setValueRobotType(m_value);
    }
    if (m_value == QLatin1String(kRobotK8))
        m_ui->radioButtonRobotK8->setChecked(true);
    else
        m_ui->radioButtonRobotK9->setChecked(true);
}

void robotTypeSettingWdg::saveSettings()
{
    if (m_value.isEmpty()) // nothing loaded or chosen: the stored type stays
        return;
    CIniConfig::getInstance()->setValueRobotType(m_value);
    KVXBase::getInstance()->setCurrentRobotProductType(KVXBase::toProductType(m_value));
}

void robotTypeSettingWdg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
