#pragma once

#include "runtime/form_layout.h"

namespace sorvane {

// The main window's form: its properties and every control, in twips.
const FormLayout& mainLayout();

} // namespace sorvane
