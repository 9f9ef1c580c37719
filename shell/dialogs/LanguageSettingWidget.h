/*
 * Declares the language page, whose whole choice lives in one string: loadSettings and the buttons
 * set it, and saveSettings stores it.
 */
#pragma once
// Preferences page: the interface language ("zh_CN", "en" or "zh_HU").
#include <QWidget>
#include <memory>

namespace Ui {
class languagesettingwidget;
}

class LanguageSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LanguageSettingWidget(QWidget *parent = nullptr);
    ~LanguageSettingWidget() override;

    // settingsFile only names the file in the debug log.
    void loadSettings(const QString &settingsFile);
    void saveSettings(const QString &settingsFile);

    QString selectedLanguage() const { return m_language; }
    Ui::languagesettingwidget *form() const { return m_ui.get(); }

public slots:
    void slotOnCurrentItemChanged(int index);
    void on_radioButtonChinese_clicked();
    void on_radioButtonEnglish_clicked();
    void on_radioButtonHungary_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::languagesettingwidget> m_ui;
    // Saving before any load or choice stores this default, when it is supported.
    QString m_language = QStringLiteral("zh_CN");
};
