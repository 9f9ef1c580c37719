#pragma once
// Import of a ".tab" text action script (functions of MOVE lines and calls,
// entered at "Main") into a new version-2 project container.
#include "ActionFileTypes.h"
#include "TabScriptModel.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

class CTabScriptConverter
{
public:
    // Most tokens the expanded functions may hold together.
    static constexpr int kMaxTokens = 65535;
    // Most calls followed while the entry is expanded (guards scripts that
    // fan out into functions without MOVE lines).
    static constexpr int kMaxCallExpansions = 1 << 20;

    CTabScriptConverter() = default;
    ~CTabScriptConverter();
    CTabScriptConverter(const CTabScriptConverter &) = delete;
    CTabScriptConverter &operator=(const CTabScriptConverter &) = delete;

    // Reads the script at path; on success *data gets a new[] container
    // (freed by the caller with delete[]) and *length its size. On failure
    // nothing is returned and ErrorString() tells why.
    bool Convert(const QString &path, char **data, int *length);

    const QString &ErrorString() const { return m_error; }

    // The steps of Convert, in order. LoadScript lists the functions of the
    // expanded entry; BuildGroups turns them into groups and frees the
    // script; WriteContainer serialises the groups with motorCount servo
    // pairs per frame.
    bool LoadScript(const QString &path, std::vector<TabFunction *> &out);
    bool BuildGroups(const std::vector<TabFunction *> &functions, GroupInfoList &groups);
    bool WriteContainer(const GroupInfoList &groups, int motorCount, char **data, int *length);

private:
    bool fail(const QString &text);
    TabFunction *function(const QString &name); // found or created
    void parseLine(const QString &line, int lineNumber, TabFunction *&current);
    bool flatten(TabFunction *entry, std::vector<TabFunction *> &out);
    void freeFunctions();

    std::map<QString, std::unique_ptr<TabFunction>> m_functions;
    QString m_error;
};
