#pragma once
// The widgets of the template dock, laid out in KVXTreeWidgetForm.ui: a
// "Template" label, the search row, the Add / Delete buttons and the System /
// Custom tabs with one template tree each. The dock wires its by-name slots
// itself.
#include "ui_KVXTreeWidgetForm.h"
