#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

void LogFailure(const std::string& where, const char* what);

inline std::string DescribeWhere(std::string_view where) {
    return std::string(where);
}
template <class F>
requires std::is_invocable_r_v<std::string, F> std::string DescribeWhere(F&& f) {
    return f();
}

// Runs `fn`, logging (never passing on) an exception with where it came from. `where` may be a
// callable, asked only when something failed, so the happy path costs no formatting.
template <class Where, class Fn> void Guarded(Where&& where, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogFailure(DescribeWhere(where), e.what());
    } catch (...) {
        LogFailure(DescribeWhere(where), "an unknown error");
    }
}

} // namespace engine
