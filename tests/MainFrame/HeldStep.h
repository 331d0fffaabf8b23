#pragma once

// A stoppable step that computes until the test releases it (or stops it),
// for tests that need a task running on the task thread.

#include "algorithm_validator/AlgorithmValidator.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Veltrin::test
{

class HeldStep : public ci::AlgorithmValidator
{
public:
    HeldStep() { invalidate(); }
    bool validate() override
    {
        for (int i = 0; i < 3000 && !released; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return AlgorithmValidator::validate();
    }
    int getRequiredSteps() const override { return 0; }
    bool isStoppable() const override { return true; }
    void stop() override { released = true; }
    std::atomic<bool> released{false};
};

} // namespace Veltrin::test
