#pragma once

// Windows found below a window by their class, for tests that reach controls
// the way the window holds them.

#include <wx/window.h>

#include <vector>

namespace ci::test
{

// Every window of class T below `root` (not `root` itself), depth first in creation order.
template <class T> void collectBelow(wxWindow* root, std::vector<T*>& found)
{
    for (wxWindow* child : root->GetChildren())
    {
        if (auto* window = dynamic_cast<T*>(child))
            found.push_back(window);
        collectBelow(child, found);
    }
}

template <class T> std::vector<T*> windowsBelow(wxWindow& root)
{
    std::vector<T*> found;
    collectBelow(&root, found);
    return found;
}

} // namespace ci::test
