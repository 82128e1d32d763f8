/*
 * Looks up the fields of one JSON object and reports a mismatch as an AssetError with the full
 * dotted path. The header's templates drive these helpers: Find gets the value, FieldPath names
 * it, and Integer and Expected check it or word the failure. The node is held by reference, so the
 * JSON must outlive the reader.
 */
#include "engine/resources/AssetReader.h"

#include <utility>

namespace eng {

AssetReader::AssetReader(const nlohmann::json& node, std::string path) : node_(node), path_(std::move(path)) {}

std::string AssetReader::FieldPath(std::string_view field) const {
    return path_.empty() ? std::string(field) : path_ + "." + std::string(field);
}

void AssetReader::Fail(std::string_view field, std::string reason) const { Throw(FieldPath(field), std::move(reason)); }

const nlohmann::json* AssetReader::Find(std::string_view field) const {
    if (!node_.is_object()) return nullptr;
    auto it = node_.find(field);
    return it == node_.end() || it->is_null() ? nullptr : &*it;
}

void AssetReader::Throw(std::string path, std::string reason) { throw AssetError(std::move(path), std::move(reason)); }

std::string AssetReader::Expected(std::string_view what, const nlohmann::json& got) {
    std::string found;
    if (got.is_array()) found = "a list of " + std::to_string(got.size());
    else if (got.is_object()) found = "an object";
    else if (got.is_string()) found = "the string " + got.dump();
    else found = got.dump();  // numbers, booleans and null read best as themselves
    return "expected " + std::string(what) + ", got " + found;
}

std::int64_t AssetReader::Integer(const nlohmann::json& j, const std::string& path, std::int64_t min,
                                  std::int64_t max) {
    if (!j.is_number_integer()) Throw(path, Expected("an integer", j));
    // Unsigned values are compared as unsigned, so one beyond the int64 range cannot turn negative
    // and pass. They skip min, which is a type's lowest value and so at most 0. For a uint8_t, 300
    // fails against 255.
    bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                                       : j.get<std::int64_t>() >= min && j.get<std::int64_t>() <= max;
    if (!fits) Throw(path, j.dump() + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    return j.get<std::int64_t>();
}

}  // namespace eng
