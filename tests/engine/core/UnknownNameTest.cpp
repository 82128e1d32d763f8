// Asking for a prefab or a scene nobody registered: nothing is built, and the error names what was asked for
// and the file where such things are registered, so the fix is one look away.
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

TEST(UnknownName, TheErrorNamesWhatWasAskedForAndWhereToRegisterIt) {
    struct Case {
        const char* what;
        std::function<bool(vorn::test::TestWorld&)> ask;  // true when nothing was built
        std::vector<std::string> logged;                  // every piece the error line holds
    };
    const std::vector<Case> cases = {
        {"an unknown prefab",
         [](vorn::test::TestWorld&) { return eng::Instantiate("no-such-template") == nullptr; },
         {"'no-such-template'", "content/prefabs/AllPrefabs.cpp"}},
        {"an unknown scene index",
         [](vorn::test::TestWorld& w) {
             w.world().LoadScene(977);
             return eng::SceneManager::GetActiveScene().RootTransforms().empty();
         },
         {"Scene 977 ", "content/scenes/BuildList.cpp"}},
        {"a scene registered without a builder",
         [](vorn::test::TestWorld& w) {
             eng::SceneManager::Register(978, "Hollow", {});
             const auto load = w.world().LoadSceneAsync(978);
             w.Step();
             return load->isDone && eng::SceneManager::GetActiveScene().RootTransforms().empty();
         },
         {"Scene 978 'Hollow'", "content/scenes/BuildList.cpp"}},
    };
    for (const Case& c : cases) {
        vorn::test::TestWorld w;
        eng::Log::BeginCapture();
        EXPECT_TRUE(c.ask(w)) << c.what;
        const std::vector<eng::Log::Line> lines = eng::Log::EndCapture();
        std::vector<std::string> errors;
        for (const eng::Log::Line& line : lines) {
            if (line.level == eng::Log::Level::Error) errors.push_back(line.text);
        }
        ASSERT_EQ(errors.size(), 1u) << c.what;
        for (const std::string& piece : c.logged) {
            EXPECT_THAT(errors[0], HasSubstr(piece)) << c.what;
        }
    }
}

}  // namespace
