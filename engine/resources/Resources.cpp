/*
 * Finds, reads and parses JSON files under one root folder shared by the whole process. LoadJson
 * lists a folder, sorts its files and parses each, while LoadJsonAsset goes straight to one file.
 * Failures are logged and give a shorter list or an empty optional, so the header's templates
 * convert only JSON that parsed. Paths are built on each call, so a new root affects later loads
 * only.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Built on first use, so it exists even if another static initialiser asks for it.
fs::path& RootPath() {
    static fs::path root;
    return root;
}

std::optional<Resources::JsonAsset> Parse(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without the is_open test, a file that failed to open would give empty text and be logged as
    // malformed JSON.
    if (in.bad() || !in.is_open()) {
        Log::Error("{}: cannot be read", file.string());
        return std::nullopt;
    }
    try {
        // Comments are allowed: authored data explains its odd values.
        return Resources::JsonAsset{file.stem().string(), file, nlohmann::json::parse(text, nullptr, true, true)};
    } catch (const nlohmann::json::exception& e) {
        Log::Error("{}: malformed JSON: {}", file.string(), e.what());
        return std::nullopt;
    }
}

std::vector<fs::path> AssetFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // Given ec, a folder that cannot be opened yields an empty range instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec) Log::Error("{}: cannot list the folder: {}", folder.string(), ec.message());
    // Directory iteration has no specified order; sorting keeps the load order repeatable.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.stem().string() < b.stem().string();
    });
    return files;
}

}  // namespace

void Resources::SetRoot(fs::path root) { RootPath() = std::move(root); }

const fs::path& Resources::Root() { return RootPath(); }

std::vector<Resources::JsonAsset> Resources::LoadJson(std::string_view folder) {
    fs::path dir = Root() / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("{}: no such data folder", dir.string());
        return {};
    }
    std::vector<JsonAsset> assets;
    for (const fs::path& file : AssetFiles(dir))
        if (std::optional<JsonAsset> asset = Parse(file)) assets.push_back(std::move(*asset));
    return assets;
}

std::optional<Resources::JsonAsset> Resources::LoadJsonAsset(std::string_view folderAndName) {
    // The extension is appended as text, so a name with a dot such as "a.b" becomes "a.b.json" and
    // keeps its ".b".
    fs::path file = Root() / (std::string(folderAndName) + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        Log::Error("{}: no such data asset", file.string());
        return std::nullopt;
    }
    return Parse(file);
}

void Resources::Reject(const JsonAsset& asset, std::string_view why) { Log::Error("{}: {}", asset.path.string(), why); }

}  // namespace eng
