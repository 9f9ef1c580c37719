#pragma once
// Base of the program's docked panels: a QDockWidget that re-applies its texts
// through retranslateUi whenever the application language changes.
#include "kmolib_global.h"
#include <QDockWidget>

class KMOLIB_EXPORT CDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    explicit CDockWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CDockWidget() override;

    virtual void retranslateUi();

protected:
    void changeEvent(QEvent *event) override;
};
