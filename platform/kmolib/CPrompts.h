#pragma once
// The one way the program asks the user anything modal: message boxes, file,
// folder and text input dialogs. The default handler shows real dialogs; a
// test installs its own handler and scripts the answers, so nothing blocks.
#include "kmolib_global.h"
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

class KMOLIB_EXPORT IPromptHandler
{
public:
    enum class MessageKind { Information, Question, Warning, Critical };

    virtual ~IPromptHandler();
    virtual QMessageBox::StandardButton messageBox(QWidget *parent, MessageKind kind, const QString &title,
                                                   const QString &text, QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton) = 0;
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) = 0;
    virtual QString text(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode mode,
                         const QString &initial, bool *ok) = 0;
    // A masked entry whose empty field shows placeholder; by default the
    // text prompt in password mode.
    virtual QString password(QWidget *parent, const QString &title, const QString &label, const QString &placeholder,
                             bool *ok);
};

class KMOLIB_EXPORT CPrompts
{
public:
    // The current handler (the dialog handler unless a test installed one).
    static IPromptHandler *handler();
    // Installs handler (not owned); null restores the dialog handler.
    static void setHandler(IPromptHandler *handler);

    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                                   const QString &filter = QString());
    static QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &dir = QString(),
                                        const QString &filter = QString());
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                                   const QString &filter = QString());
    static QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir = QString());
    static QString getText(QWidget *parent, const QString &title, const QString &label,
                           QLineEdit::EchoMode mode = QLineEdit::Normal, const QString &initial = QString(),
                           bool *ok = nullptr);
    static QString getPassword(QWidget *parent, const QString &title, const QString &label,
                               const QString &placeholder = QString(), bool *ok = nullptr);
};
