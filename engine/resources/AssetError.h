#pragma once
// A data asset field that is missing or has the wrong type. `field` is the path inside the asset
// (e.g. "keys[2].time") so the log line points at the exact value to fix.
#include <stdexcept>
#include <string>

namespace eng {

class AssetError : public std::runtime_error {
public:
    AssetError(std::string field, std::string reason);

    const std::string& field() const { return field_; }
    const std::string& reason() const { return reason_; }

private:
    std::string field_;
    std::string reason_;
};

}  // namespace eng
