/*
 * Explicitly instantiates project_data for double geometry and float climate values.
 */
#include "project_data_impl.h"
#include "project_data_months_impl.h"

#include "FirstGenerationInst.h"

template class project_data<double, ci::math::vec2<double>, float, ci::math::vec4<float>>;
