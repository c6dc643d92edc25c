#pragma once

#include <gtest/gtest.h>

#include <string>

#include "meshes/styles.h"

namespace annelid::testing {

// Suites that dress objects with the shipped looks: loading them is slow, so
// each suite loads them once and its tests share them.
class ShippedStylesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host::LoadErrors errors;
        styles_ = LoadStyles(ANNELID_CONTENT_DIR, errors).release();
        ASSERT_NE(styles_, nullptr) << errors.ToString();
    }
    static void TearDownTestSuite() {
        delete styles_;
        styles_ = nullptr;
    }

    static inline Styles* styles_ = nullptr;
};

}  // namespace annelid::testing
