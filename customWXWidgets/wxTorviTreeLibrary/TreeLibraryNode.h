#pragma once

// One entry of a tree library, a folder or an item, and what the library needs
// to know about its item type. The archive form is in
// TreeLibraryNodeSerialization.h.

#include <boost/enable_shared_from_this.hpp>
#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/treebase.h>

#include <string>
#include <vector>

namespace boost::serialization
{
class access;
}

namespace TorviKastelworksWidgets
{

// What the tree library needs of an item type beyond copying, getName(),
// loadFromCsv and saveToCsv. Item types specialise it where they differ.
template <class T> struct TreeLibraryItem
{
    // Class version of the item's node in library files: 2 stores the mask.
    static constexpr unsigned int nodeVersion = 2;
    static void setName(T& item, const std::wstring& name) { item.setName(name); }
    // Marks an item as the value of a folder.
    static void markFolder(T& /*item*/) {}
    // The user-visible text for an English key.
    static std::wstring translate(const char* text);
};

// The name that renaming in place starts from: the stored one, without what
// the display name adds (a material's conductivity).
template <class T> struct TreeLibraryStoredName
{
    static std::wstring of(const T& item) { return item.getName(); }
};

// Which CSV forms the import and export dialogs offer for an item type.
template <class T> struct TreeLibraryCsvForms
{
    static constexpr bool read = false;
    static constexpr bool write = false;
};

// Shared from this only so that a reader can tell whether a shared pointer
// owns a node.
template <class T> class TreeLibraryNode : public boost::enable_shared_from_this<TreeLibraryNode<T>>
{
public:
    using Pointer = boost::shared_ptr<TreeLibraryNode>;

    TreeLibraryNode() = default;
    TreeLibraryNode(const TreeLibraryNode&) = delete;
    TreeLibraryNode& operator=(const TreeLibraryNode&) = delete;
    virtual ~TreeLibraryNode() = default;

    // Sets ReadOnly of the node and of all its descendants.
    void setReadOnly(bool readOnly)
    {
        std::vector<TreeLibraryNode*> pending{this};
        while (!pending.empty())
        {
            TreeLibraryNode* node = pending.back();
            pending.pop_back();
            node->ReadOnly = readOnly;
            for (const Pointer& child : node->children)
                pending.push_back(child.get());
        }
    }

    template <class Archive> void serialize(Archive& ar, unsigned int version);

    T value;
    std::vector<Pointer> children;
    bool subtree = false;
    bool ReadOnly = false;
    int mask = 1;
    // The tree item that shows the node; not stored.
    wxTreeItemId itemId;

private:
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    friend class boost::serialization::access;
};

} // namespace TorviKastelworksWidgets

namespace boost::serialization
{
template <class T> struct version<TorviKastelworksWidgets::TreeLibraryNode<T>>
{
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<TorviKastelworksWidgets::TreeLibraryItem<T>::nodeVersion> type;
    BOOST_STATIC_CONSTANT(int, value = type::value);
};
} // namespace boost::serialization
