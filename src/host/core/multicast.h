#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace host {

// A list of callbacks called in the order they were added. Adding the same
// subscriber twice calls it twice; removing takes out its first entry only.
// Callbacks may add or remove subscribers while being called: those added
// wait for the next call, those removed are skipped.
template <class... Args>
class Multicast {
public:
    using Callback = std::function<void(Args...)>;
    using Key = const void*;

    // `key` identifies the subscriber for removal (usually `this`).
    void Add(Key key, Callback callback) { entries_.push_back({key, std::move(callback), true}); }
    void Remove(Key key) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.live && e.key == key; });
        if (it == entries_.end())
            return;
        if (calling_ > 0) {
            it->live = false;
            skipped_ = true;
        } else {
            entries_.erase(it);
        }
    }
    void Clear() {
        if (calling_ > 0) {
            for (auto& e : entries_)
                e.live = false;
            skipped_ = true;
        } else {
            entries_.clear();
        }
    }
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
    }
    bool Empty() const { return Count() == 0; }

    // Called for every power node on every evaluation, most often with no
    // subscriber and with none removed: those cases cost nothing.
    void operator()(Args... args) {
        if (entries_.empty())
            return;
        ++calling_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].live) {
                Callback callback = entries_[i].callback;  // the entry may move while it runs
                callback(args...);
            }
        }
        if (--calling_ == 0 && skipped_) {
            skipped_ = false;
            std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        }
    }

private:
    struct Entry {
        Key key;
        Callback callback;
        bool live;
    };
    std::vector<Entry> entries_;
    int calling_ = 0;
    // An entry was marked dead during a call and waits to be erased.
    bool skipped_ = false;
};

}  // namespace host
