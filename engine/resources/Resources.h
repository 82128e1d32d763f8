#pragma once
// JSON data assets under <root>/<folder>/<asset>.json; an asset's name is its file name without ".json".
// A file that does not parse, or whose reader rejects a field, is logged with its path (and the field)
// and skipped, so one bad asset never stops the rest from loading.
#include "engine/resources/AssetReader.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// What LoadAll and Load read: default-constructible, named after its file, with its own Read.
template <class T>
concept DataAsset = std::default_initializable<T> && ReadableAsset<T> && requires(T& t) {
    { t.name } -> std::same_as<std::string&>;
};

class Resources {
public:
    struct JsonAsset {
        std::string name;
        std::filesystem::path path;
        nlohmann::json json;
    };

    // Normally content/data, set by the app; until then folders are relative to the working folder.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // Every asset of the folder (not its sub-folders), sorted by asset name; a missing folder gives none.
    template <DataAsset T>
    static std::vector<T> LoadAll(std::string_view folder);
    // One asset by folder and name, e.g. "SkinData/android/Skin_01".
    template <DataAsset T>
    static std::optional<T> Load(std::string_view folderAndName);

    // The same, as parsed JSON: files that do not parse are logged and skipped.
    static std::vector<JsonAsset> LoadJson(std::string_view folder);
    static std::optional<JsonAsset> LoadJsonAsset(std::string_view folderAndName);

private:
    template <DataAsset T>
    static std::optional<T> Read(const JsonAsset& asset);
    static void Reject(const JsonAsset& asset, std::string_view why);
};

template <DataAsset T>
std::vector<T> Resources::LoadAll(std::string_view folder) {
    std::vector<T> assets;
    for (const JsonAsset& json : LoadJson(folder))
        if (std::optional<T> asset = Read<T>(json)) assets.push_back(std::move(*asset));
    return assets;
}

template <DataAsset T>
std::optional<T> Resources::Load(std::string_view folderAndName) {
    std::optional<JsonAsset> json = LoadJsonAsset(folderAndName);
    return json ? Read<T>(*json) : std::nullopt;
}

// The name is set after Read so that it is always the file's, whatever the reader did.
template <DataAsset T>
std::optional<T> Resources::Read(const JsonAsset& asset) {
    if (!asset.json.is_object()) {
        Reject(asset, "expected a JSON object at the top level");
        return std::nullopt;
    }
    T value{};
    try {
        value.Read(AssetReader(asset.json));
    } catch (const AssetError& e) {
        Reject(asset, e.what());
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        Reject(asset, e.what());
        return std::nullopt;
    }
    value.name = asset.name;
    return value;
}

}  // namespace eng
