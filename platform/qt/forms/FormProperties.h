#pragma once

#include "controls/PropertyTable.h"

class TForm;

// The properties a window definition may set on the form.
const PropertyTable<TForm>& FormProperties();
