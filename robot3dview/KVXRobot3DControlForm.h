#pragma once
// The widgets of the servo control panel, laid out in
// KVXRobot3DControlForm.ui, with the servo buttons by id and the panel
// backgrounds the style sheet paints. The panel wires its by-name slots
// itself.
#include "ServoPushButton.h"
#include "ui_KVXRobot3DControlForm.h"

struct KVXRobot3DControlForm : Ui_KVXRobot3DControlWidget
{
    ServoPushButton *btnMotor[17] = {}; // index = servo id (1..16)

    void setupUi(QWidget *panel)
    {
        Ui_KVXRobot3DControlWidget::setupUi(panel);
        ServoPushButton *const byId[] = {btnMotor1,  btnMotor2,  btnMotor3,  btnMotor4,  btnMotor5,  btnMotor6,
                                         btnMotor7,  btnMotor8,  btnMotor9,  btnMotor10, btnMotor11, btnMotor12,
                                         btnMotor13, btnMotor14, btnMotor15, btnMotor16};
        for (int id = 1; id <= 16; ++id)
            btnMotor[id] = byId[id - 1];
        for (QWidget *painted : {widgetMirvoBG, widgetMirvo, widgetOpContainer})
            painted->setAttribute(Qt::WA_StyledBackground);
    }
};
