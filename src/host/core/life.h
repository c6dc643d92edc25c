#pragma once

#include <memory>

namespace host {

// A token that lives exactly as long as a scene object or component; weak
// references watch it to learn whether their target is gone.
using LifeToken = std::shared_ptr<const bool>;
inline LifeToken MakeLifeToken() {
    return std::make_shared<const bool>(true);
}

// A non-owning reference that knows whether its target still exists. Game code
// keeps these to objects it does not own (an entity, a head) across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target), life_(target ? target->Life() : std::weak_ptr<const bool>{}) {}

    bool Alive() const { return target_ != nullptr && !life_.expired(); }
    T* Get() const { return Alive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Alive(); }
    // Identity survives the target's death, so a dead reference can still be
    // found and removed from a list.
    T* Raw() const { return target_; }
    bool operator==(const Ref& other) const { return target_ == other.target_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace host
