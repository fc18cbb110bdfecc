#include "intro/show/stepPacer.h"

#include <cmath>
#include <thread>

namespace show {

namespace {

constexpr double stepSeconds = 1.0 / stepsPerSecond;

} // namespace

double SteadyPaceClock::now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

void SteadyPaceClock::sleepUntil(double seconds)
{
    const double wait = seconds - now();
    if (wait > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

int StepPacer::takeDueSteps()
{
    const double now = clock_.now();
    if (!started_) {
        started_ = true;
        origin_ = now;
        due_ = 0;
        if (stepsTaken_ == 0) {
            firstStep_ = now;
        }
    }
    // Step k of the stretch is due at origin_ + k * stepSeconds; the allowance keeps a wake-up
    // at exactly that time from rounding to just before it.
    const auto owedUpTo =
        static_cast<long long>(std::floor((now - origin_) * stepsPerSecond + 1e-6)) + 1;
    long long owed = owedUpTo - due_;
    if (owed <= 0) {
        return 0;
    }
    if (owed > maxStepsPerFrame) {
        // Behind by more than a frame may make up: the rest is dropped, and the next step is
        // due one step's time from now.
        owed = maxStepsPerFrame;
        origin_ = now;
        due_ = 1;
    } else {
        due_ += owed;
    }
    stepsTaken_ += owed;
    return static_cast<int>(owed);
}

void StepPacer::waitForNextStep()
{
    if (started_) {
        clock_.sleepUntil(origin_ + static_cast<double>(due_) * stepSeconds);
    }
}

void StepPacer::idle()
{
    clock_.sleepUntil(clock_.now() + stepSeconds);
    started_ = false;
}

double StepPacer::secondsRunning()
{
    return stepsTaken_ == 0 ? 0.0 : clock_.now() - firstStep_;
}

} // namespace show
