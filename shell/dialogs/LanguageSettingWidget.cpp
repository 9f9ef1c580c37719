/*
 * Preferences page that tracks one language code in m_language and stores it through CIniConfig on
 * save. The code is set from three sources: the radio buttons (by click or by toggle), a hidden
 * combo box (by index), and loadSettings from the settings. saveSettings then checks the code
 * against the supported list, writes it and installs it through CLanguageMgr.
 */
#include "LanguageSettingWidget.h"

#include "CConfigs.h"
#include "CIniConfig.h"
#include "CLanguageMgr.h"
#include "LanguageSettingWidgetForm.h"
#include "MirvoRobotLog.h"

#include <QEvent>

LanguageSettingWidget::LanguageSettingWidget(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::languagesettingwidget>())
{
    m_ui->setupUi(this);
    // Hidden but still connected, so changing its index in code still changes the language code.
    m_ui->pComboBoxLanguage->hide();
    connect(m_ui->pComboBoxLanguage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LanguageSettingWidget::slotOnCurrentItemChanged);
    // Arrow keys move the check within the group without a click: follow the
    // checked button as well.
    const std::pair<QRadioButton *, const char *> choices[] = {
        {m_ui->radioButtonEnglish, "en"}, {m_ui->radioButtonChinese, "zh_CN"}, {m_ui->radioButtonHungary, "zh_HU"}};
    for (const auto &choice : choices) {
        const QString code = QString::fromLatin1(choice.second);
        // Each lambda keeps its own copy of the code. toggled fires on both check and uncheck, so
        // only the newly checked button writes.
        connect(choice.first, &QRadioButton::toggled, this, [this, code](bool checked) {
            if (checked)
                m_language = code;
        });
    }
}

LanguageSettingWidget::~LanguageSettingWidget() = default;

void LanguageSettingWidget::slotOnCurrentItemChanged(int index)
{
    // This table has its own order: 0 is zh_CN, 1 is en and 2 is zh_HU. An index of -1 (no item)
    // or above 2 changes nothing.
    static const char *const codes[] = {"zh_CN", "en", "zh_HU"};
    if (index >= 0 && index < 3)
        m_language = QString::fromLatin1(codes[index]);
}

// Sets the same code as the toggled lambda, so the result is equal whichever of the two runs last.
void LanguageSettingWidget::on_radioButtonChinese_clicked()
{
    m_language = QStringLiteral("zh_CN");
}

void LanguageSettingWidget::on_radioButtonEnglish_clicked()
{
    m_language = QStringLiteral("en");
}

void LanguageSettingWidget::on_radioButtonHungary_clicked()
{
    m_language = QStringLiteral("zh_HU");
}

void LanguageSettingWidget::loadSettings(const QString &settingsFile)
{
    m_language = CIniConfig::getInstance()->getValueLanguage();
    // Nothing stored yet: the language in effect is the one to tick.
    if (m_language.isEmpty())
        m_language = CLanguageMgr::getInstance()->getLanguageKeyword();
    MirvoRobotLog::getInstance()->printDebug(
        QStringLiteral("Load language %1 from file %2").arg(m_language, settingsFile));
    // Checking a button fires toggled, which sets the same code again. A code outside the three
    // checks no button and is kept as is until save.
    if (m_language == QLatin1String("zh_CN"))
        m_ui->radioButtonChinese->setChecked(true);
    else if (m_language == QLatin1String("en"))
        m_ui->radioButtonEnglish->setChecked(true);
    else if (m_language == QLatin1String("zh_HU"))
        m_ui->radioButtonHungary->setChecked(true);
}

void LanguageSettingWidget::saveSettings(const QString &settingsFile)
{
    // settingsFile is used only in this log line; the value itself goes to CIniConfig.
    MirvoRobotLog::getInstance()->printDebug(
        QStringLiteral("Save language %1 to file %2").arg(m_language, settingsFile));
    CIniConfig *config = CIniConfig::getInstance();
    // Never store an empty or unknown code: keep the language in use instead.
    if (!CLanguageMgr::supportedLanguages().contains(m_language))
        m_language = CLanguageMgr::getInstance()->getLanguageKeyword();
    config->setValueLanguage(m_language);
    // Installs the value read back from the settings rather than m_language, so the installed
    // language is always the stored one.
    CLanguageMgr::getInstance()->setLanguage(CConfigs::getLocalLanguageDir(), config->getValueLanguage());
}

void LanguageSettingWidget::changeEvent(QEvent *event)
{
    // The form's texts follow each language change.
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
