#pragma once
// Holds a set of buttons disabled while it is closed (the music is being
// loaded), whatever the play rules ask meanwhile, and gives each button the
// state the rules last asked for once it opens again.
#include <QPointer>
#include <QWidget>
#include <vector>

class MusicButtonGate
{
public:
    // Puts a button behind the gate, with its present state as the one asked for.
    void Add(QWidget *button);
    // The state the rules ask for; applied at once unless the gate is closed.
    // A button not behind the gate takes the state directly.
    void SetEnabled(QWidget *button, bool enable);
    void SetClosed(bool closed);
    bool IsClosed() const { return m_bClosed; }

private:
    struct Entry
    {
        QPointer<QWidget> button;
        bool bWanted = false;
    };
    Entry *Find(QWidget *button);
    void Apply(const Entry &entry) const;

    std::vector<Entry> m_entries;
    bool m_bClosed = false;
};
