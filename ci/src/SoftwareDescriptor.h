#pragma once

#include <string>
#include <utility>

namespace ci
{

// Identifies the running product to the windows that present it. The
// application fills it once at start-up from its own name.
class SoftwareDescriptor
{
public:
    SoftwareDescriptor() = default;
    explicit SoftwareDescriptor(std::wstring displayName) : m_displayName(std::move(displayName)) {}

    // The name shown to users ("Veltrin").
    const std::wstring& getDisplayName() const { return m_displayName; }

private:
    std::wstring m_displayName;
};

// Who distributes the running copy. Values other than the two resellers (a
// copy distributed by the maker itself, or a value read from an unknown
// installation) mean that no distributor is shown.
enum class SoftwareDistributor : int
{
    none = 0,
    reseller1 = 1,
    reseller2 = 2
};

} // namespace ci
