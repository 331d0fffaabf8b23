// The label editor's undo history over 500 labels (100 of each kind):
//   snapshot: one push of the present labels (each label cloned once);
//   undo and redo: one step each (each label cloned and filed again);
// each against cloning the same 500 labels in a plain loop. Target: at most
// 1.5 times the reference. Median of the repeats.
//
// Usage: label_editor_bench [repeats]

#include "LabelGUIManager.h"
#include "LabelValidator.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "units_manager/UnitsManager.h"

#include "../common/Timing.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// The steady clock never jumps back, so an interval can't come out negative. Whatever the callable
// destroys before it returns is timed as well.
double milliseconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number becomes 0 in atoi and is raised to 1, so each median has at least
    // one sample.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    auto dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    auto editor = boost::make_shared<Veltrin::LabelGUIManager>(boost::make_shared<ci::UnitsManager>(),
                                                               boost::weak_ptr<Veltrin::ReportTagFactory>(),
                                                               nullptr, dictionary, nullptr, 40);
    const char* kinds[] = {"__screen__", "__world__", "__world_directed__", "__world_dimension__",
                           "__world_sample__"};
    for (int i = 0; i < 500; ++i)
        editor->createLabel(kinds[i % 5], false);
    std::vector<boost::shared_ptr<Veltrin::LabelValidator>> labels;
    // The editor hands out weak nodes; locking and casting them gives shared pointers that keep
    // the labels alive for the clone loop.
    for (const auto& [key, node] : editor->getLabels())
        labels.push_back(boost::dynamic_pointer_cast<Veltrin::LabelValidator>(node.lock()));

    std::vector<double> reference, snapshot, undo, redo;
    // Volatile, so the compiler can't drop the additions that use the clone loop's result.
    volatile std::size_t sink = 0;
    for (int r = 0; r < repeats; ++r)
    {
        // The copies die inside the callable, so the reference covers their destruction as well as
        // the cloning. Reserving first keeps the vector's growth out of it.
        reference.push_back(milliseconds(
            [&]
            {
                std::vector<boost::shared_ptr<Veltrin::LabelValidator>> copies;
                copies.reserve(labels.size());
                for (const auto& label : labels)
                    copies.push_back(label->clone());
                sink = sink + copies.size();
            }));
        // The order matters: the push gives undo a step to go back to, and the undo gives redo a
        // step to return to.
        snapshot.push_back(milliseconds([&] { editor->pushUndo(); }));
        undo.push_back(milliseconds([&] { editor->undo(); }));
        redo.push_back(milliseconds([&] { editor->redo(); }));
        // Undo and redo file fresh clones, so the handles are fetched again; the old ones would
        // keep replaced labels alive and have the next repeat clone those.
        labels.clear();
        for (const auto& [key, node] : editor->getLabels())
            labels.push_back(boost::dynamic_pointer_cast<Veltrin::LabelValidator>(node.lock()));
    }
    const double ref = bench::median(reference);
    std::printf("500 labels, median of %d runs\n", repeats);
    std::printf("  clone loop (reference): %8.3f ms\n", ref);
    std::printf("  snapshot:               %8.3f ms  ratio %.2f\n", bench::median(snapshot),
                bench::median(snapshot) / ref);
    std::printf("  undo:                   %8.3f ms  ratio %.2f\n", bench::median(undo),
                bench::median(undo) / ref);
    std::printf("  redo:                   %8.3f ms  ratio %.2f\n", bench::median(redo),
                bench::median(redo) / ref);
    // The sink grows by the number of labels per repeat, so 1 is returned when nothing was cloned.
    // A missed target shows only in the printed ratios.
    return sink == 0 ? 1 : 0;
}
