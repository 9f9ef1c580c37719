#pragma once
// The one look every dialog, message box and pop-up window of the program and
// of its libraries shares (":/res/qss/mirvodialogdefault.qss").

class QApplication;

// Sets the dialog style sheet on the application, so that it reaches every
// window whatever its parent. False (and nothing set) when the resource
// cannot be read.
bool applyDialogStyleSheet(QApplication *app);
