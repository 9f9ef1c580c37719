/*
 * Keeps one process-wide runner in a function-local static, and Run uses it, when set, in place of
 * QDialog::exec for every dialog.
 */
#include "GroupDialogRunner.h"

#include <QDialog>

namespace {
GroupDialogRunner::Runner &currentRunner()
{
    static GroupDialogRunner::Runner runner;
    return runner;
}
} // namespace

int GroupDialogRunner::Run(QDialog *dialog)
{
    // A null dialog counts as rejected without ever reaching the runner.
    if (!dialog)
        return QDialog::Rejected;
    if (currentRunner())
        return currentRunner()(dialog);
    return dialog->exec();
}

void GroupDialogRunner::SetRunner(Runner runner)
{
    currentRunner() = std::move(runner);
}
