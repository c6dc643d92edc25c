#include "host/input/input_service.h"

#include <algorithm>
#include <utility>

namespace host {

namespace {

// Scenes carry no service slots of their own, so the attached services are
// looked up by scene here. There are as many entries as live scenes with input.
std::vector<InputService*>& Attached() {
    static std::vector<InputService*> services;
    return services;
}

}  // namespace

InputService::InputService(Scene& scene, IInputSource& source) : scene_(scene), source_(source) {
    Attached().push_back(this);
    scene_.hooks().pollInput = [this] { Poll(); };
    scene_.hooks().guiEvents = [this] { return std::exchange(guiEvents_, {}); };
}

InputService::~InputService() {
    scene_.hooks().pollInput = nullptr;
    scene_.hooks().guiEvents = nullptr;
    std::erase(Attached(), this);
}

InputService* InputService::Find(const Scene& scene) {
    auto& services = Attached();
    // The newest attachment wins.
    auto it = std::find_if(services.rbegin(), services.rend(),
                           [&](const InputService* s) { return &s->scene_ == &scene; });
    return it == services.rend() ? nullptr : *it;
}

void InputService::Poll() {
    source_.Poll(state_);
    auto events = source_.TakeGuiEvents();
    guiEvents_.insert(guiEvents_.end(), events.begin(), events.end());
}

}  // namespace host
