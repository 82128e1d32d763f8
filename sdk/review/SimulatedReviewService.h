#pragma once
// The review service of this build: no store behind it. Each step answers a short while after it was asked (in
// game time, so a suspended or slowed game delays it as a phone would), and succeeds or fails as its outcome says.
// A launch that succeeds shows the store's "thanks" note (ThanksNote) when it answers.
#include "sdk/review/ReviewService.h"

#include <optional>
#include <string_view>

namespace sdk {

enum class ReviewOutcome { Succeed, RequestFails, LaunchFails };

// "ok", "request-fails", "launch-fails".
std::optional<ReviewOutcome> ParseReviewOutcome(std::string_view text);

class SimulatedReviewService : public ReviewService {
public:
    static constexpr double kAnswerDelay = 0.25;  // seconds of unscaled game time
    static constexpr int kRequestError = 1;       // what a failed step reports
    static constexpr int kLaunchError = 2;

    explicit SimulatedReviewService(ReviewOutcome outcome = ReviewOutcome::Succeed) : outcome_(outcome) {}

    void SetOutcome(ReviewOutcome outcome) { outcome_ = outcome; }
    ReviewOutcome outcome() const { return outcome_; }
    int requests() const { return requests_; }
    int launches() const { return launches_; }

    std::shared_ptr<const ReviewRequestOperation> RequestReviewFlow() override;
    std::shared_ptr<const ReviewLaunchOperation> LaunchReviewFlow(const ReviewInfo& info) override;

private:
    ReviewOutcome outcome_;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace sdk
