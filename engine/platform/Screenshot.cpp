/*
 * Copies the default framebuffer into memory and writes it out as a PNG. ReadScreen gets its
 * pixels from GL bottom row first and turns them over, while At still takes coordinates from the
 * bottom left. Save joins that read to the PNG writer and TimestampedPath supplies file names.
 * Reading has to happen before the buffers are swapped.
 */
#include "engine/platform/Screenshot.h"

#include "engine/core/Screen.h"
#include "engine/platform/Png.h"
#include "engine/render/Graphics.h"

#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace eng {

Color ScreenImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color(0);
    // Storage runs top row first, so y is turned over: in an image 4 high, y = 0 reads row 3.
    const size_t row = static_cast<size_t>(height - 1 - y);
    const uint8_t* p = rgba.data() + (row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

ScreenImage Screenshot::ReadScreen() {
    ScreenImage image;
    if (!Graphics::available()) return image;
    image.width = Screen::width();
    image.height = Screen::height();
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(image.height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y) {
        const auto src = bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * rowBytes);
        // With height 3, source row 0 lands in row 2 and source row 2 in row 0.
        const auto dst = static_cast<std::ptrdiff_t>(static_cast<size_t>(image.height - 1 - y) * rowBytes);
        std::copy(src, src + static_cast<std::ptrdiff_t>(rowBytes), image.rgba.begin() + dst);
    }
    // The window has no use for alpha; a PNG viewer would show it as holes.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Screenshot::Save(const std::filesystem::path& path, std::string* error) {
    const ScreenImage image = ReadScreen();
    if (image.empty()) {
        if (error) *error = "no GL context to read a screenshot from";
        return false;
    }
    std::error_code ec;
    // The error code keeps create_directories from throwing; its value is not checked, so the
    // result comes from the write alone.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return Png::Write(path, image.width, image.height, image.rgba.data(), error);
}

std::filesystem::path Screenshot::TimestampedPath(const std::filesystem::path& folder) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Milliseconds tell apart shots taken within one second; two in the same millisecond share a
    // name.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    char name[64];
    std::snprintf(name, sizeof name, "vorn-%s-%03d.png", stamp, static_cast<int>(ms));
    return folder / name;
}

}  // namespace eng
