#pragma once

#include "Exception.h"

// A window definition that cannot be read: a bad value, an unknown property,
// handler or class, or a missing resource. Reading happens at start-up, so
// these end the program through the start-up failure report.
class EReadError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EReadError"; }
};

class EClassNotFound : public EReadError {
public:
    using EReadError::EReadError;
    const char* ClassName() const noexcept override { return "EClassNotFound"; }
};

class EResNotFound : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EResNotFound"; }
};
