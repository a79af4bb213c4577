#pragma once

#include "core/content/ILiveContent.h"

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Tessal::GameCore {

// A type asked for at run time (emit "the first prototype that has a T part").
struct ContentType {
    std::string name;
    bool liveContent = false;
    std::function<bool(const ILiveContent&)> isPartOf;

    template <class T> static ContentType Of() {
        ContentType t;
        t.name = typeid(T).name();
        t.liveContent = std::is_base_of_v<ILiveContent, T>;
        t.isPartOf = [](const ILiveContent& c) {
            if constexpr (std::is_base_of_v<T, ILiveContent>) {
                (void)c;
                return true;
            } else if constexpr (std::is_polymorphic_v<T>) {
                return dynamic_cast<const T*>(&c) != nullptr;
            } else {
                (void)c;
                return false;
            }
        };
        return t;
    }
};

} // namespace Tessal::GameCore
