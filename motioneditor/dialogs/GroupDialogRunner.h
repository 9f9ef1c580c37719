#pragma once
// Runs the motion layer's small modal dialogs. Tests install a runner that
// fills in the dialog and answers it instead of showing it, so no test blocks.
#include <functional>

class QDialog;

namespace GroupDialogRunner {
using Runner = std::function<int(QDialog *dialog)>;

// Runs dialog modally (QDialog::exec) unless a runner is installed; returns
// QDialog::Accepted or QDialog::Rejected.
int Run(QDialog *dialog);
// Installs runner; an empty function restores exec().
void SetRunner(Runner runner);
} // namespace GroupDialogRunner
