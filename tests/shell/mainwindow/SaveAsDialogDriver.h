#pragma once
// Answers the modal "Save As" dialog of the project commands from a test:
// the action runs once the dialog is the active modal widget (gives up after
// about two seconds, so a missing dialog never blocks the test).
#include <shell/saveas/CFilesSaveAsUI.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

namespace mainwindowtest {

inline void whenSaveAsDialogShows(std::function<void(CFilesSaveAsUI *)> action)
{
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action]() {
        auto *dialog = qobject_cast<CFilesSaveAsUI *>(QApplication::activeModalWidget());
        if (!dialog && ++*tries < 400)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            action(dialog);
    });
    timer->start(5);
}

inline void fillSaveAs(CFilesSaveAsUI *dialog, const QString &name, const QString &folder)
{
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditFileName"))->setText(name);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditFilePath"))->setText(folder);
}

inline void press(CFilesSaveAsUI *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

} // namespace mainwindowtest
