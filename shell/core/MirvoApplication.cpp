/*
 * Application object that clears the main window's resize hover state on each mouse move aimed at
 * any other object, then dispatches the event as usual.
 */
#include "MirvoApplication.h"
#include "MainWindowWidget.h"

#include <QEvent>

MirvoApplication::MirvoApplication(const QString &appId, int &argc, char **argv)
    : QtSingleApplication(appId, argc, argv)
{
}

MirvoApplication::~MirvoApplication() = default;

bool MirvoApplication::notify(QObject *receiver, QEvent *event)
{
    // Does nothing until mainWindow is set, and moves over the main window itself keep its hover
    // state.
    if (event->type() == QEvent::MouseMove && mainWindow && !dynamic_cast<MainWindowWidget *>(receiver))
        mainWindow->resetResizeZone();
    return QApplication::notify(receiver, event);
}
