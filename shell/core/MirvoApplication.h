#pragma once
#include "QtSingleApplication.h"

class MainWindowWidget;

// The program's application object: one instance per working directory.
class MirvoApplication : public QtSingleApplication
{
public:
    MirvoApplication(const QString &appId, int &argc, char **argv);
    ~MirvoApplication() override;

    // Moving the mouse from the window edge onto any child restores the arrow
    // cursor: the main window's resize hover state is cleared first.
    bool notify(QObject *receiver, QEvent *event) override;

    MainWindowWidget *mainWindow = nullptr;
};
