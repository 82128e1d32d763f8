// The stored set of advert kinds and the components that react to it.
#include "engine/prefs/Prefs.h"
#include "game/ads/AdsTypeData.h"
#include "game/ads/AdsTypeDataListener.h"
#include "game/ads/ExecuteOnAdsTypeChanged.h"
#include "tests/game/ads/AdsRun.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn::test {
namespace {

using A = AdsType;

// The asset is shared within a run, so a handler added through one pointer hears values set
// through another.
TEST(AdsTypeData, StartsAsAllIsStoredUnderItsKeyAndNotifiesRealChanges) {
    AdsRun run;
    const std::shared_ptr<AdsTypeData> data = AdsTypeData::Asset();
    EXPECT_EQ(data, AdsTypeData::Asset());  // one asset for the run
    EXPECT_EQ(data->Value(), A::All);
    std::vector<A> heard;
    data->Changed.Add([&heard](A value) { heard.push_back(value); });

    // Three calls give two notifications: the repeated value is dropped, while None counts as a
    // change like the others.
    data->SetValue(A::Banner | A::Interstitial);
    data->SetValue(A::Banner | A::Interstitial);
    data->SetValue(A::None);
    EXPECT_EQ(heard, (std::vector<A>{A::Banner | A::Interstitial, A::None}));
    // None is stored as 0. The fallback of -1 tells that stored zero apart from a key that was
    // never written.
    EXPECT_EQ(eng::Prefs::GetInt(AdsTypeData::kKey, -1), 0);

    // The 5 splits into 4 and 1, the bits of RewardVideo and Banner. A new object is read instead
    // of the shared asset, which already holds its value from this run.
    eng::Prefs::SetInt(AdsTypeData::kKey, 5);  // what the previous run left
    EXPECT_EQ(AdsTypeData().Value(), A::Banner | A::RewardVideo);
}

// A change made while the listener is disabled is lost, not delivered late: Banner is missing from
// the list even after the listener is enabled again.
TEST(AdsTypeDataListener, PassesEveryChangeOnWhileEnabled) {
    AdsRun run;
    std::vector<A> heard;
    auto* listener = run.Make<AdsTypeDataListener>("Listener", [&heard](AdsTypeDataListener& l) {
        l.adsTypeData = AdsTypeData::Asset();
        l.onChanged.Add([&heard](A value) { heard.push_back(value); });
    });
    AdsTypeData::Asset()->SetValue(A::Interstitial);
    listener->SetEnabled(false);
    AdsTypeData::Asset()->SetValue(A::Banner);
    listener->SetEnabled(true);
    AdsTypeData::Asset()->SetValue(A::RewardVideo);
    EXPECT_EQ(heard, (std::vector<A>{A::Interstitial, A::RewardVideo}));
}

// All passes when the value has every filter bit, Any when it has at least one, and inverse turns
// the answer round. With a filter of Interstitial and RewardVideo, the value Banner and
// RewardVideo lacks one bit, so All fails and its inverse fires.
TEST(ExecuteOnAdsTypeChanged, FiresWhenTheValuePassesItsFilterAtCreationAndOnEveryChange) {
    using Mode = ExecuteOnAdsTypeChanged::FilterMode;
    struct Case {
        const char* name;
        A filter;
        Mode mode;
        bool inverse;
        A start;
        std::vector<A> changes;
        int firesAtCreation;
        int firesOnChanges;
    };
    const A fullScreen = A::Interstitial | A::RewardVideo;
    // The last two cases differ only in inverse, and neither fires. An unknown mode must therefore
    // be ruled out before the answer is inverted, or the second would fire. Within a case each
    // value differs from the one before it, since an unchanged value notifies nobody.
    const std::vector<Case> cases{
        {"both on: the inverse of All stays quiet", fullScreen, Mode::All, true, A::All, {}, 0, 0},
        {"interstitials switched off", fullScreen, Mode::All, true, A::All, {A::Banner | A::RewardVideo}, 0, 1},
        {"rewarded switched off", fullScreen, Mode::All, true, A::All, {A::Banner | A::Interstitial}, 0, 1},
        {"only the banner switched off", fullScreen, Mode::All, true, A::All, {fullScreen}, 0, 0},
        {"every passing change fires, not only the first", fullScreen, Mode::All, true, A::All,
         {A::Banner | A::RewardVideo, A::RewardVideo, A::None}, 0, 3},
        {"already off at creation", fullScreen, Mode::All, true, A::Banner, {}, 1, 0},
        {"All without inverse", fullScreen, Mode::All, false, A::All, {A::RewardVideo, fullScreen}, 1, 1},
        {"Any: one is enough", fullScreen, Mode::Any, false, A::Interstitial, {A::Banner, A::RewardVideo}, 1, 1},
        {"Any inverse: none of them", fullScreen, Mode::Any, true, A::Interstitial, {A::Banner, A::None}, 0, 2},
        {"an unknown mode decides nothing", fullScreen, static_cast<Mode>(2), false, A::All, {A::None}, 0, 0},
        {"an unknown mode, inverse", fullScreen, static_cast<Mode>(2), true, A::All, {A::None}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run;
        // The start value is stored before the component exists, so the component meets it at
        // creation and not as a change.
        AdsTypeData::Asset()->SetValue(c.start);
        int fired = 0;
        run.Make<ExecuteOnAdsTypeChanged>("Switch", [&](ExecuteOnAdsTypeChanged& e) {
            e.adsType = AdsTypeData::Asset();
            e.filter = c.filter;
            e.mode = c.mode;
            e.inverseFilter = c.inverse;
            e.onChanged.Add([&fired] { ++fired; });
        });
        EXPECT_EQ(fired, c.firesAtCreation);
        for (A change : c.changes) AdsTypeData::Asset()->SetValue(change);
        // The count keeps running from creation, so the firings from that step are taken off to
        // leave those caused by changes.
        EXPECT_EQ(fired - c.firesAtCreation, c.firesOnChanges);
    }
}

TEST(ExecuteOnAdsTypeChanged, StopsListeningWhenDestroyed) {
    AdsRun run;
    int fired = 0;
    auto* e = run.Make<ExecuteOnAdsTypeChanged>("Switch", [&fired](ExecuteOnAdsTypeChanged& s) {
        s.adsType = AdsTypeData::Asset();
        // With a filter of one bit, All and Any agree, so the mode can keep its default. The value
        // starts as All, which includes Banner, so the inverse filter stays quiet at creation.
        s.filter = A::Banner;
        s.inverseFilter = true;
        s.onChanged.Add([&fired] { ++fired; });
    });
    run.world.world().Destroy(e->gameObject());
    run.world.Step();
    eng::Log::BeginCapture();
    // None lacks Banner and would pass the inverse filter, so a handler still attached would raise
    // the count to 1.
    AdsTypeData::Asset()->SetValue(A::None);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
    eng::Log::EndCapture();
}

}  // namespace
}  // namespace vorn::test
