#pragma once
// Finds the #include lines of one source file. Comments are skipped (an include that is commented out is
// not a dependency); string literals are read as strings, so a "/*" inside one starts no comment.
#include <string>
#include <string_view>
#include <vector>

namespace vorn::arch {

struct IncludeLine {
    int line = 0;          // 1-based
    std::string path;      // as written between the brackets or quotes
    bool angled = false;   // <...> rather than "..."

    std::string Written() const { return angled ? "<" + path + ">" : "\"" + path + "\""; }
};

std::vector<IncludeLine> FindIncludes(std::string_view source);

}  // namespace vorn::arch
