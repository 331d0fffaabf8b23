#pragma once

// One entry of the label library: a folder (no label) or a saved label. A
// saved label is a private copy, connected to nothing; copies of an entry
// share it, so whoever moves an entry's label into a drawing clones it first.
// The archive form and the registration are in LibraryLabel.cpp.

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <iosfwd>
#include <string>

namespace boost::serialization
{
class access;
}

namespace Veltrin
{

class LabelValidator;

class LibraryLabel
{
public:
    // No label and an empty name.
    LibraryLabel() = default;
    // A saved label; its name is the label's display name.
    explicit LibraryLabel(boost::shared_ptr<LabelValidator> label);
    LibraryLabel(const LibraryLabel&) = default;
    LibraryLabel(LibraryLabel&&) = default;
    LibraryLabel& operator=(const LibraryLabel&) = default;
    LibraryLabel& operator=(LibraryLabel&&) = default;
    virtual ~LibraryLabel() = default;

    const boost::shared_ptr<LabelValidator>& getLabel() const { return m_label; }
    void setLabel(boost::shared_ptr<LabelValidator> label) { m_label = std::move(label); }

    // With a label, its display name (cached here); otherwise the entry's own
    // name. The reference holds until the next call.
    const std::wstring& getName() const;
    // With a label, renames the label ("name" of its parameters); otherwise
    // the entry.
    void setName(const std::wstring& name);

    // Labels have no text form: nothing is read or written.
    bool loadFromCsv(std::istream& /*in*/) { return false; }
    bool saveToCsv(std::ostream& /*out*/) const { return false; }

private:
    friend class boost::serialization::access;
    // "label_validator" (every version), "name" in UTF-8 (version 2).
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    boost::shared_ptr<LabelValidator> m_label;
    mutable std::wstring m_strName;
};

} // namespace Veltrin

BOOST_CLASS_VERSION(Veltrin::LibraryLabel, 2)
BOOST_CLASS_EXPORT_KEY2(Veltrin::LibraryLabel, "vel_trin_library_label")
