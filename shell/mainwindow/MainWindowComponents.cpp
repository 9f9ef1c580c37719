#include "MainWindowComponents.h"

#include "CRobotControlWidget.h"
#include "ICardSyncPanel.h"
#include "IKVXMotionEditor.h"
#include "IKVXRobot3DView.h"
#include "ILogin.h"
#include "LibTreeNavigationFactory.h"

MainWindowComponents defaultComponents()
{
    MainWindowComponents c;
    c.createRobotPanel = &CreateRobotControlWidget;
    c.createRobot3DView = &CreateKVXRobot3DView;
    c.createMotionEditor = &CreateKVXMotionEditor;
    c.createTemplateDock = &CreateLibTreeNavigation;
    c.createCardSyncPanel = &CreateCardSyncPanel;
    c.createLoginUI = &CreateLoginUI;
    return c;
}
