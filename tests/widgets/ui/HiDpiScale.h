#pragma once

// The desktop scale factor hidpi_tests was asked to run at (--scale=F).
double RequestedScale();
