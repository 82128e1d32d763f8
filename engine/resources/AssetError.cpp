/*
 * Formats the what() text from both strings before the members take them over.
 */
#include "engine/resources/AssetError.h"

#include <utility>

namespace eng {

AssetError::AssetError(std::string field, std::string reason)
    : std::runtime_error("field '" + field + "': " + reason), field_(std::move(field)), reason_(std::move(reason)) {}

}  // namespace eng
