#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// Readable class name of a type ("FlameEngine", not a mangled or namespace-qualified name).
std::string ShortTypeName(const std::type_info& type);

template <typename T> std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

} // namespace engine
