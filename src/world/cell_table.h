#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/int2.h"

namespace annelid {

// Which object occupies a cell. Cells inside the grid live in a flat array indexed
// by cell, so the lookups that every move makes never allocate; the rare entry
// outside the grid (an entity registered before the grid was sized) goes to a side map.
template <class T>
class CellTable {
public:
    // Re-indexes the entries for a grid of `width` x `height`; nothing is lost.
    // Every registration asks, and the grid is nearly always the size already.
    void FitTo(int32_t width, int32_t height) {
        if (width < 0)
            width = 0;
        if (height < 0)
            height = 0;
        if (width != width_ || height != height_)
            Resize(width, height);
    }

    T* Find(host::Int2 cell) const {
        if (Inside(cell))
            return grid_[Index(cell)];
        return outside_.empty() ? nullptr : FindOutside(cell);
    }
    bool Contains(host::Int2 cell) const { return Find(cell) != nullptr; }

    // Overwrites whatever the cell held. A null value erases.
    void Set(host::Int2 cell, T* value) {
        if (!value) {
            Erase(cell);
            return;
        }
        if (!Inside(cell)) {
            SetOutside(cell, value);
            return;
        }
        T*& slot = grid_[Index(cell)];
        if (!slot)
            ++count_;
        slot = value;
    }

    void Erase(host::Int2 cell) {
        if (!Inside(cell)) {
            EraseOutside(cell);
            return;
        }
        T*& slot = grid_[Index(cell)];
        if (slot)
            --count_;
        slot = nullptr;
    }

    void Clear() {
        std::fill(grid_.begin(), grid_.end(), nullptr);
        outside_.clear();
        count_ = 0;
    }

    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    // Visits every entry: the grid in row-major order, then the cells outside it.
    template <class F>
    void ForEach(F&& visit) const {
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x) {
                if (T* value = grid_[Index({x, y})])
                    visit(host::Int2{x, y}, value);
            }
        }
        for (const auto& [cell, value] : outside_)
            visit(cell, value);
    }

private:
    // The grid paths above are small enough to inline into every move's
    // registrations; the rare paths below stay out of the way.
    void Resize(int32_t width, int32_t height) {
        std::vector<std::pair<host::Int2, T*>> entries;
        entries.reserve(count_);
        ForEach([&](host::Int2 cell, T* value) { entries.emplace_back(cell, value); });
        width_ = width;
        height_ = height;
        grid_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), nullptr);
        outside_.clear();
        count_ = 0;
        for (const auto& [cell, value] : entries)
            Set(cell, value);
    }
    T* FindOutside(host::Int2 cell) const {
        auto it = outside_.find(cell);
        return it == outside_.end() ? nullptr : it->second;
    }
    void SetOutside(host::Int2 cell, T* value) {
        auto [it, inserted] = outside_.try_emplace(cell, value);
        if (inserted) {
            ++count_;
        } else {
            it->second = value;
        }
    }
    void EraseOutside(host::Int2 cell) {
        if (!outside_.empty())
            count_ -= outside_.erase(cell);
    }

    bool Inside(host::Int2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
    }
    size_t Index(host::Int2 cell) const {
        return static_cast<size_t>(cell.x) + static_cast<size_t>(cell.y) * static_cast<size_t>(width_);
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<T*> grid_;
    std::unordered_map<host::Int2, T*, host::Int2Hash> outside_;
    size_t count_ = 0;
};

}  // namespace annelid
