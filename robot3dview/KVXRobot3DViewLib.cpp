// The 3D robot view library. Everything it offers is built in the view's
// core (robot3dviewcore), which is linked into this library whole; the
// exported names are CreateKVXRobot3DView, IKVXRobot3DView,
// IKVXRobot3DViewEvent, IKVXRobotViewControlNotify, KVXRobot3DContainer and
// KVXRobot3DControlWidget.
#include "KVXRobot3DViewGlobal.h"
