// The include checker on made-up files: what it reports, what it lets pass, and that comments and string
// literals do not fool it.
#include "tests/architecture/IncludeRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace vorn::arch {
namespace {

// "line include" for each violation, in file order.
std::vector<std::string> Reported(const char* file, const char* source) {
    std::vector<std::string> lines;
    for (const IncludeViolation& v : CheckIncludes(file, source)) {
        // The path is checked here because the returned lines leave it out. The rule text is left
        // out too; the last test covers its wording.
        EXPECT_EQ(v.file, file);
        lines.push_back(std::to_string(v.line) + " " + v.include);
    }
    return lines;
}

// One made-up file. `file` decides which rules apply, since layer and folder are read from its
// path; nothing is opened on disk. Lines of `source` count from 1, and an empty `reported` means
// that every include must pass.
struct Case {
    const char* what;
    const char* file;
    const char* source;
    std::vector<std::string> reported;
};

void Check(const std::vector<Case>& cases) {
    // The match is exact in number and order, so an include that broke two rules would appear
    // twice and fail the case. A failing case does not stop the ones after it.
    for (const Case& c : cases) EXPECT_THAT(Reported(c.file, c.source), ElementsAreArray(c.reported)) << c.what;
}

TEST(IncludeRules, IncludesRunDownTheLayers) {
    // An include passes when its layer's rank is not above the file's own: from sdk (1), engine
    // (0) passes while game (2) and content (3) are reported. "tests" has no rank, and unranked
    // layers pass the rank comparison, so the checker refuses it before comparing; the last case
    // guards that step.
    Check({
        {"the engine knows nothing of the game", "engine/core/Time.cpp",
         "#include \"engine/core/Time.h\"\n#include \"game/core/GameManager.h\"\n",
         {"2 \"game/core/GameManager.h\""}},
        {"the app includes every layer", "app/App.cpp",
         "#include \"app/App.h\"\n#include \"content/scenes/BuildList.h\"\n#include \"game/core/DVR.h\"\n"
         "#include \"sdk/remote/RemoteConfigService.h\"\n#include \"engine/core/World.h\"\n",
         {}},
        {"content never reaches into the app", "content/prefabs/AllPrefabs.cpp",
         "#include \"game/core/DVR.h\"\n#include \"app/CommandLine.h\"\n", {"2 \"app/CommandLine.h\""}},
        {"the sdk stands on the engine alone", "sdk/mediation/Sdk.cpp",
         "#include \"engine/core/World.h\"\n#include \"game/core/DVR.h\"\n#include \"content/art/Art.h\"\n",
         {"2 \"game/core/DVR.h\"", "3 \"content/art/Art.h\""}},
        {"the game's code never includes the tests", "game/core/DVR.cpp",
         "#include \"tests/support/TestWorld.h\"\n", {"1 \"tests/support/TestWorld.h\""}},
    });
}

TEST(IncludeRules, GameAndEngineFoldersDependOneWay) {
    // Inside one layer an include of another folder needs a strictly lower rank, so ads, audio and
    // economy, all at 1, may not include each other. Only the first two path parts count:
    // game/ui/hud/Hud.cpp is judged as game/ui (4), which may use ads (1) and characters (3) but
    // not levels (5). game/meta is in no table and is reported even for including core, the lowest
    // folder, so a new folder cannot go unranked unnoticed.
    Check({
        {"economy sees core but not combat above it", "game/economy/SkinData.cpp",
         "#include \"game/core/EventManager.h\"\n#include \"game/combat/weapons/Weapon.h\"\n",
         {"2 \"game/combat/weapons/Weapon.h\""}},
        {"ads, audio and economy stand beside each other", "game/ads/AdManager.cpp",
         "#include \"game/ads/AdManager.h\"\n#include \"game/audio/Music.h\"\n#include \"game/economy/Upgrade.h\"\n",
         {"2 \"game/audio/Music.h\"", "3 \"game/economy/Upgrade.h\""}},
        {"ui uses ads and characters, not the levels", "game/ui/hud/Hud.cpp",
         "#include \"game/ads/AdManager.h\"\n#include \"game/characters/Agent.h\"\n"
         "#include \"game/levels/redlight/Doll.h\"\n",
         {"3 \"game/levels/redlight/Doll.h\""}},
        {"combat never knows the characters", "game/combat/scopes/Aim.h",
         "#pragma once\n#include \"game/characters/Player_Soldier.h\"\n", {"2 \"game/characters/Player_Soldier.h\""}},
        {"a folder missing from the order is reported", "game/meta/Daily.cpp",
         "#include \"game/core/DVR.h\"\n", {"1 \"game/core/DVR.h\""}},
        {"engine core stands on math, not on physics", "engine/core/World.cpp",
         "#include \"engine/math/Types.h\"\n#include \"engine/physics/PhysicsWorld.h\"\n",
         {"2 \"engine/physics/PhysicsWorld.h\""}},
        {"render draws posed characters; anim never draws", "engine/anim/Animator.cpp",
         "#include \"engine/mesh/MeshData.h\"\n#include \"engine/physics/Rigidbody.h\"\n"
         "#include \"engine/render/Renderer.h\"\n",
         {"3 \"engine/render/Renderer.h\""}},
        {"the backends drive render and ui", "engine/platform/SdlBackend.cpp",
         "#include \"engine/render/Renderer.h\"\n#include \"engine/ui/UiSystem.h\"\n", {}},
    });
}

TEST(IncludeRules, CommentsAndStringsDoNotFoolTheScan) {
    Check({
        {"commented-out includes are ignored", "engine/core/Time.cpp",
         "// #include \"game/core/GameManager.h\"\n"
         "/* #include \"app/App.h\" */\n"
         "/* an old note:\n#include \"game/core/DVR.h\"\n*/\n"
         "#include \"engine/core/Log.h\"  // was \"game/core/Log.h\"\n",
         {}},
        {"a comment opener inside a string starts no comment", "engine/core/Time.cpp",
         "const char* open = \"/*\";\n#include \"game/core/DVR.h\"\nconst char* close = \"*/\";\n",
         {"2 \"game/core/DVR.h\""}},
        {"nor inside a raw string or after a quoted quote", "engine/core/Time.cpp",
         "auto text = R\"glsl(a \" /* )glsl\";\nchar q = '\"';\n#include \"sdk/remote/Remote.h\"\n",
         {"3 \"sdk/remote/Remote.h\""}},
        {"a digit separator is no character literal", "engine/core/Time.cpp",
         "constexpr int kMany = 1'000; /* an old note:\n#include \"game/core/DVR.h\"\n*/\n"
         "#include \"app/App.h\"\n",
         {"4 \"app/App.h\""}},
        {"spaced-out directives count, __has_include does not", "game/core/DVR.cpp",
         "#if __has_include(<SDL.h>)\n#  include   <SDL2/SDL.h>\n#endif\n", {"2 <SDL2/SDL.h>"}},
    });
}

TEST(IncludeRules, ThirdPartyEngineHeadersStayInTheirWrappers) {
    // Quotes and angle brackets are treated alike, because only the path between them is matched.
    // Owners are matched by folder, exceptions by exact file and library together, and only for
    // .cpp files: Audio.cpp may include SDL but not GL, and Audio.h neither. Matching is
    // case-sensitive and starts at the front of the path, so glm/glm.hpp is not taken for GL, nor
    // is engine/render/GlProgram.h.
    Check({
        {"a quoted third-party header counts", "game/core/DVR.cpp", "#include \"SDL.h\"\n", {"1 \"SDL.h\""}},
        {"no public header outside the wrappers includes one", "content/art/Art.h",
         "#include <btBulletDynamicsCommon.h>\n#include <LinearMath/btTransform.h>\n#include <DetourCrowd.h>\n"
         "#include <GLES3/gl3.h>\n#include <GL/gl.h>\n#include <epoxy/gl.h>\n#include <SDL_ttf.h>\n",
         {"1 <btBulletDynamicsCommon.h>", "2 <LinearMath/btTransform.h>", "3 <DetourCrowd.h>", "4 <GLES3/gl3.h>",
          "5 <GL/gl.h>", "6 <epoxy/gl.h>", "7 <SDL_ttf.h>"}},
        {"physics wraps Bullet", "engine/physics/PhysicsBackend.h",
         "#include <btBulletDynamicsCommon.h>\n#include <BulletCollision/CollisionShapes/btBoxShape.h>\n", {}},
        {"nav wraps Recast and Detour", "engine/nav/NavMeshImpl.h",
         "#include <DetourNavMesh.h>\n#include <Recast.h>\n", {}},
        {"platform wraps SDL and GL", "engine/platform/SdlBackend.cpp",
         "#include <SDL.h>\n#include <epoxy/gl.h>\n", {}},
        {"each library has its own wrapper", "engine/nav/NavMesh.cpp",
         "#include <btBulletDynamicsCommon.h>\n#include <SDL2/SDL.h>\n",
         {"1 <btBulletDynamicsCommon.h>", "2 <SDL2/SDL.h>"}},
        {"a listed source may use its library", "engine/audio/Audio.cpp", "#include <SDL.h>\n", {}},
        {"but not another library", "engine/audio/Audio.cpp", "#include <epoxy/gl.h>\n", {"1 <epoxy/gl.h>"}},
        {"and its header gets no exception", "engine/audio/Audio.h", "#include <SDL.h>\n", {"1 <SDL.h>"}},
        {"nor does an unlisted source beside it", "engine/audio/Mixer.cpp", "#include <SDL.h>\n", {"1 <SDL.h>"}},
        {"our own headers named like a library's are ours", "engine/render/GlProgram.cpp",
         "#include \"engine/render/GlProgram.h\"\n#include <glm/glm.hpp>\n#include <spdlog/spdlog.h>\n", {}},
    });
}

TEST(IncludeRules, EveryViolationOfAFileIsReportedWithItsPlaceAndRule) {
    const std::vector<IncludeViolation> found = CheckIncludes(
        "game/economy/Upgrade.cpp",
        "#include \"game/economy/Upgrade.h\"\n\n#include \"game/ui/hud/Hud.h\"\n#include \"content/art/Art.h\"\n"
        "#include <SDL.h>\n");
    // Has to stop the test on failure, since the checks below index the first three entries.
    ASSERT_EQ(found.size(), 3u);
    // "above" comes from ui (4) against economy (1); equal ranks would say "beside". The chain in
    // brackets is built from the folder table, with folders of one rank joined by commas in table
    // order, so a change to that table changes this text.
    EXPECT_THAT(found[0].Describe(),
                HasSubstr("game/economy/Upgrade.cpp:3: #include \"game/ui/hud/Hud.h\": game/economy may not include "
                          "game/ui, which is above it (game/: core <- economy, ads, audio <- combat <- characters <- "
                          "ui <- levels)"));
    EXPECT_THAT(found[1].Describe(), HasSubstr("game/economy/Upgrade.cpp:4: #include \"content/art/Art.h\": game may "
                                               "not include content"));
    // Stops before the ending, which differs by file type: a source is pointed to the list of
    // exceptions, a header is told that it never gets one.
    EXPECT_THAT(found[2].Describe(), HasSubstr("game/economy/Upgrade.cpp:5: #include <SDL.h>: SDL headers stay inside "
                                               "engine/platform"));
    // Both folders are looked up, and the including file's is named first when it is unknown: meta
    // here, not core.
    EXPECT_THAT(CheckIncludes("game/meta/Daily.cpp", "#include \"game/core/DVR.h\"\n")[0].rule,
                HasSubstr("game/meta has no place in the order of game/"));
}

}  // namespace
}  // namespace vorn::arch
