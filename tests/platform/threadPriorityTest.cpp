#include "intro/platform/threadPriority.h"

#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

int niceOfThisThread()
{
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

// Whether raising is allowed depends on the user that runs the test; either way the answer
// has to match what happened to the thread.
TEST(ThreadPriority, TrueExactlyWhenTheThreadWasRaised)
{
    std::thread thread([] {
        const int before = niceOfThisThread();
        const bool raised = platform::raiseCurrentThreadPriority();
        const int after = niceOfThisThread();
        if (raised)
            EXPECT_LT(after, before);
        else
            EXPECT_EQ(after, before);
    });
    thread.join();
}

} // namespace
