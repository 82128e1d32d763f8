/*
 * Plays the two review steps without a store: each request or launch is counted, fixes its error
 * code from the outcome set at that moment, and returns an operation that becomes done by
 * comparing the clock with a stored time. A later SetOutcome therefore does not alter an operation
 * already handed out.
 */
#include "sdk/review/SimulatedReviewService.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "sdk/review/ThanksNote.h"

#include <fmt/format.h>

namespace sdk {
namespace {

// Done once the answer delay has passed since it was asked.
class DelayedAnswer {
public:
    explicit DelayedAnswer(int errorCode)
        : readyAt_(eng::Time::unscaledTime() + SimulatedReviewService::kAnswerDelay), error_(errorCode) {}

    // The small tolerance keeps rounding in the clock from costing one more frame.
    bool done() const { return eng::Time::unscaledTime() >= readyAt_ - 1e-9; }
    // Reads 0 while pending too, so check isDone() before taking 0 as success.
    int error() const { return done() ? error_ : 0; }

private:
    double readyAt_;
    int error_;
};

class RequestOperation : public ReviewRequestOperation {
public:
    RequestOperation(int errorCode, ReviewInfo info) : answer_(errorCode), info_(std::move(info)) {}
    bool isDone() const override { return answer_.done(); }
    int errorCode() const override { return answer_.error(); }
    const ReviewInfo& reviewInfo() const override { return info_; }

private:
    DelayedAnswer answer_;
    ReviewInfo info_;
};

class LaunchOperation : public ReviewLaunchOperation {
public:
    explicit LaunchOperation(int errorCode) : answer_(errorCode) {}
    bool isDone() const override { return answer_.done(); }
    int errorCode() const override { return answer_.error(); }

private:
    DelayedAnswer answer_;
};

}  // namespace

std::optional<ReviewOutcome> ParseReviewOutcome(std::string_view text) {
    if (text == "ok") return ReviewOutcome::Succeed;
    if (text == "request-fails") return ReviewOutcome::RequestFails;
    if (text == "launch-fails") return ReviewOutcome::LaunchFails;
    return std::nullopt;
}

std::shared_ptr<const ReviewRequestOperation> SimulatedReviewService::RequestReviewFlow() {
    ++requests_;
    const int error = outcome_ == ReviewOutcome::RequestFails ? kRequestError : 0;
    // requests_ has already been raised, so the first flow is "review-1".
    return std::make_shared<RequestOperation>(error, ReviewInfo{fmt::format("review-{}", requests_)});
}

// The info is not checked. The note gets the same delay as the answer, so it appears about when
// the operation turns done.
std::shared_ptr<const ReviewLaunchOperation> SimulatedReviewService::LaunchReviewFlow(const ReviewInfo&) {
    ++launches_;
    const bool fails = outcome_ == ReviewOutcome::LaunchFails;
    // The store thanks the player as the flow ends well; without a world there is no screen to thank on.
    if (!fails && eng::World::TryCurrent() != nullptr) ThanksNote::ShowAfter(kAnswerDelay);
    return std::make_shared<LaunchOperation>(fails ? kLaunchError : 0);
}

}  // namespace sdk
