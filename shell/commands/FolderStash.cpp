/*
 * Sets a folder's content aside and either discards or brings it back. stash renames every entry,
 * hidden and system ones included, into a fresh QTemporaryDir under the stash root and records
 * their names. commit deletes that temporary directory along with the old entries. restore deletes
 * whatever is in the folder now and renames the recorded entries back. The destructor restores
 * anything that was neither committed nor restored.
 */
#include "FolderStash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
bool removeEntry(const QString &path)
{
    const QFileInfo info(path);
    // A symlink to a folder is removed as a link and is not followed into its target.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}
} // namespace

FolderStash::~FolderStash()
{
    if (m_stash)
        restore();
}

bool FolderStash::stash(const QString &folder, const QString &stashRoot)
{
    // A second stash first puts back the content of the previous one.
    if (m_stash)
        restore();
    m_folder = folder;
    m_names.clear();
    QDir().mkpath(stashRoot);
    m_stash = std::make_unique<QTemporaryDir>(stashRoot + QStringLiteral("/stash-XXXXXX"));
    if (!m_stash->isValid()) {
        m_stash.reset();
        return false;
    }
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : entries) {
        if (!QDir().rename(folder + QLatin1Char('/') + name, m_stash->path() + QLatin1Char('/') + name)) {
            // At the first entry that cannot be moved, the entries already moved (those in
            // m_names) are renamed back.
            restore();
            return false;
        }
        m_names << name;
    }
    return true;
}

void FolderStash::restore()
{
    if (!m_stash)
        return;
    const QStringList current =
        QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : current)
        removeEntry(m_folder + QLatin1Char('/') + name);
    for (const QString &name : m_names)
        QDir().rename(m_stash->path() + QLatin1Char('/') + name, m_folder + QLatin1Char('/') + name);
    m_names.clear();
    m_stash.reset();
}

void FolderStash::commit()
{
    m_names.clear();
    m_stash.reset(); // removes the stashed entries with their folder
}
