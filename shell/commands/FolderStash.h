#pragma once
// Moves everything in a folder aside, so the folder can be refilled and
// either the new content kept (commit) or the old content brought back
// (restore). Uncommitted content is restored when the stash is destroyed.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class FolderStash
{
public:
    FolderStash() = default;
    ~FolderStash();
    FolderStash(const FolderStash &) = delete;
    FolderStash &operator=(const FolderStash &) = delete;

    // Moves the entries of folder into a new stash folder under stashRoot.
    // False (with whatever was moved put back) when an entry cannot be moved.
    bool stash(const QString &folder, const QString &stashRoot);
    // Empties the folder and puts the stashed entries back.
    void restore();
    // Keeps the folder as it is now and drops the stashed entries.
    void commit();

private:
    QString m_folder;
    std::unique_ptr<QTemporaryDir> m_stash;
    QStringList m_names;
};
