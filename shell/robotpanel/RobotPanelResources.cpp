/*
 * A function-local static runs the resource registration on the first call only, and later calls
 * do nothing.
 */
#include "RobotPanelResources.h"

#include <QtGlobal>

static void initRobotPanelQrc()
{
    Q_INIT_RESOURCE(robotpanel);
}

void initRobotPanelResources()
{
    static const bool done = [] {
        initRobotPanelQrc();
        return true;
    }();
    Q_UNUSED(done);
}
