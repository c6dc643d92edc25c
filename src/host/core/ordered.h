#pragma once

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host {

namespace detail {
// Takes the item at `it` out of an insertion-ordered list and its index,
// moving every later item's recorded position down by one.
template <class Items, class Index>
void EraseOrdered(Items& items, Index& index, typename Index::iterator it) {
    const size_t position = it->second;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
    index.erase(it);
    for (auto& entry : index) {
        if (entry.second > position)
            --entry.second;
    }
}
}  // namespace detail

// A set that iterates in insertion order, so results that depend on the order
// things were found stay the same from run to run.
template <class T, class Hash = std::hash<T>>
class OrderedSet {
public:
    bool Add(const T& value) {
        if (index_.count(value))
            return false;
        index_.emplace(value, items_.size());
        items_.push_back(value);
        return true;
    }
    bool Contains(const T& value) const { return index_.count(value) != 0; }
    bool Remove(const T& value) {
        auto it = index_.find(value);
        if (it == index_.end())
            return false;
        detail::EraseOrdered(items_, index_, it);
        return true;
    }
    void Clear() {
        items_.clear();
        index_.clear();
    }
    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    const std::vector<T>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
    std::unordered_map<T, size_t, Hash> index_;
};

// A map that iterates in the order keys were first inserted.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end())
            return items_[it->second].second;
        index_.emplace(key, items_.size());
        items_.emplace_back(key, V{});
        return items_.back().second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    bool Contains(const K& key) const { return index_.count(key) != 0; }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            return false;
        detail::EraseOrdered(items_, index_, it);
        return true;
    }
    void Clear() {
        items_.clear();
        index_.clear();
    }
    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    std::vector<std::pair<K, V>> items_;
    std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace host
