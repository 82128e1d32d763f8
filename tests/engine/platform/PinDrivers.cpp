// SDL unloads the GL driver and the X and D-Bus libraries when its video
// layer quits, and Mesa unloads its driver with the display. Their few
// one-time allocations then show in the leak report with no module name, so
// the suppression file cannot name them. Loading those libraries once more,
// never to be unloaded, keeps their names in the report.
#include <dlfcn.h>

namespace {

bool PinDrivers() {
    const char* const libraries[] = {
        "libGL.so.1",   "libGLX.so.0",   "libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0",
        "libGLESv2.so.2", "libX11.so.6", "libX11-xcb.so.1",  "libxcb.so.1", "libXext.so.6",
        "libXrandr.so.2", "libXi.so.6",  "libXcursor.so.1",  "libXss.so.1", "libXxf86vm.so.1",
        "libdbus-1.so.3", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
    };
    for (const char* name : libraries) dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}

const bool kPinned = PinDrivers();

}  // namespace
