#include "LanguageSettingWidget.h"

#include "CConfigs.h"
#include "CIniConfig.h"
#include "CLanguageMgr.h"
#include "MirvoRobotLog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

void Ui_languagesettingwidget::setupUi(QWidget *w)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("languagesettingwidget"));
    w->resize(306, 253);
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // The strip and the column sit in a layout, so that the page fits
    // whatever width the dialog leaves it.
    auto *page = new QVBoxLayout(w);
    page->setContentsMargins(1, 1, 1, 1);
    page->setSpacing(8);
    layoutWidget = new QWidget(w);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    page->addWidget(layoutWidget);
    auto *strip = new QHBoxLayout(layoutWidget);
    strip->setContentsMargins(16, 1, 0, 0);
    pComboBoxLanguage = new QComboBox(layoutWidget);
    pComboBoxLanguage->setObjectName(QStringLiteral("pComboBoxLanguage"));
    strip->addWidget(pComboBoxLanguage);
    strip->addStretch(1);

    layoutWidget1 = new QWidget(w);
    layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    page->addWidget(layoutWidget1);
    page->addStretch(1);
    auto *column = new QVBoxLayout(layoutWidget1);
    column->setContentsMargins(24, 8, 8, 0);
    auto radio = [&](const char *name) {
        auto *button = new QRadioButton(layoutWidget1);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumHeight(35);
        column->addWidget(button);
        return button;
    };
    radioButtonEnglish = radio("radioButtonEnglish");
    radioButtonChinese = radio("radioButtonChinese");
    radioButtonHungary = radio("radioButtonHungary");

    retranslateUi(w);
    QMetaObject::connectSlotsByName(w);
}

void Ui_languagesettingwidget::retranslateUi(QWidget *w)
{
    w->setWindowTitle(QCoreApplication::translate("languagesettingwidget", "Form"));
    radioButtonEnglish->setText(QCoreApplication::translate("languagesettingwidget", "English"));
    radioButtonChinese->setText(QCoreApplication::translate("languagesettingwidget", "Chinese"));
    radioButtonHungary->setText(QCoreApplication::translate("languagesettingwidget", "Hungary"));
}

LanguageSettingWidget::LanguageSettingWidget(QWidget *parent) : QWidget(parent), m_ui(new Ui_languagesettingwidget)
{
    m_ui->setupUi(this);
    m_ui->pComboBoxLanguage->hide();
    m_ui->pComboBoxLanguage->setMaxVisibleItems(20);
    m_ui->pComboBoxLanguage->addItem(QString());
    m_ui->pComboBoxLanguage->addItem(QString());
    retranslateComboBox();
    m_ui->pComboBoxLanguage->setCurrentIndex(0);
    connect(m_ui->pComboBoxLanguage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LanguageSettingWidget::slotOnCurrentItemChanged);
    // Arrow keys move the check within the group without a click: follow the
    // checked button as well.
    const std::pair<QRadioButton *, const char *> choices[] = {
        {m_ui->radioButtonEnglish, "en"}, {m_ui->radioButtonChinese, "zh_CN"}, {m_ui->radioButtonHungary, "zh_HU"}};
    for (const auto &choice : choices) {
        const QString code = QString::fromLatin1(choice.second);
        connect(choice.first, &QRadioButton::toggled, this, [this, code](bool checked) {
            if (checked)
                m_language = code;
        });
    }
}

LanguageSettingWidget::~LanguageSettingWidget()
{
    delete m_ui;
}

void LanguageSettingWidget::slotOnCurrentItemChanged(int index)
{
    static const char *const codes[] = {"zh_CN", "en", "zh_HU"};
    if (index >= 0 && index < 3)
        m_language = QString::fromLatin1(codes[index]);
}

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
    MirvoRobotLog::getInstance()->printDebug(
        QStringLiteral("Load language %1 from file %2").arg(m_language, settingsFile));
    if (m_language == QLatin1String("zh_CN"))
        m_ui->radioButtonChinese->setChecked(true);
    else if (m_language == QLatin1String("en"))
        m_ui->radioButtonEnglish->setChecked(true);
    else if (m_language == QLatin1String("zh_HU"))
        m_ui->radioButtonHungary->setChecked(true);
}

void LanguageSettingWidget::saveSettings(const QString &settingsFile)
{
    MirvoRobotLog::getInstance()->printDebug(
        QStringLiteral("Save language %1 to file %2").arg(m_language, settingsFile));
    CIniConfig *config = CIniConfig::getInstance();
    // Never store an empty or unknown code: keep the language in use instead.
    if (!CLanguageMgr::supportedLanguages().contains(m_language))
        m_language = CLanguageMgr::getInstance()->getLanguageKeyword();
    config->setValueLanguage(m_language);
    CLanguageMgr::getInstance()->setLanguage(CConfigs::getLocalLanguageDir(), config->getValueLanguage());
}

void LanguageSettingWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        retranslateComboBox();
    }
    QWidget::changeEvent(event);
}

void LanguageSettingWidget::retranslateComboBox()
{
    m_ui->pComboBoxLanguage->setItemText(0, QCoreApplication::translate("languagesettingwidget", "Chinese"));
    m_ui->pComboBoxLanguage->setItemText(1, QCoreApplication::translate("languagesettingwidget", "Englisn"));
}
