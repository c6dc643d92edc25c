/*
 * Keeps one level's place in the unlock graph and shows its state through scene objects.
 * Completing a slot makes each child count its complete parents and unlock itself if the rule
 * allows. The state lives in `info`, which is read without a null test and so must be set before
 * any state method runs. Restore() and Reset() change only that state; the objects follow at the
 * next UpdateCompleteState() or UpdateLockState().
 */
#include "progression/level_slot.h"

#include <algorithm>

#include "progression/unlock_rule.h"

namespace annelid {

namespace {

// Takes out one entry at most, and an absent slot changes nothing.
void RemoveFirst(std::vector<LevelSlot*>& slots, const LevelSlot* slot) {
    auto found = std::find(slots.begin(), slots.end(), slot);
    if (found != slots.end())
        slots.erase(found);
}

}  // namespace

void LevelSlot::Describe(host::ComponentFields<LevelSlot>& f) {
    f.Field("ID", &LevelSlot::ID)
        .Field("levelNumber", &LevelSlot::levelNumber)
        .Field("zone", &LevelSlot::zone)
        .Field("info", &LevelSlot::info)
        .Field("is_first", &LevelSlot::is_first)
        .Field("mustUnlockAll", &LevelSlot::mustUnlockAll)
        .Field("endSection", &LevelSlot::endSection)
        .Field("endSubSection", &LevelSlot::endSubSection)
        .Field("levelPrefab", &LevelSlot::levelPrefab)
        .Field("childs", &LevelSlot::childs)
        .Field("parents", &LevelSlot::parents)
        .Field("complete_obj", &LevelSlot::complete_obj)
        .Field("incomplete_obj", &LevelSlot::incomplete_obj)
        .Field("textObj", &LevelSlot::textObj);
}

void LevelSlot::UpdateLockState() {
    transform().SetLocalScale(host::Vec3(1.0f));
    UpdateCompleteState();
}

void LevelSlot::UpdateCompleteState() {
    // A locked slot switches both objects off, even if it is marked complete.
    if (incomplete_obj)
        incomplete_obj->SetActive(info->unlocked && !info->complete);
    if (complete_obj)
        complete_obj->SetActive(info->unlocked && info->complete);
}

void LevelSlot::CheckUnlock() {
    const auto complete = std::count_if(parents.begin(), parents.end(),
                                        [](const LevelSlot* parent) { return parent->info->complete; });
    // Only ever unlocks: a slot that is already open stays open when the rule refuses.
    if (ParentsAllowUnlock(parents.size(), static_cast<std::size_t>(complete), mustUnlockAll)) {
        info->unlocked = true;
        UpdateLockState();
    }
}

void LevelSlot::MarkComplete(bool justUnlocked) {
    // Set before the children are visited, because their CheckUnlock() reads this flag through
    // `parents`.
    info->complete = true;
    if (justUnlocked && !OnComplete.Empty())
        OnComplete();
    // A hook may edit the graph; walk the children as they were.
    const std::vector<LevelSlot*> children = childs;
    for (LevelSlot* child : children)
        child->CheckUnlock();
    UpdateCompleteState();
}

void LevelSlot::Restore(const LevelSlotInfo& stored) {
    // Progress can open a slot but not close it: one already unlocked stays so when the stored
    // value is locked. Completion, in contrast, is overwritten either way.
    if (!info->unlocked)
        info->unlocked = stored.unlocked;
    info->complete = stored.complete;
}

void LevelSlot::Reset() {
    info->complete = false;
    // Only first slots start open; the others wait for CheckUnlock().
    info->unlocked = is_first;
}

void LevelSlot::UpdateLevelNumber() {
    if (textObj)
        textObj->text = std::to_string(levelNumber);
}

// Writes both ends of the link, which AddParent() alone does not. Duplicates are kept, so a child
// added twice must be removed twice.
void LevelSlot::AddChild(LevelSlot& slot) {
    childs.push_back(&slot);
    slot.AddParent(*this);
}

void LevelSlot::RemoveChild(LevelSlot& slot) {
    RemoveFirst(childs, &slot);
    slot.RemoveParent(*this);
}

void LevelSlot::RemoveChilds() {
    // RemoveChild() erases from `childs`, which would invalidate an iterator over it; taking the
    // front each time shortens the list until it is empty.
    while (!childs.empty())
        RemoveChild(*childs.front());
}

bool LevelSlot::ContainsChild(const LevelSlot& slot) const {
    return std::find(childs.begin(), childs.end(), &slot) != childs.end();
}

void LevelSlot::AddParent(LevelSlot& slot) {
    parents.push_back(&slot);
}

void LevelSlot::RemoveParent(LevelSlot& slot) {
    RemoveFirst(parents, &slot);
}

}  // namespace annelid
