// libFuzzer target of the view library file ("views.bin"): each input is
// read as the tree library reads a sub-library file, through the checked
// archive. It must either fail with an exception, leaving no node, or give a
// proper tree whose saved views write back into a binary archive.

#include "FuzzSeeds.h"
#include "TreeLibraryFuzz.h"

#include "LabelArchive.h"
#include "LabelValidator.h"
#include "LibraryView.h"
#include "OrderedLabel.h"
#include "ScreenLabelValidator.h"
#include "View.h"
#include "ViewTreeLibrary.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>

namespace
{

using Node = TorviKastelworksWidgets::TreeLibraryNode<Veltrin::LibraryView>;

} // namespace

// With VELTRIN_FUZZ_SEEDS naming a folder, writes a library of a folder and
// a saved view with a label and a report arrangement there first, to start
// the corpus from.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = fuzz_seeds::folder();
    if (folder == nullptr)
        return 0;
    auto leaf = boost::make_shared<Node>();
    auto view = boost::make_shared<Veltrin::View>();
    view->m_viewSettings.setName(L"Seed view");
    view->m_viewSettings.m_labelLayersVisibility = {true};
    auto label = boost::make_shared<Veltrin::ScreenLabelValidator>();
    auto entry = boost::make_shared<Veltrin::OrderedLabel>();
    entry->label = label;
    view->m_orderedLabels.emplace(0.5f, entry);
    leaf->value.setView(view);
    leaf->value.setLabels({label});
    leaf->value.setLayerNames({L"Notes"});
    fuzz_seeds::write(
        folder,
        {{"library", tree_library_fuzz::written(tree_library_fuzz::seedLibrary(L"User Views", leaf))}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tree_library_fuzz::checkInput<Node>(data, size,
                                        [](Veltrin::LibraryView& saved)
                                        {
                                            for (const auto& label : saved.getLabels())
                                                if (label)
                                                    label->getLabelParams();
                                            if (const auto& view = saved.getView())
                                                for (const auto& entry : view->m_orderedLabels)
                                                    if (entry.second && entry.second->label)
                                                        entry.second->label->getLayer();
                                        });
    return 0;
}
