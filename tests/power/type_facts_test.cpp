#include "power/type_facts.h"

#include <gtest/gtest.h>

#include <array>
#include <typeinfo>
#include <utility>

namespace annelid::testing {
namespace {

template <int N>
struct Kind {};

// More types than the probe table has slots, so some share a slot and push
// each other out.
constexpr int kKinds = 200;

template <int... N>
std::array<const std::type_info*, sizeof...(N)> KindTypes(std::integer_sequence<int, N...>) {
    return {&typeid(Kind<N>)...};
}

TEST(TypeFacts, AnswersEachTypeAsFirstLearntAndLearnsItOnlyOnce) {
    const auto types = KindTypes(std::make_integer_sequence<int, kKinds>());
    TypeFacts facts;
    std::array<int, kKinds> learnt{};
    for (int round = 0; round < 3; ++round) {
        // Forward, then backward, so types that share a slot keep evicting each other.
        for (int step = 0; step < kKinds; ++step) {
            const int k = round % 2 == 0 ? step : kKinds - 1 - step;
            const bool fact = facts.Get(*types[static_cast<size_t>(k)], [&] {
                ++learnt[static_cast<size_t>(k)];
                return k % 3 == 0;
            });
            EXPECT_EQ(fact, k % 3 == 0) << "kind " << k << ", round " << round;
        }
    }
    for (int k = 0; k < kKinds; ++k)
        EXPECT_EQ(learnt[static_cast<size_t>(k)], 1) << "kind " << k;
}

}  // namespace
}  // namespace annelid::testing
