#pragma once

namespace annelid {

// Builds a mesh from the level's data when the level starts (the terrain, the
// power lines). Destructibles build theirs themselves and are skipped.
class IGenerator {
public:
    virtual ~IGenerator() = default;
    virtual void Generate() = 0;
};

}  // namespace annelid
