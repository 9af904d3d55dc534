// Must not compile: a stored class without its own Q_OBJECT would be named
// by its base's meta-object. The test controls.StoredClassWithoutQObject
// builds this file and expects the compiler to refuse it with that reason.

#include "controls/StoredClasses.h"
#include "controls/TGraphicControl.h"

namespace {

class TPlain : public TGraphicControl {
public:
    explicit TPlain(QWidget* parent) : TGraphicControl(parent, clBtnFace, true) {}
};

const StoredClass<TPlain> kStoredClass(QAccessible::NoRole, {});

} // namespace
