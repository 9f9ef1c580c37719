// Keyboard use of the frame table: the standard copy, paste and delete keys.
#include "COptionsMotionWidget.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTableWidget>
#include <memory>

namespace {

// Positions of the entries in the frame menu (Copy, Paste, Delete).
enum FramesMenuEntry { kCopyEntry = 0, kPasteEntry = 1, kDeleteEntry = 2 };

} // namespace

void COptionsMotionWidget::installTableShortcuts()
{
    if (!m_pGridTable)
        return;
    const std::pair<QKeySequence, int> keys[] = {{QKeySequence(QKeySequence::Copy), kCopyEntry},
                                                 {QKeySequence(QKeySequence::Paste), kPasteEntry},
                                                 {QKeySequence(QKeySequence::Delete), kDeleteEntry}};
    for (const auto &key : keys) {
        // A cell editor keeps these keys for its own text (it overrides them).
        auto *shortcut = new QShortcut(key.first, m_pGridTable, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        const int entry = key.second;
        connect(shortcut, &QShortcut::activated, this, [this, entry] { runFramesMenuEntry(entry); });
    }
}

// The keys obey exactly the rules that switch the menu's entries on and off.
void COptionsMotionWidget::runFramesMenuEntry(int index)
{
    const std::unique_ptr<QMenu> menu(createFramesMenu());
    QAction *action = menu->actions().value(index);
    if (action && action->isEnabled())
        action->trigger();
}
