/*
 * Creates the view container, returns it through ppView and registers it with the motor link rule;
 * false on null ppView or failed allocation.
 */
#include "CMotorLinkRule.h"
#include "IKVXRobot3DView.h"
#include "KVXRobot3DContainer.h"

#include <new>

bool CreateKVXRobot3DView(IKVXRobot3DView **ppView)
{
    if (!ppView)
        return false;
    auto *view = new (std::nothrow) KVXRobot3DContainer(nullptr, nullptr);
    if (!view)
        return false;
    IKVXRobot3DView *iface = view;
    *ppView = iface;
    CMotorLinkRule::instance()->setView(iface);
    return true;
}
