/*
 * Routes every modal prompt through one replaceable handler. CPrompts and CMessageBox calls fetch
 * the current handler, which is either one installed through setHandler or a lazily built handler
 * that shows real Qt dialogs. The installed pointer is held in an atomic. The getters pass
 * handlers a local accepted flag, so a caller's null ok pointer never reaches them.
 */
#include "CPrompts.h"
#include "CMessageBox.h"

#include <QFileDialog>
#include <QInputDialog>
#include <atomic>

IPromptHandler::~IPromptHandler() = default;

// Fallback for handlers that do not override it: the placeholder is dropped, and the text prompt
// runs in password echo mode with an empty initial value.
QString IPromptHandler::password(QWidget *parent, const QString &title, const QString &label, const QString &, bool *ok)
{
    return text(parent, title, label, QLineEdit::Password, QString(), ok);
}

namespace {

class DialogPromptHandler : public IPromptHandler
{
public:
    QMessageBox::StandardButton messageBox(QWidget *parent, MessageKind kind, const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) override
    {
        // Every enumerator is handled below; the initial value only guards against an out-of-range
        // kind.
        QMessageBox::Icon icon = QMessageBox::Information;
        switch (kind) {
        case MessageKind::Information:
            icon = QMessageBox::Information;
            break;
        case MessageKind::Question:
            icon = QMessageBox::Question;
            break;
        case MessageKind::Warning:
            icon = QMessageBox::Warning;
            break;
        case MessageKind::Critical:
            icon = QMessageBox::Critical;
            break;
        }
        QMessageBox box(icon, title, text, buttons, parent);
        // Gives the box the object name CMessageBox, which style sheets and name lookups can
        // match.
        box.setObjectName(QStringLiteral("CMessageBox"));
        if (defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(defaultButton);
        // exec returns the value of the pressed standard button, so the cast maps it straight
        // back.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                              const QString &filter) override
    {
        return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }
    QString text(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode mode,
                 const QString &initial, bool *ok) override
    {
        return QInputDialog::getText(parent, title, label, mode, initial, ok);
    }
    QString password(QWidget *parent, const QString &title, const QString &label, const QString &placeholder,
                     bool *ok) override
    {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(title);
        dialog.setLabelText(label);
        dialog.setTextEchoMode(QLineEdit::Password);
        // The placeholder is set only if the dialog exposes a line edit child.
        if (auto *edit = dialog.findChild<QLineEdit *>())
            edit->setPlaceholderText(placeholder);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if (ok)
            *ok = accepted;
        // A cancelled dialog returns an empty string even when text was typed.
        return accepted ? dialog.textValue() : QString();
    }
};

DialogPromptHandler &dialogHandler()
{
    // Built on first use; C++ runs this initialisation only once, even across threads.
    static DialogPromptHandler handler;
    return handler;
}

std::atomic<IPromptHandler *> &installed()
{
    // Atomic so that an install on one thread and a lookup on another do not race. The pointer is
    // not owned.
    static std::atomic<IPromptHandler *> h{nullptr};
    return h;
}

} // namespace

IPromptHandler *CPrompts::handler()
{
    IPromptHandler *h = installed().load();
    // Null means nothing is installed, so the dialog handler answers.
    return h ? h : &dialogHandler();
}

void CPrompts::setHandler(IPromptHandler *handler)
{
    // The caller keeps the handler alive while it is installed; storing null restores the dialogs.
    installed().store(handler);
}

QString CPrompts::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return handler()->openFileName(parent, caption, dir, filter);
}
QStringList CPrompts::getOpenFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                       const QString &filter)
{
    return handler()->openFileNames(parent, caption, dir, filter);
}
QString CPrompts::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return handler()->saveFileName(parent, caption, dir, filter);
}
QString CPrompts::getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return handler()->existingDirectory(parent, caption, dir);
}
QString CPrompts::getText(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode mode,
                          const QString &initial, bool *ok)
{
    // Handlers always get a valid flag, and a cancel leaves ok false even if a handler never
    // writes it.
    bool accepted = false;
    const QString value = handler()->text(parent, title, label, mode, initial, &accepted);
    if (ok)
        *ok = accepted;
    return value;
}

QString CPrompts::getPassword(QWidget *parent, const QString &title, const QString &label, const QString &placeholder,
                              bool *ok)
{
    bool accepted = false;
    // Same pattern as getText, so the default password, which forwards to text, also gets a
    // non-null flag.
    const QString value = handler()->password(parent, title, label, placeholder, &accepted);
    if (ok)
        *ok = accepted;
    return value;
}

using Kind = IPromptHandler::MessageKind;

// Each CMessageBox call differs only in the kind it passes, which the dialog handler turns into
// the box icon.
CMessageBox::Button CMessageBox::information(QWidget *parent, const QString &title, const QString &text,
                                             Buttons buttons, Button defaultButton)
{
    return CPrompts::handler()->messageBox(parent, Kind::Information, title, text, buttons, defaultButton);
}
CMessageBox::Button CMessageBox::question(QWidget *parent, const QString &title, const QString &text, Buttons buttons,
                                          Button defaultButton)
{
    return CPrompts::handler()->messageBox(parent, Kind::Question, title, text, buttons, defaultButton);
}
CMessageBox::Button CMessageBox::warning(QWidget *parent, const QString &title, const QString &text, Buttons buttons,
                                         Button defaultButton)
{
    return CPrompts::handler()->messageBox(parent, Kind::Warning, title, text, buttons, defaultButton);
}
CMessageBox::Button CMessageBox::critical(QWidget *parent, const QString &title, const QString &text, Buttons buttons,
                                          Button defaultButton)
{
    return CPrompts::handler()->messageBox(parent, Kind::Critical, title, text, buttons, defaultButton);
}
