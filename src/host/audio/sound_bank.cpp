#include "host/audio/sound_bank.h"

#include <algorithm>

#include "host/audio/sound_synth.h"

namespace host {

SoundBank::~SoundBank() {
    // Nothing may still be writing into the clips when they go.
    nextInQueue_.store(queue_.size());
    for (std::thread& worker : workers_)
        worker.join();
}

void SoundBank::AddRecipes(const nlohmann::json& clips, const std::string& file, LoadErrors& errors) {
    if (!clips.is_object()) {
        errors.Add(LoadError{file, "", "clips", "expected an object of named recipes"});
        return;
    }
    for (const auto& [name, text] : clips.items()) {
        if (entries_.contains(name)) {
            errors.Add(LoadError{file, name, "", "a clip of this name is already defined"});
            continue;
        }
        if (auto recipe = ParseSoundRecipe(text, name, file, errors))
            entries_.emplace(name, Entry{std::move(*recipe), std::make_shared<PendingClip>(name)});
    }
}

ClipHandle SoundBank::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.clip;
}

const SoundRecipe* SoundBank::Recipe(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second.recipe;
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_)
        names.push_back(name);
    return names;
}

void SoundBank::RenderFrom() {
    for (;;) {
        const size_t index = nextInQueue_.fetch_add(1);
        if (index >= queue_.size())
            return;
        Entry& entry = *queue_[index];
        entry.clip->Publish(RenderSoundRecipe(entry.recipe, RecipeSeed(entry.recipe.name)));
    }
}

void SoundBank::StartRendering(unsigned workers) {
    if (!queue_.empty())
        return;
    for (auto& [name, entry] : entries_)
        queue_.push_back(&entry);
    // The long loops first, so they do not end up last on one thread.
    std::stable_sort(queue_.begin(), queue_.end(),
                     [](const Entry* a, const Entry* b) { return a->recipe.duration > b->recipe.duration; });
    for (unsigned i = 0; i < workers; ++i)
        workers_.emplace_back([this] { RenderFrom(); });
}

void SoundBank::FinishRendering() {
    if (queue_.empty())
        StartRendering(0);
    RenderFrom();
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

bool SoundBank::AllRendered() const {
    return std::all_of(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.clip->Get(); });
}

}  // namespace host
