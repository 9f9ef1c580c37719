/*
 * Each registered button keeps the state the rules want in its entry, and Apply combines it with
 * the shared closed flag, so SetClosed re-applies every entry and reopening restores each wanted
 * state.
 */
#include "MusicButtonGate.h"

void MusicButtonGate::Add(QWidget *button)
{
    if (!button || Find(button))
        return;
    // A second Add of the same button is ignored, so its wanted state is not reset.
    m_entries.push_back({button, button->isEnabled()});
    Apply(m_entries.back());
}

void MusicButtonGate::SetEnabled(QWidget *button, bool enable)
{
    if (!button)
        return;
    Entry *entry = Find(button);
    if (!entry) {
        button->setEnabled(enable);
        return;
    }
    entry->bWanted = enable;
    Apply(*entry);
}

void MusicButtonGate::SetClosed(bool closed)
{
    if (m_bClosed == closed)
        return;
    m_bClosed = closed;
    for (const Entry &entry : m_entries)
        Apply(entry);
}

MusicButtonGate::Entry *MusicButtonGate::Find(QWidget *button)
{
    for (Entry &entry : m_entries) {
        if (entry.button == button)
            return &entry;
    }
    return nullptr;
}

void MusicButtonGate::Apply(const Entry &entry) const
{
    // QPointer turns null once the button is destroyed, so its entry stays but is skipped.
    if (entry.button)
        entry.button->setEnabled(entry.bWanted && !m_bClosed);
}
