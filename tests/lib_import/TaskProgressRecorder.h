#pragma once

// A step notifier that keeps a task's progress the way the task manager
// does: positive counts add to the steps done, a negative count restarts
// with a new total, otherwise the total is the node's total required steps,
// taken at the first call; each call that changes something records the
// percentage done and the task's text.

#include "algorithm_validator/AlgorithmValidator.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace task_progress
{

struct Progress
{
    explicit Progress(const ci::AlgorithmValidator& node, std::wstring text)
        : node(node), text(std::move(text))
    {
    }

    void operator()(int steps, const std::wstring& message)
    {
        if (total < 0)
            total = node.getTotalRequiredSteps();
        if (steps == 0 && (message.empty() || message == text))
            return;
        if (!message.empty())
            text = message;
        if (steps < 0)
        {
            done = 0;
            total = -steps;
        }
        else
            done += steps;
        events.emplace_back(total > 0 ? done * 100 / total : 0, text);
    }

    const ci::AlgorithmValidator& node;
    std::wstring text;
    int total = -1;
    int done = 0;
    std::vector<std::pair<int, std::wstring>> events;
};

// A notifier over a shared record, as the task installs it.
inline ci::AlgorithmValidator::StepNotifier notifierOf(const std::shared_ptr<Progress>& progress)
{
    return [progress](int steps, const std::wstring& message) { (*progress)(steps, message); };
}

} // namespace task_progress
