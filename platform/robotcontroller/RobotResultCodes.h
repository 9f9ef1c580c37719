#pragma once
// Values carried by the robot controller's result messages.
//
// Message layout (id, wParam, lParam), all sent to the controller's subscribers
// on the controller's thread unless noted:
//  WM_MSG_ROBOT_CONNECT / WM_MSG_ROBOT_DISCONNECT: wParam 1 done, 0 not done;
//      lParam 1 "busy, retry later".
//  WM_MSG_MOTOR_ANGLE_GET: wParam 1 ok, 0 error; low 16 bits of lParam the
//      signed angle of servo GetCurMotorID(), bits 16..23 the servo id.
//  WM_MSG_GET_ROBOT_ACTION_LIST_RST: wParam 1 with lParam = new[] action name
//      (one per action, the receiver deletes it), then wParam 1 with lParam 0
//      at the end of the folder; wParam 0 lParam 0 on failure.
//  WM_MSG_DELETE_ROBOT_ACTION_RST: wParam emDeleteActionResult, lParam =
//      new[] path text (the receiver deletes it).
//  WM_MSG_GET_ROBOT_WIFI_LIST_RST: wParam 1 with lParam = new[] JSON object
//      text per network (the receiver deletes it); wParam 0 lParam 0 on failure.
//  WM_MSG_ROBOT_CONNECT_WIFI_RST: wParam emWifiConnectState.
//  WM_MSG_ROBOT_SET_ANGLE_RST: wParam 1 ok / 0 refused, lParam the servo id.
//  WM_MSG_ROBOT_RESET_RST: wParam 1 ok / 0 not done.
//  WM_MSG_ROBOT_BATTERY_STATUS_GET (after each connect): wParam the charge in
//      percent, lParam 1 while charging; nothing is allocated.
//  WM_MSG_ROBOT_TF_CARD_STATUS (after each connect, on the process-wide bus
//      kmoLib::NotifyObservers): wParam 1 storage card found, 0 missing.
//
// An allocated text is handed to every subscriber with the same pointer; the
// one subscriber that handles the message deletes it with delete[]. When no
// observer is subscribed at all the controller frees it itself.

enum emDeleteActionResult : int {
    eDeleteActionOk = 0,
    eDeleteActionNotExist = 1,
    eDeleteActionFailed = 2,
    eDeleteActionPlaying = 3,
    eDeleteActionNullFile = 4,
    eDeleteActionTimeout = 5,
};

enum emWifiConnectState : int {
    eWifiConnecting = 1,
    eWifiConnected = 2,
    eWifiConnectFailed = 3,
};

// First argument of Req_RobotResInfos: which kind of stored resource to list.
enum emRobotResType : int {
    eRobotResTypeAction = 1,
};

// Second argument of Req_RobotResInfos.
enum emRobotResListMode : int {
    eRobotResListFiles = 0,
};
