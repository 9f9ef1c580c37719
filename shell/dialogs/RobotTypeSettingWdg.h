#pragma once
// Preferences page: the robot type ("RobotK8" or "RobotK9").
#include <QWidget>
#include <memory>

namespace Ui {
class robotTypeSettingWdg;
}

class robotTypeSettingWdg : public QWidget
{
    Q_OBJECT
public:
    static const char *const kRobotK8; // "RobotK8", the default and repair value
    static const char *const kRobotK9; // "RobotK9"

    explicit robotTypeSettingWdg(QWidget *parent = nullptr);
    ~robotTypeSettingWdg() override;

    // Reads the robot type; a value other than the two known ones is
    // rewritten as "RobotK8" at once.
    void loadSettings();
    void saveSettings();

    QString selectedRobotType() const { return m_value; }
    Ui::robotTypeSettingWdg *form() const { return m_ui.get(); }

public slots:
    void on_radioButtonRobotK8_clicked();
    void on_radioButtonRobotK9_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::robotTypeSettingWdg> m_ui;
    QString m_value;
};
