#pragma once
// The show's own pace: the scene moves in fixed steps, 60 to a second of a monotonic clock,
// whatever the frame rate. Each drawn frame first runs the steps the clock owes, at most
// maxStepsPerFrame of them, so that a machine that stalls or draws slowly slows the show down
// evenly rather than making it jump; a frame that owes no step is not drawn at all: the loop
// sleeps until the next step is due. So the show presents no more than 60 frames a second
// where the buffer swap does not wait for the display (Xvfb, a driver with vsync off).

#include <chrono>

namespace show {

inline constexpr int stepsPerSecond = 60;
inline constexpr int maxStepsPerFrame = 4;

// Seconds of a monotonic clock, and a way to wait for them; tests pass a fake one.
class PaceClock {
public:
    virtual ~PaceClock() = default;
    virtual double now() = 0;
    // Returns at once when the time has passed.
    virtual void sleepUntil(double seconds) = 0;
};

// std::chrono::steady_clock.
class SteadyPaceClock final : public PaceClock {
public:
    double now() override;
    void sleepUntil(double seconds) override;

private:
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

class StepPacer {
public:
    explicit StepPacer(PaceClock& clock) : clock_(clock) {}

    // The steps the frame about to be drawn owes (0 to maxStepsPerFrame); they count as
    // taken. The first call owes one step: the show starts with it.
    int takeDueSteps();
    // Sleeps until the next step is due.
    void waitForNextStep();
    // While nothing is drawn (the window is minimised): sleeps one step's time, and the time
    // that passes until drawing resumes is owed nothing.
    void idle();

    long long stepsTaken() const { return stepsTaken_; }
    // From the first step taken to now.
    double secondsRunning();

private:
    PaceClock& clock_;
    bool started_ = false;
    double origin_ = 0.0; // when step 0 of this stretch was due
    long long due_ = 0;   // steps of this stretch taken so far
    long long stepsTaken_ = 0;
    double firstStep_ = 0.0;
};

} // namespace show
