#pragma once

#include <exception>

// The report of an error a user action raised: the stop sign, one OK, the
// application title as caption. The program goes on after it.
void ReportActionError(const std::exception& error);

// The report of a failure before the window runs, captioned "Application Error".
void ReportStartupFailure(const std::exception& error);
