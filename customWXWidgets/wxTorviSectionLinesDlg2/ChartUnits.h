#pragma once

// Unit conversion of chart values; without a units manager values are shown
// as stored, under their unit key.

#include "units_manager/UnitsManager.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace TorviKastelworksWidgets
{

inline double chartValue(const boost::shared_ptr<ci::UnitsManager>& units, double value,
                         const std::wstring& key)
{
    return units ? units->get(value, key) : value;
}

inline std::wstring chartUnit(const boost::shared_ptr<ci::UnitsManager>& units, const std::wstring& key)
{
    return units ? units->getCurrentUnit(key) : key;
}

} // namespace TorviKastelworksWidgets
