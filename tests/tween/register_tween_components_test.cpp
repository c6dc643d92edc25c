#include "tween/register_tween_components.h"

#include <gtest/gtest.h>

#include "host/core/registry.h"
#include "tween/tween_executor.h"

namespace annelid::testing {
namespace {

TEST(RegisterTweenComponents, TheExecutorByName) {
    host::ComponentRegistry registry;
    RegisterTweenComponents(registry);
    RegisterTweenComponents(registry);
    const host::ComponentType* type = registry.Find("TweenExecutor");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->type, typeid(tween::TweenExecutor));
}

}  // namespace
}  // namespace annelid::testing
