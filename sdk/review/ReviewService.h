#pragma once
// The phone's in-app review, as the game sees it: two asynchronous steps. Request a review flow (it yields the
// review information or an error code), then launch the flow with that information (it yields success or an
// error code). Both answer on the main thread, in a later frame: poll isDone() once per frame.
//
// The game reaches the service through Get(): the one the app installed with Use(), else a simulated service
// kept for the whole run.
#include <memory>
#include <string>

namespace sdk {

struct ReviewInfo {
    std::string flowId;
};

class ReviewRequestOperation {
public:
    virtual ~ReviewRequestOperation() = default;
    virtual bool isDone() const = 0;
    // 0 once done without an error.
    virtual int errorCode() const = 0;
    // Meaningful once done without an error.
    virtual const ReviewInfo& reviewInfo() const = 0;
};

class ReviewLaunchOperation {
public:
    virtual ~ReviewLaunchOperation() = default;
    virtual bool isDone() const = 0;
    virtual int errorCode() const = 0;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;

    // Null when the service cannot even start the step (no store on this device).
    virtual std::shared_ptr<const ReviewRequestOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<const ReviewLaunchOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;

    static ReviewService& Get();
    // Installs a service (not owned); nullptr goes back to the run's simulated one.
    static void Use(ReviewService* service);

protected:
    ReviewService() = default;
    ReviewService(const ReviewService&) = delete;
    ReviewService& operator=(const ReviewService&) = delete;
};

}  // namespace sdk
