#pragma once

#include "TApplication.h"

// The one application object of the test run.
TApplication& TheApplication();
