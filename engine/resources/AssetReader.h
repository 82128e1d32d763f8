#pragma once
// Reads the fields of one JSON object into an asset's members:
//     void Read(const eng::AssetReader& r) {
//         r.Get("price", price); r.Optional("count", count, 10); r.List("keys", keys);
//     }
// Supported members: bool, integers, floats, std::string, enums (stored as ints), glm vectors (JSON arrays of
// numbers), std::vector of any of these, and nested types with their own Read. A missing required field or a
// value of the wrong type throws AssetError with the field's path inside the asset, e.g. "keys[2].time".
#include "engine/resources/AssetError.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class AssetReader;

template <class T>
concept ReadableAsset = requires(T& t, const AssetReader& r) { t.Read(r); };

class AssetReader {
public:
    // `path` is where `node` sits inside its asset; empty for the top-level object.
    explicit AssetReader(const nlohmann::json& node, std::string path = {});

    // A required field.
    template <class V>
    void Get(std::string_view field, V& out) const {
        const nlohmann::json* j = Find(field);
        std::string path = FieldPath(field);
        if (!j) Throw(path, "missing");
        Convert(*j, path, out);
    }

    // A field that may be absent (or null): then `out` takes `def`.
    template <class V>
    void Optional(std::string_view field, V& out, const std::type_identity_t<V>& def) const {
        if (const nlohmann::json* j = Find(field)) Convert(*j, FieldPath(field), out);
        else out = def;
    }

    // A field that may be absent (or null): then `out` keeps its value.
    template <class V>
    void Optional(std::string_view field, V& out) const {
        if (const nlohmann::json* j = Find(field)) Convert(*j, FieldPath(field), out);
    }

    // A required list.
    template <class V>
    void List(std::string_view field, std::vector<V>& out) const {
        Get(field, out);
    }

    bool Has(std::string_view field) const { return Find(field) != nullptr; }
    const nlohmann::json& Json() const { return node_; }
    std::string FieldPath(std::string_view field) const;

    // For checks of a reader's own (a value out of range, an unknown name).
    [[noreturn]] void Fail(std::string_view field, std::string reason) const;

private:
    template <class V>
    struct IsVector : std::false_type {};
    template <class V>
    struct IsVector<std::vector<V>> : std::true_type {};
    template <class V>
    struct IsGlmVec : std::false_type {};
    template <glm::length_t L, class T, glm::qualifier Q>
    struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

    const nlohmann::json* Find(std::string_view field) const;  // nullptr when absent or null
    [[noreturn]] static void Throw(std::string path, std::string reason);
    static std::string Expected(std::string_view what, const nlohmann::json& got);
    static std::int64_t Integer(const nlohmann::json& j, const std::string& path, std::int64_t min, std::int64_t max);
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

    template <class V>
    static void Convert(const nlohmann::json& j, const std::string& path, V& out);
    template <class V>
    static void ConvertList(const nlohmann::json& j, const std::string& path, std::vector<V>& out);
    template <glm::length_t L, class T, glm::qualifier Q>
    static void ConvertGlm(const nlohmann::json& j, const std::string& path, glm::vec<L, T, Q>& out);

    const nlohmann::json& node_;
    std::string path_;
};

template <class V>
void AssetReader::Convert(const nlohmann::json& j, const std::string& path, V& out) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!j.is_boolean()) Throw(path, Expected("true or false", j));
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<V>) {
        std::underlying_type_t<V> raw{};
        Convert(j, path, raw);
        out = static_cast<V>(raw);
    } else if constexpr (std::is_integral_v<V>) {
        constexpr std::uint64_t kMax = std::numeric_limits<V>::max();
        constexpr std::uint64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
        out = static_cast<V>(Integer(j, path, std::numeric_limits<V>::min(),
                                     static_cast<std::int64_t>(kMax < kInt64Max ? kMax : kInt64Max)));
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) Throw(path, Expected("a number", j));
        out = static_cast<V>(j.get<double>());
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!j.is_string()) Throw(path, Expected("a string", j));
        out = j.get_ref<const std::string&>();
    } else if constexpr (IsGlmVec<V>::value) {
        ConvertGlm(j, path, out);
    } else if constexpr (IsVector<V>::value) {
        ConvertList(j, path, out);
    } else {
        static_assert(ReadableAsset<V>, "AssetReader cannot read this member type");
        if (!j.is_object()) Throw(path, Expected("an object", j));
        V item{};
        item.Read(AssetReader(j, path));
        out = std::move(item);
    }
}

// Builds the whole list before assigning, so a bad element leaves `out` as it was.
template <class V>
void AssetReader::ConvertList(const nlohmann::json& j, const std::string& path, std::vector<V>& out) {
    if (!j.is_array()) Throw(path, Expected("a list", j));
    std::vector<V> list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        V item{};
        Convert(j[i], Index(path, i), item);
        list.push_back(std::move(item));
    }
    out = std::move(list);
}

template <glm::length_t L, class T, glm::qualifier Q>
void AssetReader::ConvertGlm(const nlohmann::json& j, const std::string& path, glm::vec<L, T, Q>& out) {
    if (!j.is_array() || j.size() != static_cast<size_t>(L))
        Throw(path, Expected("a list of " + std::to_string(L) + " numbers", j));
    glm::vec<L, T, Q> v{};
    for (glm::length_t i = 0; i < L; ++i) Convert(j[static_cast<size_t>(i)], Index(path, static_cast<size_t>(i)), v[i]);
    out = v;
}

}  // namespace eng
