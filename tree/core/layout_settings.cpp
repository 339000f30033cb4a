/*
 * Defines the shared separations, constant-initialized and so set before any dynamic initializer
 * runs.
 */
#include "layout_settings.h"

namespace drel {

layout_settings theLayoutSettings = default_layout_settings;

}  // namespace drel
