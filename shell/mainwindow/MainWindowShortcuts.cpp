// The standard file keys of the main window. Undo and redo stay with the
// window's key handler (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z).
#include "MainWindowWidget.h"

#include <QKeySequence>
#include <QShortcut>

void MainWindowWidget::installShortcuts()
{
    const std::pair<QKeySequence::StandardKey, void (MainWindowWidget::*)()> keys[] = {
        {QKeySequence::New, &MainWindowWidget::slotNew},
        {QKeySequence::Open, &MainWindowWidget::slotOpen},
        {QKeySequence::Save, &MainWindowWidget::slotSave},
        {QKeySequence::SaveAs, &MainWindowWidget::slotSaveAs},
    };
    for (const auto &key : keys) {
        auto *shortcut = new QShortcut(QKeySequence(key.first), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, key.second);
    }
}
