#pragma once
// Every bus and controller message id of the program, in one place.
//
// Ids are custom QEvent types (an observer posts a kmoEvent whose type is the
// id), so they lie in the user range and are all distinct. Ids that a library
// registers at load time (the login request) come from
// QEvent::registerEventType, which counts down from QEvent::MaxUser and so
// never meets this block.
#include <QEvent>

namespace kmo {
constexpr int kMessageBase = QEvent::User + 0x200;
}

enum : int {
    // Play state broadcasts (base library); lParam carries emPlayStatus.
    NOTIFY_MSG_PLAY_MOTION = kmo::kMessageBase + 1,
    NOTIFY_MSG_PLAY_MUSIC,
    NOTIFY_MSG_UNITED_PLAY,
    NOTIFY_MSG_STOP_PLAY,

    // Undo manager; context value = operation code, lParam = restored state.
    WM_MSG_EXECUTE_UNDO = kmo::kMessageBase + 20,
    WM_MSG_EXECUTE_REDO,

    // Robot controller results.
    WM_MSG_ROBOT_CONNECT = kmo::kMessageBase + 40,
    WM_MSG_ROBOT_DISCONNECT,
    WM_MSG_MOTOR_ANGLE_GET,
    WM_MSG_GET_ROBOT_ACTION_LIST_RST,
    WM_MSG_DELETE_ROBOT_ACTION_RST,
    WM_MSG_GET_ROBOT_WIFI_LIST_RST,
    WM_MSG_ROBOT_CONNECT_WIFI_RST,
    WM_MSG_ROBOT_TF_CARD_STATUS,
    WM_MSG_ROBOT_BATTERY_STATUS_GET,
    WM_MSG_ROBOT_TRANSDATA,
    WM_MSG_ROBOT_SWITCHMODE_RESULT,
    WM_MSG_ACTION_DOWNLOAD_PREPARE,
    WM_MSG_ACTION_DOWNLOAD_ING,
    WM_MSG_ACTION_DOWNLOAD_END,
    WM_MSG_ROBOT_SET_ANGLE_RST,
    WM_MSG_ROBOT_RESET_RST,

    kmoLastFixedMessageId
};
