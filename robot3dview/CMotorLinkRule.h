#pragma once
// The rule that ties servo 7 to servo 12: servo 7's angle never exceeds
// servo 12's. The angles come from the view registered by the factory (the
// view created last).
class IKVXRobot3DView;

class CMotorLinkRule
{
public:
    static CMotorLinkRule *instance();

    void setView(IKVXRobot3DView *view) { m_view = view; }
    IKVXRobot3DView *view() const { return m_view; }
    // Forgets view when it is the registered one (the view is going away).
    void clearView(IKVXRobot3DView *view);

    // Servo angle of id in the registered view's pose; 0 when absent.
    int motorAngle(int id) const;
    // Whether id may take proposed; false without a registered view.
    bool isAllowed(int id, int current, int proposed) const;
    // As isAllowed; when refused, corrected becomes the limiting servo's
    // angle (unchanged when no view is registered).
    bool checkAndCorrect(int id, int current, int proposed, int &corrected) const;

private:
    CMotorLinkRule() = default;
    IKVXRobot3DView *m_view = nullptr;
};
