#pragma once
// Ids of the items of one list (the frames of a group, the groups of a
// layer). Internal to the data model.
//
// An id is valid from 1 to kMaxId; ids above it are treated like invalid
// ones and replaced, so that the counter of fresh ids can never overflow.
// A list hands out ids from a counter that only grows: a fresh id is above
// every id the list holds and every id it has held.
//
// The item lists are vectors of pointers (raw or owning) to items with
// GetID and SetID.
#include <QSet>

#include <cstddef>
#include <vector>

namespace ActionDataIds {

constexpr int kMaxId = 0x3fffffff;

inline bool validId(int id)
{
    return id >= 1 && id <= kMaxId;
}

// Index of the item with id, -1 when none.
template <typename Items> int indexOfId(const Items &items, int id)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->GetID() == id)
            return int(i);
    }
    return -1;
}

// Item at index, null when out of range.
template <typename T> T *itemAt(const std::vector<T *> &items, int index)
{
    if (index < 0 || std::size_t(index) >= items.size())
        return nullptr;
    return items[std::size_t(index)];
}

// The first fresh id: next (the list's counter) or, when the list holds a
// valid id at or above it, one above the largest such id.
template <typename Items> int freeId(const Items &items, int next)
{
    for (const auto &item : items) {
        if (validId(item->GetID()) && item->GetID() >= next)
            next = item->GetID() + 1;
    }
    return next;
}

// Gives item, about to join items, a fresh id when its own is invalid or
// already used there, and moves the counter past the id it keeps.
template <typename T> void takeId(const std::vector<T *> &items, T *item, int &next)
{
    const int id = item->GetID();
    if (!validId(id) || indexOfId(items, id) >= 0)
        item->SetID(freeId(items, next));
    if (item->GetID() >= next)
        next = item->GetID() + 1;
}

// Gives every item whose id is invalid or used by an item before it a fresh
// id; returns the counter after them all.
template <typename Items> int renumberIds(Items &items, int next)
{
    next = freeId(items, next);
    QSet<int> used;
    used.reserve(int(items.size()));
    for (auto &item : items) {
        if (!validId(item->GetID()) || used.contains(item->GetID()))
            item->SetID(next++);
        used.insert(item->GetID());
    }
    return next;
}

} // namespace ActionDataIds
