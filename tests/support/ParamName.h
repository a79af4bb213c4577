#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Names a parameterised case after its row's `name`, so that CTest lists it readably.
struct ByName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return std::string(info.param.name);
    }
};

} // namespace testing_support
