/*
 * Tracks which entries carry an alert mark and paints the alert image at their right edge. It also
 * passes the menu-wide answer upward: each sub-menu's sigAlertMark drives its parent's
 * updateAlertState, and an event filter catches property changes on actions and sub-menus.
 */
#include "CMenu.h"

#include <QActionEvent>
#include <QPainter>

const char *const CMenu::kAlertProperty = "menuDataAlertKey";

CMenu::CMenu(QWidget *parent) : QMenu(parent) {}

CMenu::CMenu(const QString &title, QWidget *parent) : QMenu(title, parent) {}

CMenu::~CMenu() = default;

void CMenu::setAlertEnabled(bool enabled)
{
    m_alertEnabled = enabled;
    updateAlertState();
    update();
}

void CMenu::setAlertImage(const QString &path)
{
    m_alertImage = QPixmap(path);
    update();
}

void CMenu::setAlertRightMargin(int pixels)
{
    m_rightMargin = pixels;
    update();
}

bool CMenu::isActionMarked(const QAction *action) const
{
    if (!action || !m_alertEnabled || !action->isVisible())
        return false;
    // A property on an action that opens a sub-menu is ignored; only leaf entries are marked by
    // their own flag.
    if (action->property(kAlertProperty).toBool() && !action->menu())
        return true;
    const auto *sub = qobject_cast<const CMenu *>(action->menu());
    // The sub-menu's answer also needs the sub-menu's own alert feature enabled, because its
    // isActionMarked returns false otherwise.
    return sub && sub->property(kAlertProperty).toBool() && sub->isAlertMark();
}

bool CMenu::isAlertMark() const
{
    const QList<QAction *> entries = actions();
    for (const QAction *action : entries)
        if (isActionMarked(action))
            return true;
    return false;
}

void CMenu::updateAlertState()
{
    const bool mark = isAlertMark();
    // Emitting only on a change stops repeated signals when many actions are added or edited.
    if (mark == m_lastMark)
        return;
    m_lastMark = mark;
    update();
    emit sigAlertMark(mark);
}

void CMenu::actionEvent(QActionEvent *event)
{
    QMenu::actionEvent(event);
    QAction *action = event->action();
    if (event->type() == QEvent::ActionAdded) {
        // Filters on the action and its sub-menu let eventFilter see later setProperty calls.
        action->installEventFilter(this);
        if (auto *sub = qobject_cast<CMenu *>(action->menu())) {
            // UniqueConnection keeps a re-added sub-menu from being connected twice.
            connect(sub, &CMenu::sigAlertMark, this, &CMenu::updateAlertState, Qt::UniqueConnection);
            sub->installEventFilter(this);
        }
    } else if (event->type() == QEvent::ActionRemoved) {
        action->removeEventFilter(this);
        if (auto *sub = qobject_cast<CMenu *>(action->menu()))
            disconnect(sub, &CMenu::sigAlertMark, this, &CMenu::updateAlertState);
    }
    updateAlertState();
}

bool CMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange)
        updateAlertState();
    return QMenu::eventFilter(watched, event);
}

void CMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    if (!m_alertEnabled || m_alertImage.isNull())
        return;
    QPainter painter(this);
    const QList<QAction *> entries = actions();
    for (const QAction *action : entries) {
        if (!isActionMarked(action))
            continue;
        const QRect r = actionGeometry(const_cast<QAction *>(action));
        if (!r.isValid())
            continue;
        // The image fits half the row height and keeps its aspect ratio. A 24-pixel row gives at
        // most 12 by 12, placed right-aligned inside the margin and centred vertically.
        const QSize size = m_alertImage.size().scaled(r.height() / 2, r.height() / 2, Qt::KeepAspectRatio);
        const QRect target(r.right() - m_rightMargin - size.width(), r.center().y() - size.height() / 2, size.width(),
                           size.height());
        painter.drawPixmap(target, m_alertImage);
    }
}
