#pragma once
// The advert kinds the player may be shown, one bit each, so a single stored number holds the whole set.
namespace vorn {

enum class AdsType : int {
    None = 0,
    Banner = 1,
    Interstitial = 2,
    RewardVideo = 4,
    All = 7,
};

constexpr AdsType operator|(AdsType a, AdsType b) {
    return static_cast<AdsType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AdsType operator&(AdsType a, AdsType b) {
    return static_cast<AdsType>(static_cast<int>(a) & static_cast<int>(b));
}

}  // namespace vorn
