#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

// A map kept as one vector of entries sorted by key, with the part of std::map's interface the move finder
// uses. A walk over it reads contiguous memory, as the move finder's search does over every key on each
// search, where a tree's nodes would each be a load of their own. Gaining or losing a key moves the entries
// after it: references and iterators into the map last until its keys next change, while the values'
// contents may change freely.
template <class Key, class Value>
class FlatMap {
public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }

    // The key's value, added as a default value when the key is new.
    Value& operator[](const Key& key) {
        auto entry = lowerBound(key);
        if (entry == entries.end() || entry->first != key) {
            entry = entries.emplace(entry, key, Value{});
        }
        return entry->second;
    }
    Value& at(const Key& key) { return checked(find(key))->second; }
    const Value& at(const Key& key) const { return checked(find(key))->second; }

    iterator find(const Key& key) {
        const auto entry = lowerBound(key);
        return entry != entries.end() && entry->first == key ? entry : entries.end();
    }
    const_iterator find(const Key& key) const {
        const auto entry = lowerBound(key);
        return entry != entries.end() && entry->first == key ? entry : entries.end();
    }
    std::size_t count(const Key& key) const { return find(key) != end() ? 1 : 0; }

    iterator erase(const_iterator entry) { return entries.erase(entry); }
    std::size_t erase(const Key& key) {
        const auto entry = find(key);
        if (entry == entries.end()) {
            return 0;
        }
        entries.erase(entry);
        return 1;
    }
    void clear() { entries.clear(); }

    bool operator==(const FlatMap&) const = default;

private:
    static bool keyBefore(const value_type& entry, const Key& key) { return entry.first < key; }
    iterator lowerBound(const Key& key) {
        return std::lower_bound(entries.begin(), entries.end(), key, keyBefore);
    }
    const_iterator lowerBound(const Key& key) const {
        return std::lower_bound(entries.begin(), entries.end(), key, keyBefore);
    }
    template <class Entry>
    Entry checked(Entry entry) const {
        if (entry == entries.end()) {
            throw std::out_of_range("FlatMap::at: no such key");
        }
        return entry;
    }

    std::vector<value_type> entries;
};
