/*
 * Fills a MainWindowComponents with the program's real factories, one for each component: robot
 * panel, 3D view, motion editor, template dock, card sync panel and sign-in UI.
 */
#include "MainWindowComponents.h"

#include "ICardSyncPanel.h"
#include "IKVXRobot3DView.h"
#include "ILogin.h"
#include <motioneditor/interfaces/IKVXMotionEditor.h>
#include <motioneditor/interfaces/LibTreeNavigationFactory.h>
#include <shell/robotpanel/CRobotControlWidget.h>

MainWindowComponents defaultComponents()
{
    MainWindowComponents c;
    c.createRobotPanel = &createRobotControlWidget;
    c.createRobot3DView = &CreateKVXRobot3DView;
    c.createMotionEditor = &CreateKVXMotionEditor;
    c.createTemplateDock = &CreateLibTreeNavigation;
    c.createCardSyncPanel = &CreateCardSyncPanel;
    c.createLoginUI = &CreateLoginUI;
    return c;
}
