/*
 * Demangles a type's name and drops the scopes in front of it, so engine::Ref<engine::Object>
 * gives Ref<engine::Object>.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc buffer, so std::free must release it. On failure the raw
    // type.name() is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Template arguments may hold "::" themselves, so only look before the first '<'.
    const auto templateStart = name.find('<');
    const auto searchEnd = templateStart == std::string::npos ? name.size() : templateStart;
    const auto lastScope = name.rfind("::", searchEnd);
    if (lastScope != std::string::npos && lastScope < searchEnd) {
        name = name.substr(lastScope + 2);
    }
    return name;
}

} // namespace engine
