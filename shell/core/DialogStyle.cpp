/*
 * Loads the default dialog style sheet from the program's resources and sets it on the whole
 * application. Returns false first when the application is null or the resource cannot be opened.
 */
#include "DialogStyle.h"

#include "ShellResources.h"

#include <QApplication>
#include <QFile>

bool applyDialogStyleSheet(QApplication *app)
{
    if (!app)
        return false;
    initShellResources();
    QFile qss(QStringLiteral(":/res/qss/mirvodialogdefault.qss"));
    if (!qss.open(QIODevice::ReadOnly))
        return false;
    app->setStyleSheet(QString::fromUtf8(qss.readAll()));
    return true;
}
