#pragma once
// The include rules of the source tree, checked one file at a time:
//  - layers: app -> content -> game -> sdk -> engine, an include never runs up;
//  - inside game/ and engine/ the folders depend one way too (the order tables are in IncludeRules.cpp);
//  - Bullet, Recast/Detour, GL and SDL headers stay inside the engine modules that wrap them.
#include <string>
#include <string_view>
#include <vector>

namespace vorn::arch {

struct IncludeViolation {
    std::string file;
    int line = 0;
    std::string include;  // as written, with its brackets or quotes
    std::string rule;     // which rule it breaks, in words

    // "file:line: #include <...>: rule"
    std::string Describe() const;
};

// `file` is the path from the source root ("engine/core/Time.cpp"); `source` its text.
std::vector<IncludeViolation> CheckIncludes(std::string_view file, std::string_view source);

}  // namespace vorn::arch
