#pragma once

// Loading of the settings and simulator nodes. Their archives come from
// project files, which are outside input: a record that cannot be read leaves
// the receiving node exactly as it was and ends the load with one of the two
// texts that the project loader reports.

#include <exception>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace ci::heat_conduction_2d::node_archive
{

// A record written by a newer version of the program.
[[noreturn]] inline void throwObsolete()
{
    throw std::runtime_error("Obsolete software");
}

[[noreturn]] inline void throwUnsupported()
{
    throw std::runtime_error("Unsupported file format");
}

// The two texts (the second possibly with details) that already tell what is
// wrong with a record.
inline bool isRecordRefusal(const std::exception& e)
{
    static const std::string unsupported = "Unsupported file format";
    const std::string what = e.what();
    return what == "Obsolete software" || what.compare(0, unsupported.size(), unsupported) == 0;
}

// Runs `load`, which reads the archive into the node. When it fails, every
// member named in `members` gets back its value from before, and the failure
// leaves as "Obsolete software" or "Unsupported file format" (a damaged,
// cut-short or unreadable record); failures that are not about the record,
// outside std::exception, pass unchanged.
template <class... Members, class Load> void loadOrRestore(std::tuple<Members&...> members, Load&& load)
{
    std::tuple<Members...> before(members);
    try
    {
        load();
        return;
    }
    catch (const std::runtime_error& e)
    {
        members = std::move(before);
        if (isRecordRefusal(e))
            throw;
    }
    catch (const std::exception&)
    {
        // archive_exception, bad_alloc for a damaged count, logic errors of
        // Boost's loaders, bad_weak_ptr of a damaged link ...
        members = std::move(before);
    }
    catch (...)
    {
        members = std::move(before);
        throw;
    }
    throwUnsupported();
}

} // namespace ci::heat_conduction_2d::node_archive
