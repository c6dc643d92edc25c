#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace annelid {

// A callback with any number of subscribers, called in subscription order.
template <class... Args>
class Multicast {
public:
    using Id = uint64_t;

    Id Add(std::function<void(Args...)> callback) {
        const Id id = ++lastId_;
        subscribers_.push_back({id, std::move(callback)});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
    }
    bool HasSubscribers() const { return !subscribers_.empty(); }

    // A subscriber added or removed during the call takes effect from the next call.
    void Invoke(Args... args) const {
        if (subscribers_.empty())
            return;
        const auto snapshot = subscribers_;
        for (const Subscriber& s : snapshot)
            s.callback(args...);
    }

private:
    struct Subscriber {
        Id id;
        std::function<void(Args...)> callback;
    };
    std::vector<Subscriber> subscribers_;
    Id lastId_ = 0;
};

}  // namespace annelid
