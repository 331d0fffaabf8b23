// libFuzzer target of the label library file ("labels.bin"): each input is
// read as the tree library reads a sub-library file, through the checked
// archive. It must either fail with an exception, leaving no node, or give a
// proper tree whose saved labels write back into a binary archive.

#include "FuzzSeeds.h"
#include "TreeLibraryFuzz.h"

#include "LabelArchive.h"
#include "LabelTreeLibrary.h"
#include "LibraryLabel.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>

namespace
{

using Node = TorviKastelworksWidgets::TreeLibraryNode<Veltrin::LibraryLabel>;

} // namespace

// With VELTRIN_FUZZ_SEEDS naming a folder, writes a library of a folder and
// a saved label there first, to start the corpus from.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = fuzz_seeds::folder();
    if (folder == nullptr)
        return 0;
    auto leaf = boost::make_shared<Node>();
    leaf->value.setLabel(boost::make_shared<Veltrin::WorldLabelValidator>());
    fuzz_seeds::write(
        folder,
        {{"library", tree_library_fuzz::written(tree_library_fuzz::seedLibrary(L"User Labels", leaf))}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tree_library_fuzz::checkInput<Node>(data, size, [](Veltrin::LibraryLabel&) {});
    return 0;
}
