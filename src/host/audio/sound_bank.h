#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "host/audio/audio_device.h"
#include "host/audio/sound_recipe.h"
#include "host/core/load_error.h"

namespace host {

// A clip that may still be rendering: empty until it is ready, then the same
// clip for the rest of the run.
class PendingClip {
public:
    explicit PendingClip(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    std::shared_ptr<const SoundClip> Get() const {
        return ready_.load(std::memory_order_acquire) ? clip_ : nullptr;
    }
    void Publish(std::shared_ptr<const SoundClip> clip) {
        clip_ = std::move(clip);
        ready_.store(true, std::memory_order_release);
    }

private:
    std::string name_;
    std::shared_ptr<const SoundClip> clip_;
    std::atomic<bool> ready_{false};
};

using ClipHandle = std::shared_ptr<const PendingClip>;

// Every sound clip of the run, made from its recipe. Recipes are read on the
// calling thread; rendering runs on worker threads, so the first frame never
// waits for it, and a sound asked for before its clip is ready stays silent.
class SoundBank {
public:
    SoundBank() = default;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    ~SoundBank();

    // Reads each member of `clips` (name -> recipe). A recipe with a problem is
    // reported under `file` and left out; the others are kept.
    void AddRecipes(const nlohmann::json& clips, const std::string& file, LoadErrors& errors);

    // The clip named so, rendered or to be; none for an unknown name.
    ClipHandle Find(const std::string& name) const;
    const SoundRecipe* Recipe(const std::string& name) const;
    std::vector<std::string> Names() const;

    // Starts rendering every recipe not yet rendered, on up to `workers` threads.
    void StartRendering(unsigned workers = 2);
    // Renders what is left on this thread and waits for the workers.
    void FinishRendering();
    bool AllRendered() const;

private:
    struct Entry {
        SoundRecipe recipe;
        std::shared_ptr<PendingClip> clip;
    };
    void RenderFrom();

    std::map<std::string, Entry> entries_;
    std::vector<Entry*> queue_;
    std::atomic<size_t> nextInQueue_{0};
    std::vector<std::thread> workers_;
};

}  // namespace host
