/*
 * One process-wide rule object reads servo angles from the registered view and refuses any move
 * that would put servo 7 above servo 12. checkAndCorrect builds on isAllowed, and both read angles
 * through motorAngle.
 */
#include "CMotorLinkRule.h"

#include "IKVXRobot3DView.h"

CMotorLinkRule *CMotorLinkRule::instance()
{
    static CMotorLinkRule rule;
    return &rule;
}

void CMotorLinkRule::clearView(IKVXRobot3DView *view)
{
    if (m_view == view)
        m_view = nullptr;
}

int CMotorLinkRule::motorAngle(int id) const
{
    if (!m_view)
        return 0;
    // Each call fetches the whole pose and picks out one id, so a servo missing from the pose
    // reads as 0.
    QMap<int, int> angles;
    m_view->getMotorInfo(angles);
    return angles.value(id, 0);
}

bool CMotorLinkRule::isAllowed(int id, int current, int proposed) const
{
    Q_UNUSED(current)
    if (!m_view)
        return false;
    if (id == 7)
        return proposed <= motorAngle(12);
    if (id == 12)
        return proposed >= motorAngle(7);
    return true;
}

bool CMotorLinkRule::checkAndCorrect(int id, int current, int proposed, int &corrected) const
{
    if (!m_view)
        return false;
    if (isAllowed(id, current, proposed))
        return true;
    // Servo 7 proposed at 95 with servo 12 at 90 is refused, and corrected becomes 90.
    if (id == 7)
        corrected = motorAngle(12);
    else if (id == 12)
        corrected = motorAngle(7);
    return false;
}
