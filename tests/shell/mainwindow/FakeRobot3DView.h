#pragma once
// A 3D view stand-in for window tests without OpenGL: a plain widget behind
// the view interface.
#include "NullRobot3DView.h"

#include <QWidget>

class FakeRobot3DView : public QWidget, public mirvo::test::NullRobot3DView
{
public:
    FakeRobot3DView() { setObjectName(QStringLiteral("FakeRobot3DView")); }
    ~FakeRobot3DView() override = default;

    void Connect(QWidget *, IKVXRobot3DViewEvent *event) override { m_event = event; }
    void Disconnect() override { delete this; }
    int GetMotorCount() override { return 0; }
    QWidget *GetWidget() override { return this; }

    IKVXRobot3DViewEvent *m_event = nullptr;
};
