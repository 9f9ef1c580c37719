#pragma once
// The widgets of the servo control panel and their layout.
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;
class QWidget;
class ServoPushButton;

struct KVXRobot3DControlForm
{
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetMirvoBG = nullptr;
    QHBoxLayout *horizontalLayout_10 = nullptr;
    QWidget *widgetMirvo = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QPushButton *pushButtonReset = nullptr;
    QWidget *widgetOpContainer = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayout_11 = nullptr;
    QLabel *labelIDOperation = nullptr;
    QLabel *labelIDOperationValue = nullptr;
    QPushButton *pushButtonPowerOff = nullptr;
    QPushButton *pushButtonMinus = nullptr;
    QSlider *horizontalSliderAngle = nullptr;
    QPushButton *pushButtonPlus = nullptr;
    QHBoxLayout *horizontalLayout_12 = nullptr;
    QToolButton *pushButtonHandReadBack = nullptr;
    QToolButton *pushButtonReadAll = nullptr;
    QToolButton *pushButtonLegReadback = nullptr;
    ServoPushButton *btnMotor[17] = {}; // index = servo id (1..16)

    void setupUi(QWidget *panel);
    void retranslateUi(QWidget *panel);
};
