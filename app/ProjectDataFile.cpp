// The project file around the document's archive: magic, header, report.

#include "ProjectData.h"

#include <istream>
#include <ostream>
#include <stdexcept>

namespace Veltrin
{

bool ProjectData::save(const std::wstring& /*path*/, int /*flags*/) const
{
    return false;
}

bool ProjectData::saveSection(const std::wstring& /*path*/, int /*section*/, int /*flags*/)
{
    return false;
}

void ProjectData::getProjectType(const std::wstring& /*path*/, int& /*projectType*/) const
{
    throw std::runtime_error("Unknown file format");
}

void ProjectData::load(const std::wstring& /*path*/, int /*projectType*/, int /*flags*/)
{
    throw std::runtime_error("Unsupported file format");
}

void ProjectData::saveHeader(std::ostream& /*stream*/) const {}

bool ProjectData::loadHeader(std::istream& /*stream*/) const
{
    return false;
}

void ProjectData::saveReportCallback(std::ostream& /*stream*/) const {}

void ProjectData::loadReportCallback(std::istream& /*stream*/) {}

bool ProjectData::deliverLoadedReport()
{
    return false;
}

} // namespace Veltrin
