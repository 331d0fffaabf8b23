#pragma once

// One entry of the view library: a folder (no view) or a saved view with the
// drawing labels it shows and the names of their layers. Copies share the
// view and the labels, so whoever moves an entry into a project copies the
// view and clones the labels first. The archive form and the registration are
// in LibraryView.cpp.

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <iosfwd>
#include <string>
#include <vector>

namespace boost::serialization
{
class access;
}

namespace Veltrin
{

class LabelValidator;
class View;

class LibraryView
{
public:
    using Labels = std::vector<boost::shared_ptr<LabelValidator>>;

    // No view, no labels, no layer names and an empty name.
    LibraryView() = default;
    LibraryView(const LibraryView&) = default;
    LibraryView(LibraryView&&) = default;
    LibraryView& operator=(const LibraryView&) = default;
    LibraryView& operator=(LibraryView&&) = default;
    virtual ~LibraryView();

    const boost::shared_ptr<View>& getView() const { return m_view; }
    void setView(boost::shared_ptr<View> view) { m_view = std::move(view); }
    const Labels& getLabels() const { return m_labels; }
    void setLabels(Labels labels) { m_labels = std::move(labels); }
    // One name per label layer of the item (empty: no stored name).
    const std::vector<std::wstring>& getLayerNames() const { return m_layerNames; }
    void setLayerNames(std::vector<std::wstring> names) { m_layerNames = std::move(names); }

    // With a view, its name (cached here; a view without a name leaves the
    // cache as it was); otherwise the entry's own name. The reference holds
    // until the next call.
    const std::wstring& getName() const;
    // With a view, renames the view; otherwise the entry.
    void setName(const std::wstring& name);

    // Views have no text form: nothing is read or written.
    bool loadFromCsv(std::istream& in);
    bool saveToCsv(std::ostream& /*out*/) const { return false; }

private:
    friend class boost::serialization::access;
    // "view", "labels", "layer_names" (UTF-8) in every version; "ordered_labels"
    // in versions 2 and 3 (read and dropped); "name" (UTF-8) from version 3.
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    boost::shared_ptr<View> m_view;
    Labels m_labels;
    std::vector<std::wstring> m_layerNames;
    mutable std::wstring m_strName;
};

} // namespace Veltrin

BOOST_CLASS_VERSION(Veltrin::LibraryView, 4)
BOOST_CLASS_EXPORT_KEY2(Veltrin::LibraryView, "vel_trin_library_view")
