/*
 * Hands out the installed review service, or else one simulated service built on the first Get and
 * then reused.
 */
#include "sdk/review/ReviewService.h"

#include "sdk/review/SimulatedReviewService.h"

namespace sdk {
namespace {

ReviewService* gInstalled = nullptr;

}  // namespace

ReviewService& ReviewService::Get() {
    static SimulatedReviewService fallback;
    return gInstalled != nullptr ? *gInstalled : fallback;
}

void ReviewService::Use(ReviewService* service) { gInstalled = service; }

}  // namespace sdk
