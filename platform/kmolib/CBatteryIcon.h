#pragma once
// A small battery gauge: an outline with a fill for the charge in percent.
#include "kmolib_global.h"
#include <QWidget>

class KMOLIB_EXPORT CBatteryIcon : public QWidget
{
    Q_OBJECT
public:
    explicit CBatteryIcon(QWidget *parent = nullptr);
    ~CBatteryIcon() override;

    // 0..100; other values are clamped.
    void setPower(int percent);
    int power() const { return m_percent; }
    void setCharging(bool charging);
    bool isCharging() const { return m_charging; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_percent = 0;
    bool m_charging = false;
};
