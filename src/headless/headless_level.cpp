#include "headless/headless_level.h"

#include <memory>

namespace annelid {

HeadlessLevel::HeadlessLevel(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                             IPowerNetwork* network)
    : game_(std::make_unique<host::SimClock>(1.0 / 60.0), registry), level_(game_, level, network) {}

}  // namespace annelid
