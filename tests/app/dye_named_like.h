#pragma once
// A dye of a material put under another name: the header of an existing dye copied into the
// material's first free record, for entries that need a dye of a given name to exist (a name one
// byte longer than a box's stored field).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/dyes/dye_database.h"

namespace tinctor::app::readme {

// Copies the header of dye `like` of `material` under `name` into the first free record;
// the record, 0 (with a test failure) when it could not.
inline int32_t addDyeNamedLike(const std::string& name, const char* like, int16_t material = 1) {
    int32_t record = 0;
    if (!engine::DyeHeaderFile(engine::FindByName, record, like, material) || record < 1) {
        ADD_FAILURE() << "no dye " << like << " in material " << material;
        return 0;
    }
    const engine::DyeHeaderRecord copy = engine::dyeDatabase().DyeHeaderBuffer;
    for (int32_t r = 1; r <= 420; ++r) {
        int32_t at = r;
        if (!engine::DyeHeaderFile(engine::ReadRecord, at, "", material)) break;
        if (!engine::dyeDatabase().DyeHeaderBuffer.name.empty()) continue;
        engine::dyeDatabase().DyeHeaderBuffer = copy;
        engine::dyeDatabase().DyeHeaderBuffer.name = name;
        if (!engine::DyeHeaderFile(engine::WriteRecord, at, "", material)) break;
        int32_t found = 0;
        EXPECT_TRUE(engine::DyeHeaderFile(engine::FindByName, found, name, material) && found == r)
            << "a dye of material " << material << " bears the name \"" << name << "\"";
        return r;
    }
    ADD_FAILURE() << "no free record for \"" << name << "\" in material " << material;
    return 0;
}

}  // namespace tinctor::app::readme
