/*
 * Compares two records with one expectation per member, so a failure names what differs. Optional
 * and pointer parts are checked for presence first and then by content, not by address. Both maps
 * are walked side by side, so the order of their entries counts too.
 */
#pragma once

#include <gtest/gtest.h>

#include "persistence/save_data.h"

namespace annelid::testing {

// Compares the stored part of two records, member by member.
inline void ExpectSameRecord(const SaveData& actual, const SaveData& expected) {
    EXPECT_EQ(actual.saveVersion, expected.saveVersion);
    EXPECT_EQ(actual.initialized, expected.initialized);
    EXPECT_EQ(actual.currentLevel, expected.currentLevel);
    EXPECT_EQ(actual.firstAnimation, expected.firstAnimation);
    EXPECT_EQ(actual.decoration, expected.decoration);
    // A failed ASSERT returns from this function only, which keeps the code below from
    // dereferencing an empty side; the calling test goes on.
    ASSERT_EQ(actual.level.has_value(), expected.level.has_value());
    if (expected.level) {
        ASSERT_EQ(actual.level->Size(), expected.level->Size());
        // The sizes are equal here, so this iterator stays in range while the loop walks the
        // expected map.
        auto a = actual.level->begin();
        for (const auto& [id, info] : *expected.level) {
            EXPECT_EQ(a->first, id);
            // Null on both sides counts as the same.
            ASSERT_EQ(a->second != nullptr, info != nullptr) << "slot " << id;
            if (info) {
                EXPECT_EQ(*a->second, *info) << "slot " << id;
            }
            ++a;
        }
    }
    ASSERT_EQ(actual.keybindings != nullptr, expected.keybindings != nullptr);
    if (expected.keybindings) {
        EXPECT_EQ(*actual.keybindings, *expected.keybindings);
    }
    ASSERT_EQ(actual.audioData != nullptr, expected.audioData != nullptr);
    if (expected.audioData) {
        EXPECT_EQ(actual.audioData->masterVolume, expected.audioData->masterVolume);
    }
    ASSERT_EQ(actual.statistics != nullptr, expected.statistics != nullptr);
    if (expected.statistics) {
        ASSERT_EQ(actual.statistics->stats.Size(), expected.statistics->stats.Size());
        auto a = actual.statistics->stats.begin();
        for (const auto& [key, count] : expected.statistics->stats) {
            EXPECT_EQ(a->first, key);
            EXPECT_EQ(a->second, count) << key;
            ++a;
        }
    }
}

}  // namespace annelid::testing
