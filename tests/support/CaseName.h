#pragma once

#include <gtest/gtest.h>
#include <string>

namespace hex::testing {

// Names the cases of a parameterised test "Case0", "Case1", … so their names stay the same
// from one run to the next (gtest would otherwise print the parameter's bytes).
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return "Case" + std::to_string(info.index);
    }
};

} // namespace hex::testing
