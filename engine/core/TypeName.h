#pragma once
#include <string>
#include <typeinfo>

namespace eng {

// A readable class name for log lines ("vorn::GameManager", not a mangled one).
std::string TypeName(const std::type_info& type);

}  // namespace eng
