#pragma once
// An ordered list of file paths (the template lists).
#include <QStringList>

class CStringListContainer
{
public:
    void setFiles(const QStringList &files) { m_files = files; }
    void addFile(const QString &file) { m_files.append(file); }
    // Removes every entry equal to file; false when there was none.
    bool removeFile(const QString &file) { return m_files.removeAll(file) > 0; }
    void removeFiles(const QStringList &files);
    const QStringList &getFiles() const { return m_files; }
    bool contains(const QString &file) const { return m_files.contains(file); }
    int count() const { return m_files.size(); }
    void clear() { m_files.clear(); }

private:
    QStringList m_files;
};
