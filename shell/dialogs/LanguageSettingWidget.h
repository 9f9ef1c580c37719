#pragma once
// Preferences page: the interface language ("zh_CN", "en" or "zh_HU").
#include <QWidget>

class QComboBox;
class QRadioButton;

class Ui_languagesettingwidget
{
public:
    QWidget *layoutWidget = nullptr;
    QComboBox *pComboBoxLanguage = nullptr;
    QWidget *layoutWidget1 = nullptr;
    QRadioButton *radioButtonEnglish = nullptr;
    QRadioButton *radioButtonChinese = nullptr;
    QRadioButton *radioButtonHungary = nullptr;

    void setupUi(QWidget *languagesettingwidget);
    void retranslateUi(QWidget *languagesettingwidget);
};

class LanguageSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LanguageSettingWidget(QWidget *parent = nullptr);
    ~LanguageSettingWidget() override;

    void loadSettings(const QString &settingsFile);
    void saveSettings(const QString &settingsFile);

    QString selectedLanguage() const { return m_language; }
    Ui_languagesettingwidget *form() const { return m_ui; }

public slots:
    void slotOnCurrentItemChanged(int index);
    void on_radioButtonChinese_clicked();
    void on_radioButtonEnglish_clicked();
    void on_radioButtonHungary_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The hidden language list's item texts.
    void retranslateComboBox();

    Ui_languagesettingwidget *m_ui;
    QString m_language = QStringLiteral("zh_CN");
};
