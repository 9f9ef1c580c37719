/*
 * Static message-box calls that each pick an icon kind and forward to
 * CPrompts::handler()->messageBox, so an installed test handler answers instead of a dialog.
 */
#pragma once
// Modal styled message boxes. Each returns the button pressed. They go
// through the prompts layer, so tests script the answers.
#include "kmolib_global.h"
#include <QMessageBox>

class KMOLIB_EXPORT CMessageBox
{
public:
    using Button = QMessageBox::StandardButton;
    using Buttons = QMessageBox::StandardButtons;

    static Button information(QWidget *parent, const QString &title, const QString &text,
                              Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);
    // Only question defaults to Yes and No. With NoButton as the default, the dialog handler
    // leaves the default button unset.
    static Button question(QWidget *parent, const QString &title, const QString &text,
                           Buttons buttons = QMessageBox::Yes | QMessageBox::No,
                           Button defaultButton = QMessageBox::NoButton);
    static Button warning(QWidget *parent, const QString &title, const QString &text, Buttons buttons = QMessageBox::Ok,
                          Button defaultButton = QMessageBox::NoButton);
    static Button critical(QWidget *parent, const QString &title, const QString &text,
                           Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);
};
