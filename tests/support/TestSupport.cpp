/*
 * Implements the shared test helpers. TempHome redirects MIRVO_HOME to a fresh temporary folder
 * and, on destruction, puts back the earlier value or unsets it. ScriptedPrompts installs itself
 * as the CPrompts handler and answers each dialog by taking the front of the matching queue. Every
 * prompt is logged in m_calls, and prompts that had no scripted answer are counted. Two free
 * functions read the source folder from the environment and scan this process's memory map.
 */
#include "TestSupport.h"

#include <QFile>

#include <QtGlobal>

namespace mirvo::test {

TempHome::TempHome()
{
    // Whether the variable is set is checked on its own, because qgetenv returns an empty value
    // both when it is unset and when it is set to empty. The destructor needs that distinction to
    // restore it exactly.
    m_hadPrevious = qEnvironmentVariableIsSet("MIRVO_HOME");
    m_previous = qgetenv("MIRVO_HOME");
    // m_dir is a member, so the temporary folder already exists when the variable is pointed at
    // it.
    qputenv("MIRVO_HOME", m_dir.path().toLocal8Bit());
}

TempHome::~TempHome()
{
    if (m_hadPrevious)
        qputenv("MIRVO_HOME", m_previous);
    else
        qunsetenv("MIRVO_HOME");
}

ScriptedPrompts::ScriptedPrompts()
{
    CPrompts::setHandler(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    // The handler is cleared only if it is still this object, so a handler installed later is left
    // in place.
    if (CPrompts::handler() == this)
        CPrompts::setHandler(nullptr);
}

void ScriptedPrompts::clear()
{
    m_buttons.clear();
    m_paths.clear();
    m_pathLists.clear();
    m_texts.clear();
    m_calls.clear();
    m_unexpected = 0;
}

QMessageBox::StandardButton ScriptedPrompts::messageBox(QWidget *, MessageKind kind, const QString &title,
                                                        const QString &text, QMessageBox::StandardButtons,
                                                        QMessageBox::StandardButton)
{
    // This table is indexed by the enum value, so its order must follow MessageKind's order.
    static const char *names[] = {"information", "question", "warning", "critical"};
    m_calls << PromptCall{QString::fromLatin1(names[int(kind)]), title, text};
    // With no scripted button, a notice still returns Ok; only a Question raises the unexpected
    // count.
    if (m_buttons.isEmpty()) {
        // Plain notices need no script; an unanswered question is a test fault.
        if (kind == MessageKind::Question)
            ++m_unexpected;
        return QMessageBox::Ok;
    }
    // Answers are used first in, first out, so the order of answerButton calls must match the
    // order of the prompts.
    return m_buttons.takeFirst();
}

// Shared by the open, save and folder dialogs. It records the call, then returns the next scripted
// path, or an empty string counted as unexpected.
QString ScriptedPrompts::takePath(const QString &kind, const QString &caption)
{
    m_calls << PromptCall{kind, caption, QString()};
    if (m_paths.isEmpty()) {
        ++m_unexpected;
        return QString();
    }
    return m_paths.takeFirst();
}

QString ScriptedPrompts::openFileName(QWidget *, const QString &caption, const QString &, const QString &)
{
    return takePath(QStringLiteral("open"), caption);
}

QStringList ScriptedPrompts::openFileNames(QWidget *, const QString &caption, const QString &, const QString &)
{
    m_calls << PromptCall{QStringLiteral("openMany"), caption, QString()};
    if (m_pathLists.isEmpty()) {
        ++m_unexpected;
        return {};
    }
    return m_pathLists.takeFirst();
}

QString ScriptedPrompts::saveFileName(QWidget *, const QString &caption, const QString &dir, const QString &)
{
    const QString path = takePath(QStringLiteral("save"), caption);
    // This overwrites the record takePath has just appended, so the logged call carries the
    // suggested path instead of empty text.
    m_calls.last().text = dir; // the suggested path
    return path;
}

QString ScriptedPrompts::existingDirectory(QWidget *, const QString &caption, const QString &)
{
    return takePath(QStringLiteral("folder"), caption);
}

QString ScriptedPrompts::text(QWidget *, const QString &title, const QString &label, QLineEdit::EchoMode,
                              const QString &, bool *ok)
{
    m_calls << PromptCall{QStringLiteral("text"), title, label};
    if (m_texts.isEmpty()) {
        ++m_unexpected;
        if (ok)
            *ok = false;
        return QString();
    }
    const auto answer = m_texts.takeFirst();
    // ok takes the scripted flag, so answerText("x", false) acts as a cancelled dialog while still
    // returning "x".
    if (ok)
        *ok = answer.second;
    return answer.first;
}

QString sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("MIRVO_TEST_SOURCE_DIR"));
}

bool isLibraryMapped(const QByteArray &name)
{
    // The file exists only on Linux; where it cannot be opened, the answer is false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // Only the text after the last slash is compared, as a prefix, so "libzip.so" matches a
        // mapped "libzip.so.5". Lines without a path have no slash and are skipped.
        const int slash = line.lastIndexOf('/');
        if (slash >= 0 && line.mid(slash + 1).startsWith(name))
            return true;
    }
    return false;
}

} // namespace mirvo::test
