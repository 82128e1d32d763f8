#include "tests/architecture/IncludeScanner.h"

#include <algorithm>
#include <cctype>

namespace vorn::arch {
namespace {

bool IsIdentifier(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Whether a raw string literal (R"delim(...)delim", with an optional u8/u/U/L prefix) starts at `i`.
bool RawStringAt(std::string_view s, size_t i) {
    if (s[i] != 'R' || i + 1 >= s.size() || s[i + 1] != '"') return false;
    size_t start = i;
    if (start >= 2 && s.substr(start - 2, 2) == "u8") {
        start -= 2;
    } else if (start >= 1 && (s[start - 1] == 'u' || s[start - 1] == 'U' || s[start - 1] == 'L')) {
        start -= 1;
    }
    return start == 0 || !IsIdentifier(s[start - 1]);
}

// Where the literal that opens at `i` ends (one past its closing quote, or the end of its line when it is
// never closed, as the compiler would reject it there).
size_t SkipLiteral(std::string_view s, size_t i) {
    const char quote = s[i];
    for (size_t k = i + 1; k < s.size(); ++k) {
        if (s[k] == '\\') {
            ++k;
        } else if (s[k] == quote || s[k] == '\n') {
            return k + 1;
        }
    }
    return s.size();
}

size_t SkipRawString(std::string_view s, size_t i) {
    const size_t open = s.find('(', i + 2);
    if (open == std::string_view::npos) return s.size();
    const std::string closing = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
    const size_t end = s.find(closing, open + 1);
    return end == std::string_view::npos ? s.size() : end + closing.size();
}

// The source with every comment turned into spaces; newlines stay, so line numbers do too.
std::string BlankComments(std::string_view s) {
    std::string out(s);
    const auto blank = [&out](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            if (out[k] != '\n') out[k] = ' ';
        }
    };
    size_t i = 0;
    while (i < s.size()) {
        const bool slash = s[i] == '/' && i + 1 < s.size();
        if (slash && s[i + 1] == '/') {
            const size_t end = std::min(s.find('\n', i), s.size());
            blank(i, end);
            i = end;
        } else if (slash && s[i + 1] == '*') {
            const size_t close = s.find("*/", i + 2);
            const size_t end = close == std::string_view::npos ? s.size() : close + 2;
            blank(i, end);
            i = end;
        } else if (RawStringAt(s, i)) {
            i = SkipRawString(s, i);
        } else if (s[i] == '"' || (s[i] == '\'' && (i == 0 || !IsIdentifier(s[i - 1])))) {
            // A quote after a digit or letter is a digit separator (1'000) or part of a prefix, not a literal.
            i = SkipLiteral(s, i);
        } else {
            ++i;
        }
    }
    return out;
}

size_t SkipSpaces(std::string_view line, size_t i) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return i;
}

// The include named on one line, if the line is an #include directive.
bool ParseInclude(std::string_view line, IncludeLine& found) {
    size_t i = SkipSpaces(line, 0);
    if (i >= line.size() || line[i] != '#') return false;
    i = SkipSpaces(line, i + 1);
    constexpr std::string_view kInclude = "include";
    if (line.substr(i, kInclude.size()) != kInclude) return false;
    i = SkipSpaces(line, i + kInclude.size());
    if (i >= line.size() || (line[i] != '<' && line[i] != '"')) return false;
    const char close = line[i] == '<' ? '>' : '"';
    const size_t end = line.find(close, i + 1);
    if (end == std::string_view::npos) return false;
    found.angled = close == '>';
    found.path = std::string(line.substr(i + 1, end - i - 1));
    return true;
}

}  // namespace

std::vector<IncludeLine> FindIncludes(std::string_view source) {
    const std::string text = BlankComments(source);
    std::vector<IncludeLine> includes;
    std::string_view rest = text;
    for (int number = 1; !rest.empty(); ++number) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        IncludeLine found;
        if (ParseInclude(rest.substr(0, end), found)) {
            found.line = number;
            includes.push_back(std::move(found));
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return includes;
}

}  // namespace vorn::arch
