#pragma once
// A checkable servo button of the control panel that also reports double clicks.
#include <QPushButton>

class ServoPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ServoPushButton(QWidget *parent = nullptr);

signals:
    void sigOnMouseDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
