#pragma once
// The factories through which the main window builds its components. The
// program uses defaultComponents(); a test may replace any of them, and a
// factory that is null or fails leaves its component out (the window skips
// every step that needs it).
class ICardSyncPanel;
class IKVXMotionEditor;
class IKVXRobot3DView;
class ILibTreeNavigation;
class ILogin;
class QWidget;

struct MainWindowComponents
{
    // The robot panel (a small frameless window with the main window as parent).
    QWidget *(*createRobotPanel)(QWidget *parent) = nullptr;
    bool (*createRobot3DView)(IKVXRobot3DView **out) = nullptr;
    bool (*createMotionEditor)(IKVXMotionEditor **out) = nullptr;
    bool (*createTemplateDock)(ILibTreeNavigation **out) = nullptr;
    bool (*createCardSyncPanel)(ICardSyncPanel **out) = nullptr;
    // The sign-in UI, created on demand.
    bool (*createLoginUI)(ILogin **out, QWidget *parent) = nullptr;
};

// The components the program runs with.
MainWindowComponents defaultComponents();
