#pragma once
// The language page's widgets, laid out in LanguageSettingWidgetForm.ui. The
// page's on_<button>_clicked slots are connected by name.
#include "ui_LanguageSettingWidgetForm.h"
