/*
 * Preferences page that keeps the chosen robot type text in m_value. The radio buttons set it by
 * click or by toggle, and loadSettings reads the stored value and repairs it. saveSettings writes
 * the text to CIniConfig and makes it the current product type in KVXBase.
 */
#include "RobotTypeSettingWdg.h"

#include "CIniConfig.h"
#include "KVXBase.h"
#include "RobotTypeSettingWdgForm.h"

#include <QEvent>

const char *const robotTypeSettingWdg::kRobotK8 = "RobotK8";
const char *const robotTypeSettingWdg::kRobotK9 = "RobotK9";

robotTypeSettingWdg::robotTypeSettingWdg(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::robotTypeSettingWdg>())
{
    m_ui->setupUi(this);
    // Arrow keys move the check without a click: follow the checked button.
    connect(m_ui->radioButtonRobotK8, &QRadioButton::toggled, this, [this](bool checked) {
        // Only the newly checked button writes; the unchecked one's toggled(false) is ignored.
        if (checked)
            m_value = QString::fromLatin1(kRobotK8);
    });
    connect(m_ui->radioButtonRobotK9, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            m_value = QString::fromLatin1(kRobotK9);
    });
}

robotTypeSettingWdg::~robotTypeSettingWdg() = default;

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
    // For example, an empty or misspelt stored value is rewritten as RobotK8 during load, before
    // any save.
    if (m_value != QLatin1String(kRobotK8) && m_value != QLatin1String(kRobotK9)) {
        m_value = QString::fromLatin1(kRobotK8);
        config->setValueRobotType(m_value);
    }
    // After the repair only the two known values remain, so else means RobotK9.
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
    // The base library's product type changes here together with the setting, so the choice is
    // applied at once.
    KVXBase::getInstance()->setCurrentRobotProductType(KVXBase::toProductType(m_value));
}

void robotTypeSettingWdg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
