#pragma once
// Helpers shared by the tests: a fresh MIRVO_HOME per test program and a
// prompts handler whose answers the test scripts.
#include "CPrompts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace mirvo::test {

// Points MIRVO_HOME at a new temporary folder for the life of the object.
// Create it before anything touches CConfigs or CIniConfig.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

// One prompt as the code under test asked it.
struct PromptCall
{
    QString kind; // "information", "question", "warning", "critical", "open", "openMany", "save", "folder", "text"
    QString title;
    QString text; // message text; for a save dialog, the suggested path
};

// Answers prompts from queues filled by the test; an unscripted prompt gets
// the "cancel" answer (NoButton / empty text) and is recorded as unexpected.
class ScriptedPrompts : public IPromptHandler
{
public:
    ScriptedPrompts();           // installs itself
    ~ScriptedPrompts() override; // restores the dialog handler

    void answerButton(QMessageBox::StandardButton button) { m_buttons << button; }
    void answerPath(const QString &path) { m_paths << path; }
    void answerPaths(const QStringList &paths) { m_pathLists << paths; }
    void answerText(const QString &text, bool ok = true) { m_texts << qMakePair(text, ok); }

    const QList<PromptCall> &calls() const { return m_calls; }
    int unexpected() const { return m_unexpected; }
    void clear();

    QMessageBox::StandardButton messageBox(QWidget *parent, MessageKind kind, const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget *, const QString &caption, const QString &, const QString &) override;
    QStringList openFileNames(QWidget *, const QString &caption, const QString &, const QString &) override;
    QString saveFileName(QWidget *, const QString &caption, const QString &, const QString &) override;
    QString existingDirectory(QWidget *, const QString &caption, const QString &) override;
    QString text(QWidget *, const QString &title, const QString &label, QLineEdit::EchoMode, const QString &,
                 bool *ok) override;

private:
    QString takePath(const QString &kind, const QString &caption);

    QList<QMessageBox::StandardButton> m_buttons;
    QStringList m_paths;
    QList<QStringList> m_pathLists;
    QList<QPair<QString, bool>> m_texts;
    QList<PromptCall> m_calls;
    int m_unexpected = 0;
};

// Source tree folder (for fixtures shipped with the tests).
QString sourceDir();

// Whether this process has a shared object mapped whose file name starts
// with name ("libzip.so").
bool isLibraryMapped(const QByteArray &name);

} // namespace mirvo::test
