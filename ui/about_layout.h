#pragma once

#include "runtime/form_layout.h"

namespace sorvane {

// The About window's form: its properties and controls, in twips.
const FormLayout& aboutLayout();

} // namespace sorvane
